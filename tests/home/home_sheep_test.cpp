// The home sheep's state machine: what each state shows and sets, what a tap
// does in it, where the random cycle goes next, the walk steps, shearing and
// the bonus it pays, and eating.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HomeActorTest.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "home/HomeSheep.h"
#include "home/HomeWool.h"

namespace {

// Steps a home sheep through its states frame by frame and checks what it shows, plays and pays.
// Tests place a sheep with makeSheep, queue random draws with script, call a state method and let
// frames or seconds pass while the sheep moves itself on to its next state. Sounds come back
// through takeEffects, wool and coins through the GameData and PlayData singletons. These outlive
// a single sheep, so the table tests set the wool or levels anew for each case, or compare
// differences. Draws are used up in order, so a script has to follow the order in which the sheep
// asks for them.
class HomeSheepTest : public HomeActorTest {
protected:
    // The sheep's foothold; its tap area reaches 300 wide and 200 high above (0, -40) of it.
    static constexpr eng::Vec2 kAt{320, 400};
    static constexpr eng::Vec2 kOnSheep{320, 450};

    // The returned pointer owns nothing: the local handle ends here and root keeps the sheep. It
    // must not be used once root->removeChild has been called on it.
    HomeSheep* makeSheep() {
        auto made = HomeSheep::create(1, 1, 1);
        made->initPosition(kAt);
        root->addChild(made);
        frames(1);
        return made.get();
    }
    // Press and release go in separate frames with the same touch id, so one tap also moves the
    // clock on by two frames.
    void tapSheep() {
        director->queueTouch(eng::TouchPhase::began, 1, kOnSheep);
        frames(1);
        director->queueTouch(eng::TouchPhase::ended, 1, kOnSheep);
        frames(1);
    }
    // The one state whose flip-book shows, or -1.
    static int shownState(HomeSheep* sheep) {
        // Two flip-books visible at once give -2, which matches no state, so a state that forgets
        // to hide the one before it fails the comparison instead of passing by the order of the
        // search.
        int shown = -1;
        for (int s = 0; s < kHomeSheepAnimeCount; ++s) {
            HomeSheepFrameAnime* animation = sheep->getSpriteSheep()->find(static_cast<HOME_SHEEP_ANIME>(s));
            if (animation && animation->isVisible()) {
                if (shown != -1) return -2;
                shown = s;
            }
        }
        return shown;
    }
    static bool has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

// What a tap leads to: tickle switches to the ticklish state with a click, shear takes one wool
// and pays coins, ignored changes nothing and makes no sound.
enum class Tap { tickle, shear, ignored };

// One state with the flags expected a frame after its start. The scissors value holds for the hint
// finger too, as the two show and hide together.
struct StateRow {
    const char* name;
    std::function<float(HomeSheep&)> start;
    HOME_SHEEP_ANIME state;
    bool scissors;
    bool modal;
    Tap tap;
};

TEST_F(HomeSheepTest, EachStateSetsItsFlagsAndATapDoesWhatItsRowSays) {
    using S = HomeSheep;
    const StateRow rows[] = {
        {"ticklish", [](S& s) { return s.anmTicklish(); }, HOME_SHEEP_TICKLISH, false, false, Tap::tickle},
        {"normal", [](S& s) { return s.anmNormal(); }, HOME_SHEEP_NORMAL, false, false, Tap::tickle},
        {"walk", [](S& s) { return s.anmWalkMoveBy(); }, HOME_SHEEP_WALK, false, false, Tap::tickle},
        {"sleep", [](S& s) { return s.anmSleep(); }, HOME_SHEEP_SLEEP, false, false, Tap::tickle},
        {"shake hip", [](S& s) { return s.anmShakeHip(); }, HOME_SHEEP_SHAKE_HIP, false, false, Tap::tickle},
        {"hairy S", [](S& s) { return s.anmHairyS(); }, HOME_SHEEP_HAIRY_S, true, true, Tap::shear},
        {"hairy M", [](S& s) { return s.anmHairyM(); }, HOME_SHEEP_HAIRY_M, true, true, Tap::shear},
        {"hairy L", [](S& s) { return s.anmHairyL(); }, HOME_SHEEP_HAIRY_L, true, true, Tap::shear},
        {"eating", [](S& s) { return s.anmEating(); }, HOME_SHEEP_EATING, false, false, Tap::tickle},
        {"end eat", [](S& s) { return s.anmEatEnd(); }, HOME_SHEEP_END_EAT, false, false, Tap::tickle},
        {"twinkle", [](S& s) { return s.anmTwinkle(0); }, HOME_SHEEP_TWINKLE, false, true, Tap::ignored},
        {"cut end", [](S& s) { return s.anmCutEnd(0); }, HOME_SHEEP_CUT_END, false, true, Tap::ignored},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row because a shearing row uses one up; the counts of 4 and 5 checked
        // after the tap rest on it.
        GameData::getInstance()->setFur(5);
        HomeSheep* sheep = makeSheep();
        row.start(*sheep);
        frames(1);
        EXPECT_EQ(sheep->getAnmState(), row.state);
        EXPECT_EQ(shownState(sheep), row.state);
        EXPECT_EQ(sheep->getScissors()->isVisible(), row.scissors);
        EXPECT_EQ(sheep->getHintFinger()->isVisible(), row.scissors);
        EXPECT_EQ(sheep->getModalViewFlg(), row.modal);
        // Empties the list of sounds the state itself started, such as the eating voice, so that
        // the next takeEffects holds the tap's sounds alone.
        takeEffects();
        const long long coins = GameData::getInstance()->getCurrentCoin();
        tapSheep();
        const auto effects = takeEffects();
        switch (row.tap) {
            // In the ticklish row the state is the same before and after the tap, so there the
            // click is the sole sign that the tap arrived.
            case Tap::tickle:
                EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_TICKLISH);
                EXPECT_EQ(shownState(sheep), HOME_SHEEP_TICKLISH);
                EXPECT_TRUE(has(effects, "button.mp3"));
                break;
            case Tap::shear:
                EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 4);
                EXPECT_GT(GameData::getInstance()->getCurrentCoin(), coins);
                EXPECT_TRUE(has(effects, "button.mp3"));
                EXPECT_TRUE(has(effects, "mowed_wool.mp3"));
                break;
            // Even the click must be missing, hence the check for an empty list and not just for
            // the absence of the shearing sound.
            case Tap::ignored:
                EXPECT_EQ(sheep->getAnmState(), row.state);
                EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 5);
                EXPECT_TRUE(effects.empty());
                break;
        }
        // Each row puts its sheep on the same spot, so the old one has to go before the next row
        // taps there.
        root->removeChild(sheep);
    }
}

