// The rare character: its two decisions, its return home, the hit square,
// and every family's arrival, fall and take.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FieldTest.h"
#include "challenge/field/RareFamilies.h"
#include "data/GameData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Random.h"

namespace {

// Plays one rare character at a time under scripted chance, then checks its state, place and
// sprites. canEncount decides whether it arrives, fallDecision whether it then drops, anmFall
// brings it down to LANDED, and anmGet takes it from there. Tests of a single animation set the
// starting state by hand instead of going through the decisions. The fixture marks the first
// result as reached, because without it there is no arrival, and the rates are written into the
// stage data that the character reads.
class RareTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        GameData::getInstance()->setProgress(PROGRESS_RESULT, true);
    }
    void rules(int arrival, int fall, int maxEncount) {
        StageState* s = StageData::get(0);
        s->RareArrivalRate = arrival;
        s->RareFallRate = fall;
        s->RareMaxEncount = maxEncount;
    }
    // The outcome source gives these values in turn, then 0.
    void outcomes(std::vector<uint32_t> values) {
        // The source set below keeps this and is called long after outcomes returns, so the values
        // live in the fixture and not in the parameter. Setting next to 0 drops whatever an
        // earlier script left unused.
        scripted = std::move(values);
        next = 0;
        eng::Random::setUniformSource([this] { return next < scripted.size() ? scripted[next++] : 0u; });
    }
    // Returns a bare pointer: root holds the character from addChild on, so the pointer is good
    // until removeChild. The character's own setPosition also records the place as its home, which
    // is why the tests that only want to move it call Node::setPosition.
    template <class T>
    T* place(eng::Vec2 home) {
        auto rare = T::create();
        rare->setPosition(home);
        root->addChild(rare);
        return rare.get();
    }
    std::vector<uint32_t> scripted;
    size_t next = 0;
};

void expectAt(const eng::Node* node, eng::Vec2 p, float tolerance = 0.05f) {
    EXPECT_NEAR(node->getPositionX(), p.x, tolerance);
    EXPECT_NEAR(node->getPositionY(), p.y, tolerance);
}