// The tap's click follows the sound service's flag, the shearing's effect the saved setting.
TEST_F(HomeSheepTest, TheClickAndTheShearingSoundFollowTheirOwnSwitches) {
    GameData::getInstance()->setFur(5);
    HomeSheep* sheep = makeSheep();
    sheep->anmHairyM();
    BgmPlayer::getInstance()->setSoundOn(false);
    takeEffects();
    tapSheep();
    // The whole list is compared, so the click must be absent as well as the shearing sound
    // present. The service's flag is then turned back on before the saved setting goes off, which
    // leaves exactly one switch off per tap.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"mowed_wool.mp3"});
    BgmPlayer::getInstance()->setSoundOn(true);
    GameData::getInstance()->setSound(false);
    tapSheep();
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    // Two taps from 5 wool leave 3: neither switch keeps a tap from shearing.
    EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 3);
}

// One start of a state with its scripted draws. The value in returns is both what the start method
// gives back and the seconds until the state changes. In the second row 11 mod 6 is 5, so normal
// lasts 4 + 5 = 9 s, and 120 mod 100 is 20, the lowest value that picks sleep.
struct Step {
    const char* name;
    std::function<float(HomeSheep&)> start;
    std::vector<uint32_t> draws;  // for the state's start and then for its next choice
    float returns;
    HOME_SHEEP_ANIME next;
};

// Each random state lasts as long as its draw says and then goes where its
// next draw says; the fixed ones go back to normal.
TEST_F(HomeSheepTest, TheCycleLastsAndBranchesAsItsDrawsSay) {
    using S = HomeSheep;
    // Normal: facing, then 4 + r mod 6 seconds, then r mod 100 picks the next.
    // Walk: 2 + r mod 4 seconds, the step (dx, then the one-in-three chance), then r mod 100.
    const Step steps[] = {
        {"normal 4 s, 19: shake hip", [](S& s) { return s.anmNormal(); }, {1, 0, 19}, 4, HOME_SHEEP_SHAKE_HIP},
        {"normal 9 s, 20: sleep", [](S& s) { return s.anmNormal(); }, {1, 11, 120}, 9, HOME_SHEEP_SLEEP},
        {"normal 5 s, 29: sleep", [](S& s) { return s.anmNormal(); }, {1, 1, 29}, 5, HOME_SHEEP_SLEEP},
        {"normal, 30: walk", [](S& s) { return s.anmNormal(); }, {1, 0, 30}, 4, HOME_SHEEP_WALK},
        {"normal, 99: walk", [](S& s) { return s.anmNormal(); }, {1, 0, 99}, 4, HOME_SHEEP_WALK},
        {"walk 2 s, 19: shake hip", [](S& s) { return s.anmWalkMoveBy(); }, {0, 0, 1, 19}, 2, HOME_SHEEP_SHAKE_HIP},
        {"walk 5 s, 20: normal", [](S& s) { return s.anmWalkMoveBy(); }, {3, 0, 1, 20}, 5, HOME_SHEEP_NORMAL},
        {"sleep 10 s", [](S& s) { return s.anmSleep(); }, {0}, 10, HOME_SHEEP_NORMAL},
        {"sleep 19 s", [](S& s) { return s.anmSleep(); }, {9}, 19, HOME_SHEEP_NORMAL},
        {"shake hip 3 s", [](S& s) { return s.anmShakeHip(); }, {4}, 3, HOME_SHEEP_NORMAL},
        {"shake hip 6 s", [](S& s) { return s.anmShakeHip(); }, {3}, 6, HOME_SHEEP_NORMAL},
        {"ticklish 2 s", [](S& s) { return s.anmTicklish(); }, {}, 2, HOME_SHEEP_NORMAL},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        HomeSheep* sheep = makeSheep();
        // Drops draws left over from the row before; queueing after makeSheep also keeps the row's
        // draws from being used while the sheep is made.
        scripted.clear();
        script(step.draws);
        const HOME_SHEEP_ANIME first = [&] {
            EXPECT_FLOAT_EQ(step.start(*sheep), step.returns);
            return sheep->getAnmState();
        }();
        // The change is caught between two looks, 0.1 s before it is due and 0.05 s after. For a 4
        // s state these fall at 3.9 and 4.05 s, too soon for the following state to have run out
        // as well.
        seconds(step.returns - 0.1f);
        EXPECT_EQ(sheep->getAnmState(), first);
        seconds(0.15f);
        EXPECT_EQ(sheep->getAnmState(), step.next);
        EXPECT_EQ(shownState(sheep), step.next);
        root->removeChild(sheep);
    }
}

// An even draw faces left (scale -1), an odd one right (scale 1). Calling anmNormal while already
// normal draws the facing again, unlike the woolly states, where a repeated call changes nothing.
TEST_F(HomeSheepTest, NormalFacesTheWayItsFirstDrawSays) {
    HomeSheep* sheep = makeSheep();
    script({2});
    sheep->anmNormal();
    EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getScaleX(), -1);
    scripted.clear();
    script({3});
    sheep->anmNormal();
    EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getScaleX(), 1);
}

// The ranges act as moduli on the draws: with xRange 70 a draw of 100 gives a dx of 30. A vertical
// step is taken when the chance draw is divisible by 3, and just those rows list a third draw.
// With yRange 35 that draw becomes r - 35 near the top (0 gives -35, 34 gives -1), r mod 17 near
// the bottom (17 wraps to 0), and r - 17.5 cut toward zero in between (0 gives -17, 34 gives 16).
struct WalkCase {
    const char* name;
    eng::Vec2 at;
    float facing;
    int xRange, yRange;
    std::vector<uint32_t> draws;  // dx, the one-in-three chance, dy
    eng::Vec2 step;
    float facingAfter;
};