// In these cases a draw wins when the rate divides it: 10 wins at rate 5 and 9 at rate 3, while 11
// at rate 5 and 1 at rate 3 lose. A rate of 0 loses even with a draw of 0.
TEST_F(RareTest, ArrivalAndFallDecisions) {
    const eng::Vec2 home{150, -695};
    struct Case {
        const char* what;
        int arrival, fall, maxEncount;
        bool progress, debug;
        ATTACK_STYLE attack;
        // The arrival draw comes first, then the fall draw. Where the list is empty the source
        // gives 0, which would win at rate 1, so those cases are refused by the rule under test
        // and not by a lost roll.
        std::vector<uint32_t> draws;
        bool arrives;
        RARE_STATE afterArrival;
        bool falls;
        RARE_STATE afterFall;
        // Counts falls, not arrivals: after "fall roll lost" the character had arrived, yet the
        // count is 0.
        int fallsCounted;
    };
    // The cut-in case has a losing fall draw, 1 at rate 1000, and falls all the same. The debug
    // case has losing draws for both decisions and no progress, so only the switch can explain its
    // arrival and fall.
    const Case cases[] = {
        {"both rolls won",
         5,
         3,
         1,
         true,
         false,
         ATTACK_STYLE_NORMAL,
         {10, 9},
         true,
         RARE_STATE_ENCOUNTERED,
         true,
         RARE_STATE_FALLING,
         1},
        {"arrival roll lost",
         5,
         3,
         1,
         true,
         false,
         ATTACK_STYLE_NORMAL,
         {11},
         false,
         RARE_STATE_HIDDEN,
         false,
         RARE_STATE_HIDDEN,
         0},
        {"fall roll lost",
         1,
         3,
         1,
         true,
         false,
         ATTACK_STYLE_NORMAL,
         {0, 1},
         true,
         RARE_STATE_ENCOUNTERED,
         false,
         RARE_STATE_HIDDEN,
         0},
        {"a cut-in needs no roll",
         1,
         1000,
         1,
         true,
         false,
         ATTACK_STYLE_CUT_IN,
         {0, 1},
         true,
         RARE_STATE_ENCOUNTERED,
         true,
         RARE_STATE_FALLING,
         1},
        {"no arrival before the first result",
         1,
         1,
         1,
         false,
         false,
         ATTACK_STYLE_NORMAL,
         {},
         false,
         RARE_STATE_HIDDEN,
         false,
         RARE_STATE_HIDDEN,
         0},
        {"no encounter allowed",
         1,
         1,
         0,
         true,
         false,
         ATTACK_STYLE_NORMAL,
         {},
         false,
         RARE_STATE_HIDDEN,
         false,
         RARE_STATE_HIDDEN,
         0},
        {"a rate below 1 never wins",
         0,
         0,
         1,
         true,
         false,
         ATTACK_STYLE_NORMAL,
         {0, 0},
         false,
         RARE_STATE_HIDDEN,
         false,
         RARE_STATE_HIDDEN,
         0},
        {"the debug switch forces both",
         1000,
         1000,
         1,
         false,
         true,
         ATTACK_STYLE_NORMAL,
         {1, 1},
         true,
         RARE_STATE_ENCOUNTERED,
         true,
         RARE_STATE_FALLING,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules(c.arrival, c.fall, c.maxEncount);
        GameData::getInstance()->setProgress(PROGRESS_RESULT, c.progress);
        StageData::getInstance()->setRareDebugFlg(c.debug);
        TemporaryChallengeData::getInstance()->setAttackStyle(c.attack);
        outcomes(c.draws);
        // A new character for each case, so the count and the state start afresh.
        Rare1* rare = place<Rare1>(home);
        EXPECT_EQ(rare->canEncount(), c.arrives);
        EXPECT_EQ(rare->getState(), c.afterArrival);
        // Must follow canEncount: a fall is only granted to a character that has arrived.
        EXPECT_EQ(rare->fallDecision(), c.falls);
        EXPECT_EQ(rare->getState(), c.afterFall);
        EXPECT_EQ(rare->getEncountCount(), c.fallsCounted);
        if (!c.falls) expectAt(rare, home);
        root->removeChild(rare);
    }
    // The switch sits in the shared StageData, not in the character, and the last case leaves it
    // on.
    StageData::getInstance()->setRareDebugFlg(false);
}

TEST_F(RareTest, FallsAreBoundedPerRun) {
    // At rate 1 every draw wins, so no script is needed and only the limit of 2 can refuse.
    rules(1, 1, 2);
    Rare1* rare = place<Rare1>({150, -695});
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_TRUE(rare->canEncount());
        EXPECT_TRUE(rare->fallDecision());
    }
    EXPECT_EQ(rare->getEncountCount(), 2);
    rare->setVisible(true);
    EXPECT_FALSE(rare->canEncount());
    EXPECT_TRUE(rare->isVisible()) << "with the falls used up nothing is hidden";
    EXPECT_FALSE(rare->fallDecision());
    // The state is still the one from the second fall: once the limit is reached, both refusals
    // return without changing it. A lost roll, in contrast, leaves HIDDEN.
    EXPECT_EQ(rare->getState(), RARE_STATE_FALLING);
}

TEST_F(RareTest, WithoutAnArrivalAHitPutsItBackHome) {
    // The fall rate of 1 would win any roll, so the refusal comes from the missing arrival alone.
    rules(5, 1, 1);
    Rare1* rare = place<Rare1>({150, -695});
    rare->Node::setPosition(eng::Vec2(0, 0));  // moved by an action, not a new home
    EXPECT_FALSE(rare->fallDecision());
    EXPECT_FALSE(rare->isVisible());
    EXPECT_EQ(rare->getState(), RARE_STATE_HIDDEN);
    expectAt(rare, {150, -695});
}

TEST_F(RareTest, TheLastStagesCharacterNeverHides) {
    playStage(9);
    // Written directly because rules() only reaches stage index 0. The draw of 1 then loses at
    // rate 5.
    StageData::get(9)->RareMaxEncount = 1;
    StageData::get(9)->RareArrivalRate = 5;
    outcomes({1});
    Rare10* rare = place<Rare10>({150, -395});
    EXPECT_FALSE(rare->canEncount());
    EXPECT_TRUE(rare->isVisible());
    // Shown by hand so that setInitPos has a sprite to switch back from.
    rare->getActionSprite()->setVisible(true);
    rare->setInitPos();
    EXPECT_TRUE(rare->isVisible());
    EXPECT_TRUE(rare->getNormalSprite()->isVisible());
    EXPECT_FALSE(rare->getActionSprite()->isVisible());
}