TEST_F(HomeSheepTest, WalkStepsTurnAtTheEdgesAndGoUpOrDownOneTimeInThree) {
    const WalkCase cases[] = {
        {"past the right edge: turns left", {140, 0}, 1, 70, 35, {20, 1}, {-20, 0}, -1},
        {"at the right edge exactly: keeps facing", {130, 0}, 1, 70, 35, {20, 1}, {20, 0}, 1},
        {"past the left edge: turns right", {-160, 0}, -1, 70, 35, {5, 1}, {5, 0}, 1},
        {"facing left in the middle: goes left", {0, 0}, -1, 70, 35, {30 + 70, 2}, {-30, 0}, -1},
        {"near the top: always down", {0, 170}, 1, 70, 35, {0, 3, 0}, {0, -35}, 1},
        {"near the top, last value", {0, 170}, 1, 70, 35, {0, 3, 34}, {0, -1}, 1},
        {"near the bottom: always up", {0, -90}, 1, 70, 35, {0, 0, 16}, {0, 16}, 1},
        {"near the bottom, wrapped", {0, -90}, 1, 70, 35, {0, 0, 17}, {0, 0}, 1},
        {"in the middle: either way", {0, 0}, 1, 70, 35, {0, 0, 0}, {0, -17}, 1},
        {"in the middle, last value", {0, 0}, 1, 70, 35, {0, 0, 34}, {0, 16}, 1},
        {"medium wool range", {0, 0}, 1, 20, 10, {19, 0, 9}, {19, 4}, 1},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        HomeSheep* sheep = makeSheep();
        sheep->getSpriteSheep()->setPosition(c.at);
        // Facing is the sign of the horizontal scale. It has to be set before the call, since
        // setMoveByPoint reads it for the direction and may flip it at an edge.
        sheep->getSpriteSheep()->setScaleX(c.facing);
        scripted.clear();
        script(c.draws);
        const eng::Vec2 step = sheep->setMoveByPoint(c.xRange, c.yRange);
        EXPECT_FLOAT_EQ(step.x, c.step.x);
        EXPECT_FLOAT_EQ(step.y, c.step.y);
        EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getScaleX(), c.facingAfter);
        // A listed draw that was never asked for is left over and fails here, for example a dy
        // when the chance did not come up.
        EXPECT_EQ(scriptLeft(), 0u);
        root->removeChild(sheep);
    }
}

// The step is applied to the flip-book's position inside the sheep node, so the foothold given to
// initPosition stays put however far the picture wanders.
TEST_F(HomeSheepTest, TheWalkMovesTheFlipBookNotTheSheep) {
    HomeSheep* sheep = makeSheep();
    // 3 s, dx 50 facing right, a vertical step of (10 mod 35) - 17.5 truncated.
    script({1, 50, 0, 10});
    EXPECT_FLOAT_EQ(sheep->anmWalkMoveBy(), 3);
    seconds(3.05f);
    EXPECT_NEAR(sheep->getSpriteSheep()->getPositionX(), 50, 0.01f);
    EXPECT_NEAR(sheep->getSpriteSheep()->getPositionY(), -7, 0.01f);
    EXPECT_FLOAT_EQ(sheep->getPositionX(), kAt.x);
    EXPECT_FLOAT_EQ(sheep->getPositionY(), kAt.y);
}

// Unlike the idle cycle, small and medium wool run a fixed course: stand, walk one step, then stay
// with no action running until something else starts a state.
TEST_F(HomeSheepTest, WoollyStatesTakeOneWalkStepAndStay) {
    HomeSheep* sheep = makeSheep();
    // Small wool: facing right, 3 s; then 3 s of walking 30 to the right.
    script({1, 0, 0, 30, 1});
    EXPECT_FLOAT_EQ(sheep->anmHairyS(), 3);
    EXPECT_FLOAT_EQ(sheep->anmHairyS(), 0);  // already small-woolly: nothing restarts
    // 3 s of standing plus 3 s of walking end at 6 s; the extra 0.1 s would let a wrongly chained
    // action show up in the count below.
    seconds(6.1f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_HAIRY_S);
    EXPECT_NEAR(sheep->getSpriteSheep()->getPositionX(), 30, 0.01f);
    EXPECT_EQ(sheep->getSpriteSheep()->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(sheep->getModalViewFlg());

    // Medium wool: 4 s, then 4 s of walking 10 to the right, and nothing after.
    scripted.clear();
    script({1, 0, 0, 10, 1});
    EXPECT_FLOAT_EQ(sheep->anmHairyM(), 4);
    EXPECT_FLOAT_EQ(sheep->anmHairyM(), 0);
    seconds(8.1f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_HAIRY_M);
    // The flip-book keeps its place from one state to the next, so medium wool's 10 adds to the 30
    // already walked.
    EXPECT_NEAR(sheep->getSpriteSheep()->getPositionX(), 40, 0.01f);
    EXPECT_EQ(sheep->getSpriteSheep()->getNumberOfRunningActions(), 0);
}

TEST_F(HomeSheepTest, LargeWoolRocksUntilAnotherStateStands) {
    HomeSheep* sheep = makeSheep();
    sheep->getSpriteSheep()->setScaleX(-1);
    EXPECT_FLOAT_EQ(sheep->anmHairyL(), 1);
    EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getScaleX(), 1);
    float lowest = 0, highest = 0;
    // 240 frames are 4 s, long enough for the rocking to reach both of its ends, 2 degrees either
    // way.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        lowest = std::min(lowest, sheep->getSpriteSheep()->getRotation());
        highest = std::max(highest, sheep->getSpriteSheep()->getRotation());
    }
    EXPECT_NEAR(highest, 2, 0.05f);
    EXPECT_NEAR(lowest, -2, 0.05f);
    EXPECT_FLOAT_EQ(sheep->anmHairyL(), 0);
    // The new state has to straighten the picture at once and also end the rocking; the look 30
    // frames later catches an action that was left running.
    sheep->anmEating();
    EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getRotation(), 0);
    frames(30);
    EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getRotation(), 0);
}

struct Shearing {
    int furBefore;
    HOME_SHEEP_ANIME from;
    HOME_SHEEP_ANIME after;
};

// The state after a cut follows from the wool left: 9 stays large, 6 and 5 are medium, 3 and 1
// small, and 0 sparkles. The pairs 7 to 6 and 4 to 3 are those that cross into a smaller size.
TEST_F(HomeSheepTest, ShearingPaysRestartsTheWoolClockAndFollowsTheWoolLeft) {
    const Shearing cases[] = {
        {10, HOME_SHEEP_HAIRY_L, HOME_SHEEP_HAIRY_L}, {7, HOME_SHEEP_HAIRY_L, HOME_SHEEP_HAIRY_M},
        {6, HOME_SHEEP_HAIRY_M, HOME_SHEEP_HAIRY_M},  {4, HOME_SHEEP_HAIRY_M, HOME_SHEEP_HAIRY_S},
        {2, HOME_SHEEP_HAIRY_S, HOME_SHEEP_HAIRY_S},  {1, HOME_SHEEP_HAIRY_S, HOME_SHEEP_TWINKLE},
    };
    GameData* data = GameData::getInstance();
    for (const Shearing& c : cases) {
        SCOPED_TRACE(c.furBefore);
        // The wool was last counted a minute ago, too little to grow.
        std::tm before{};
        const std::time_t minuteAgo = kNow - 60;
        localtime_r(&minuteAgo, &before);
        data->setPrevTime(before);
        data->setFur(c.furBefore);
        HomeSheep* sheep = makeSheep();
        if (c.from == HOME_SHEEP_HAIRY_L) sheep->anmHairyL();
        if (c.from == HOME_SHEEP_HAIRY_M) sheep->anmHairyM();
        if (c.from == HOME_SHEEP_HAIRY_S) sheep->anmHairyS();
        const long long coins = data->getCurrentCoin();
        // Steps are compared as a difference, because no coin arrives during a case to use them up
        // and they pile up from one case to the next.
        const int steps = PlayData::getInstance()->getCoinCalcCount();
        EXPECT_FLOAT_EQ(sheep->anmCut(), 0);
        EXPECT_EQ(data->getCurrentCoin() - coins, 12);  // a fifth of 3 × 20, plus 0.9
        EXPECT_EQ(PlayData::getInstance()->getCoinCalcCount(), steps + 4);
        EXPECT_EQ(data->getFurCountFromCalc(), c.furBefore - 1);
        // The stored time was set a minute back, so its minute differs from that of kNow unless
        // the cut moved it forward.
        EXPECT_EQ(data->getPrevTime().tm_min, [] {
            std::tm now{};
            const std::time_t t = kNow;
            localtime_r(&t, &now);
            return now.tm_min;
        }());
        EXPECT_EQ(sheep->getAnmState(), c.after);
        if (c.after == HOME_SHEEP_HAIRY_L) {
            // One action exactly: the cut neither stopped the rocking nor started a second one on
            // top of it.
            EXPECT_EQ(sheep->getSpriteSheep()->getNumberOfRunningActions(), 1);
        }
        // The tufts fly from the sheep node itself, so no state stops them.
        int wool = 0;
        for (const auto& child : sheep->getChildren()) wool += dynamic_cast<HomeWoolAnime*>(child.get()) ? 1 : 0;
        EXPECT_EQ(wool, 1);
        root->removeChild(sheep);
    }
}