TEST_F(RareTest, TheHitSquareIncludesItsEdges) {
    Rare1* rare = place<Rare1>({300, 500});
    rare->setState(RARE_STATE_LANDED);
    // 401 is 101 points from the centre at 300 and misses, leaving the state as it was for the
    // second touch. The corner (400, 400) is exactly 100 off on both axes and hits; a circle of
    // radius 100 would miss it, being about 141 away.
    rare->anmGet({401, 500});
    EXPECT_EQ(rare->getState(), RARE_STATE_LANDED);
    rare->anmGet({400, 400});
    EXPECT_EQ(rare->getState(), RARE_STATE_TAKEN);
}

TEST_F(RareTest, ArrivalPeeksOutAndBackBehindTheTree) {
    Rare1* first = place<Rare1>({150, -695});
    first->setVisible(false);
    first->anmAppear();
    EXPECT_TRUE(first->isVisible()) << "stage 1's character shows at the call";
    seconds(1);
    // The peek goes 160 points to the left in the first second, then ends in the home column, 100
    // points below home.
    expectAt(first, {-10, -695});
    seconds(1.05f);
    expectAt(first, {150, -795});
    EXPECT_FLOAT_EQ(first->getScale(), 0.7f);

    Rare8* eighth = place<Rare8>({-20, -695});
    eighth->setVisible(false);
    eighth->anmAppear();
    EXPECT_FALSE(eighth->isVisible()) << "the others show on the peek's second step";
    frames(1);
    EXPECT_TRUE(eighth->isVisible());
    seconds(1);
    expectAt(eighth, {-20, -445});
}

TEST_F(RareTest, AFallLandsTwentyPointsBelowHomeInItsColumn) {
    // A draw of 499 puts the column 249 points right of home, so the landing is at x = 399.
    eng::Random::setCRandSource([] { return 499; });  // the rightmost column
    Rare3* rare = place<Rare3>({150, -695});
    rare->setState(RARE_STATE_FALLING);
    rare->anmFall();
    EXPECT_TRUE(rare->getActionSprite()->isVisible());
    EXPECT_FALSE(rare->getNormalSprite()->isVisible());
    // The two waits bracket the landing at 2 s: still falling at 1.95 s, landed at 2.05 s.
    seconds(1.95f);
    EXPECT_EQ(rare->getState(), RARE_STATE_FALLING);
    seconds(0.1f);
    EXPECT_EQ(rare->getState(), RARE_STATE_LANDED);
    expectAt(rare, {150 + 249, -715});
}

// Where each family's take ends, from the point where it was touched, and how long it takes.
struct Take {
    const char* family;
    // Builds the character only when the loop reaches it, so one family at a time is on the field.
    std::function<Rare*(RareTest&)> make;
    eng::Vec2 end;  // from the touched point
    // Seconds from the touch until the character is HIDDEN, checked to within 0.05 s on either
    // side.
    float lasts;
};

TEST_F(RareTest, EachFamilysTakeEndsOffTheFieldAndOutOfPlay) {
    const eng::Vec2 p{100, -715};
    const std::vector<Take> takes = {
        {"1", [&](RareTest&) { return place<Rare1>(p); }, {700, 0}, 1.9f},
        {"2", [&](RareTest&) { return place<Rare2>(p); }, {900, 0}, 4.6f},
        {"3", [&](RareTest&) { return place<Rare3>(p); }, {900, 700}, 1.9f},
        {"4", [&](RareTest&) { return place<Rare4>(p); }, {700, 0}, 2.4f},
        {"5", [&](RareTest&) { return place<Rare5>(p); }, {-1200, 700}, 3.4f},
        {"6", [&](RareTest&) { return place<Rare6>(p); }, {900, 0}, 4.45f},
        {"7", [&](RareTest&) { return place<Rare7>(p); }, {700, 0}, 2.9f},
        {"8", [&](RareTest&) { return place<Rare8>(p); }, {-1000, 0}, 2.4f},
        {"9", [&](RareTest&) { return place<Rare9>(p); }, {1000, 0}, 8.4f},
    };
    // Set once for the whole loop, so the takes share the hundred values; after them the source
    // would give 0 instead of 10.
    outcomes(std::vector<uint32_t>(100, 10));  // Rare2's shaking draws 0 every time
    for (const Take& take : takes) {
        SCOPED_TRACE(std::string("Rare") + take.family);
        Rare* rare = take.make(*this);
        rare->setState(RARE_STATE_LANDED);
        rare->anmGet(p);
        EXPECT_EQ(rare->getState(), RARE_STATE_TAKEN);
        frames(1);
        EXPECT_TRUE(rare->isVisible());
        seconds(take.lasts - 0.05f);
        EXPECT_EQ(rare->getState(), RARE_STATE_TAKEN);
        seconds(0.1f);
        EXPECT_EQ(rare->getState(), RARE_STATE_HIDDEN);
        EXPECT_FALSE(rare->isVisible());
        // For Rare5, for example, (100, -715) plus (-1200, 700) gives (-1100, -15).
        expectAt(rare, p + take.end, 0.5f);
        EXPECT_FALSE(rare->getNormalSprite()->isFlippedX());
        root->removeChild(rare);
    }
}