// The sparkle lasts 2 s and leads into the pose, whose voice falls between 2.05 and 2.85 s; by
// 4.55 s the sheep idles. The modal flag stays set throughout, and normal clears it.
TEST_F(HomeSheepTest, TheLastWoolSparklesThenPosesThenIdles) {
    GameData::getInstance()->setFur(1);
    HomeSheep* sheep = makeSheep();
    sheep->anmHairyS();
    sheep->anmCut();
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_TWINKLE);
    EXPECT_TRUE(sheep->getModalViewFlg());
    EXPECT_FALSE(sheep->getScissors()->isVisible());
    seconds(2.05f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_CUT_END);
    EXPECT_TRUE(sheep->getModalViewFlg());
    takeEffects();
    seconds(0.8f);
    EXPECT_TRUE(has(takeEffects(), "vo_eat_end.mp3"));
    seconds(1.7f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_NORMAL);
    EXPECT_FALSE(sheep->getModalViewFlg());
}

struct Bonus {
    int str, phy, fig;
    long long coins;
};

// A fifth of the three next level-up costs plus 0.9, truncated, whatever the wool.
TEST_F(HomeSheepTest, TheShearingBonusIsAFifthOfTheNextCosts) {
    // Each next cost is 20 × 1.1^(level - 1), whole: 20, 24, 29, 35, 42 at levels 1, 3, 5, 7, 9.
    const Bonus cases[] = {{1, 1, 1, 12}, {5, 5, 9, 20}, {3, 7, 9, 21}};
    GameData* data = GameData::getInstance();
    HomeSheep* sheep = makeSheep();
    for (const Bonus& c : cases) {
        SCOPED_TRACE(c.coins);
        data->setStrLv(c.str);
        data->setPhyLv(c.phy);
        data->setFigLv(c.fig);
        for (int fur : {0, 1, 5, 10}) {
            data->setFur(fur);
            EXPECT_EQ(sheep->getCutBonusCoin(), c.coins) << fur << " wool";
        }
    }
}

// Eating hands over at 2 s. The end voice comes between 3.25 and 3.35 s, well into the closing
// state, and normal follows between 4.95 and 5.1 s.
TEST_F(HomeSheepTest, EatingEndsInNormalWithItsVoices) {
    HomeSheep* sheep = makeSheep();
    takeEffects();
    EXPECT_FLOAT_EQ(sheep->anmEating(), 2);
    EXPECT_TRUE(has(takeEffects(), "vo_eating.mp3"));
    seconds(2.05f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_END_EAT);
    seconds(1.2f);
    EXPECT_TRUE(takeEffects().empty());
    seconds(0.1f);
    EXPECT_TRUE(has(takeEffects(), "vo_eat_end.mp3"));
    seconds(1.6f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_END_EAT);
    seconds(0.15f);
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_NORMAL);
}

TEST_F(HomeSheepTest, ATapWhileEatingBreaksItOffWithoutTheEndVoice) {
    HomeSheep* sheep = makeSheep();
    sheep->anmEating();
    seconds(1);
    tapSheep();
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_TICKLISH);
    takeEffects();
    // Long enough to pass the moment the end voice would have come, so a delayed sound that
    // outlived the broken-off state would be heard.
    seconds(6);
    EXPECT_FALSE(has(takeEffects(), "vo_eat_end.mp3"));
}

}  // namespace