TEST_F(RareTest, TheSecondStagesCharacterTakesItsHomeAlong) {
    outcomes(std::vector<uint32_t>(20, 10));  // no shaking up or down: 2 points each step
    Rare2* rare = place<Rare2>({150, -695});
    const eng::Vec2 p{100, -715};
    // Moves it to the touched point while its home stays at (150, -695), so the shift of the home
    // can be told from the take's own path.
    rare->Node::setPosition(p);
    rare->setState(RARE_STATE_LANDED);
    rare->anmGet(p);
    seconds(4.7f);
    expectAt(rare, {1000, -715}, 0.5f);
    // The take carries the home 90 right and 120 up, from (150, -695) to (240, -575), and
    // setInitPos then returns there and not to the first home.
    EXPECT_NEAR(rare->getInitPos().x, 240, 0.5f);
    EXPECT_NEAR(rare->getInitPos().y, -575, 0.5f);
    rare->setInitPos();
    expectAt(rare, {240, -575}, 0.5f);
}

TEST_F(RareTest, TheBrothersLandBeforeTheirHopEnds) {
    Rare6* rare = place<Rare6>({150, -695});
    rare->setState(RARE_STATE_FALLING);
    rare->anmFall();
    for (auto* brother : rare->getBrothers()) EXPECT_TRUE(brother->isVisible());
    EXPECT_FLOAT_EQ(rare->getBrothers()[0]->getPositionY(), -130);
    seconds(1.95f);
    EXPECT_EQ(rare->getState(), RARE_STATE_FALLING);
    seconds(0.1f);
    EXPECT_EQ(rare->getState(), RARE_STATE_LANDED);
    // LANDED is set at about 2 s while the actions go on until some time before 2.15 s, so the
    // state and not the running actions tells when it can be taken.
    EXPECT_GT(rare->getNumberOfRunningActions(), 0) << "the hop still runs";
    seconds(0.1f);
    EXPECT_EQ(rare->getNumberOfRunningActions(), 0);
}

TEST_F(RareTest, TheLastStagesCharacterRisesDropsAndClimbsBack) {
    playStage(9);
    Rare10* rare = place<Rare10>({150, -395});
    rare->setState(RARE_STATE_FALLING);
    rare->anmFall();
    // This fall takes 4 s, not 2, and ends 330 points below home.
    seconds(3.95f);
    EXPECT_EQ(rare->getState(), RARE_STATE_FALLING);
    seconds(0.1f);
    EXPECT_EQ(rare->getState(), RARE_STATE_LANDED);
    expectAt(rare, {150, -725});
    EXPECT_TRUE(rare->getActionSprite()->isVisible());

    rare->anmGet({150, -725});
    EXPECT_EQ(rare->getState(), RARE_STATE_TAKEN);
    seconds(3.65f);
    EXPECT_EQ(rare->getState(), RARE_STATE_HIDDEN);
    // HIDDEN only means out of play here: this character stays in sight and settles 5 points right
    // of its home.
    EXPECT_TRUE(rare->isVisible());
    expectAt(rare, {155, -395}, 0.5f);
    EXPECT_TRUE(rare->getNormalSprite()->isVisible());
    EXPECT_GT(rare->getNormalSprite()->getNumberOfRunningActions(), 0) << "it bobs again";
}

}  // namespace
