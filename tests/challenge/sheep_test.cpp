// The challenge sheep: what each operation moves, shows and returns, its
// flip-books and their ticks, the horn size, the activatable flag, and the
// charge gauge it carries.
#include <gtest/gtest.h>

#include <functional>

#include "FieldTest.h"
#include "challenge/field/ChallengeSheep.h"
#include "challenge/field/ChallengeWool.h"
#include "data/GameData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/ViewPoint.h"

namespace {

// Puts a sheep on the field, calls one operation, runs the clock and compares where it stands,
// what time the call returned and which image is showing. The returned time matters because the
// tests wait exactly that long, plus a small margin, before looking at the end position. Strength
// level and gauge speed are read while the sheep is built, so tests that change them do so before
// makeSheep. The gauge's charge, in contrast, is read from the run's shared data on each frame.
class SheepTest : public FieldTest {
protected:
    // The first setPosition fixes the ground line that later operations return to, so it comes
    // before any operation. Root keeps the sheep alive after the local handle is gone, until
    // removeChild.
    ChallengeSheep* makeSheep(eng::Vec2 at = {-600, -775}) {
        auto made = ChallengeSheep::create(10, 20, 30);
        made->setPosition(at);
        root->addChild(made);
        return made.get();
    }
};

// The image each animation of the sheep shows, or -1 when it is hidden.
int shownImage(ChallengeSheepAnimeList* list, SHEEP_ANIME anime, SHEEP_FAR far) {
    ChallengeSheepFrameAnime* animation = list->find(anime, far);
    // An animation that the set doesn't have counts as hidden too.
    if (!animation || !animation->isVisible()) return -1;
    const auto& images = animation->getFrames();
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]->isVisible()) return static_cast<int>(i);
    // The animation is visible but none of its images is. The value differs from -1 to tell the
    // two apart, and both fail a check for 0 or more.
    return -2;
}

struct Move {
    const char* name;
    std::function<float(ChallengeSheep&)> run;
    // Seconds; also used as the wait before the end position is checked.
    float returns;
    eng::Vec2 endsAt;  // after the returned time, or at once for 0
    // Checked straight after the call, before any frame has run.
    bool gaugeShown;
    SHEEP_ANIME shows;
};

TEST_F(SheepTest, EachOperationMovesTheSheepAndReturnsItsTime) {
    using S = ChallengeSheep;
    const float y = -775;
    // All rows start at x = -600, so charge 1 ends ahead of the start, at -350, while charges 3
    // and 4 end behind it. A returned time doesn't imply movement: stop returns 2 and stays where
    // it is. The fall and the jump end 500 points below the ground line.
    const Move moves[] = {
        {"walk", [](S& s) { return s.anmWalk(); }, 4, {-200, y}, false, SHEEP_ANIME_WALK},
        {"walk on", [](S& s) { return s.anmWalk1(); }, 4, {320, y}, false, SHEEP_ANIME_WALK},
        {"purr", [](S& s) { return s.anmPurr(); }, 0, {-600, y}, false, SHEEP_ANIME_PURR},
        {"ready", [](S& s) { return s.anmReady(); }, 0, {-600, y}, true, SHEEP_ANIME_READY},
        {"charge 1 at half speed", [](S& s) { return s.anmCharge1(0.5f); }, 2, {-350, y}, true, SHEEP_ANIME_BACKS},
        {"charge 2", [](S& s) { return s.anmCharge2(2); }, 0.5f, {-550, y}, true, SHEEP_ANIME_BACKM},
        {"charge 3", [](S& s) { return s.anmCharge3(1); }, 1, {-750, y}, true, SHEEP_ANIME_BACKB},
        {"charge 4", [](S& s) { return s.anmCharge4(1); }, 2, {-950, y}, true, SHEEP_ANIME_BACKL},
        {"overrun", [](S& s) { return s.anmChargeRestart(); }, 1.5f, {-200, y}, false, SHEEP_ANIME_RESTART},
        {"tail", [](S& s) { return s.anmTail3(); }, 0, {-600, y}, true, SHEEP_ANIME_TAILB},
        {"dash", [](S& s) { return s.anmRun(); }, 1, {100, y}, false, SHEEP_ANIME_DASH},
        {"shock", [](S& s) { return s.anmShock(); }, 1, {-600, y}, false, SHEEP_ANIME_SHOCK},
        {"back to start", [](S& s) { return s.anmBackToStartPos(); }, 2.5f, {-300, y}, false, SHEEP_ANIME_BACKS},
        {"look", [](S& s) { return s.anmLook(); }, 0, {-600, y}, false, SHEEP_ANIME_LOOK},
        {"rebound", [](S& s) { return s.anmBound(); }, 1, {-700, y}, false, SHEEP_ANIME_REBOUND},
        {"hold on", [](S& s) { return s.anmHoldon1(); }, 2.5f, {-1175, y}, false, SHEEP_ANIME_HOLDONS},
        {"slide", [](S& s) { return s.anmHoldon2(); }, 2.6f, {-1750, y}, false, SHEEP_ANIME_HOLDONB},
        {"stop", [](S& s) { return s.anmStop(); }, 2, {-600, y}, false, SHEEP_ANIME_STOP},
        {"hold-on won", [](S& s) { return s.anmHoldonGetItem(); }, 1.5f, {-300, y}, false, SHEEP_ANIME_LOOK},
        {"fall", [](S& s) { return s.anmFall(); }, 3, {-1800, y - 500}, false, SHEEP_ANIME_PURR},
        {"jump out", [](S& s) { return s.anmJump(); }, 2.5f, {-1790, y - 500}, false, SHEEP_ANIME_JUMP},
        {"shorn walk", [](S& s) { return s.anmCwalk(); }, 3, {-200, y}, false, SHEEP_ANIME_CWALK},
        {"cut", [](S& s) { return s.anmCut(); }, 0, {-600, y}, false, SHEEP_ANIME_CUT},
        {"restart from -600", [](S& s) { return s.anmRestart(); }, 2, {-200, y}, false, SHEEP_ANIME_WALK},
        {"down", [](S& s) { return s.anmDown(); }, 0, {-600, y}, false, SHEEP_ANIME_DOWN},
        {"final wind-up", [](S& s) { return s.initPosFairamAttack(2); }, 2, {-950, y}, true, SHEEP_ANIME_BACKL},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // Each operation leaves its own place, image and gauge behind, so each row gets a new
        // sheep.
        ChallengeSheep* sheep = makeSheep();
        EXPECT_FLOAT_EQ(move.run(*sheep), move.returns);
        EXPECT_EQ(sheep->getGauge()->isVisible(), move.gaugeShown);
        // The extra 0.05 s lets the last step of the move finish; with a returned time of 0 it
        // still runs a few frames, which would show an unwanted drift.
        seconds(move.returns + 0.05f);
        EXPECT_NEAR(sheep->getPositionX(), move.endsAt.x, 0.05f);
        EXPECT_NEAR(sheep->getPositionY(), move.endsAt.y, 0.05f);
        // Asks the sheep which set is in use, because the jump changes it from SHEEP_FAR_T to
        // SHEEP_FAR_F.
        EXPECT_GE(shownImage(sheep->getAnimeList(), move.shows, sheep->getFar()), 0);
        root->removeChild(sheep);
    }
}

// The result's sheep walks to the middle of the design area and keeps the
// height it was placed at, on wide and on tall screens alike.
TEST_F(SheepTest, TheResultWalkEndsMidScreenAtItsOwnHeight) {
    struct Screen {
        const char* name;
        eng::Size frame;
        eng::ResolutionPolicy policy;
        // Half the visible width: fixedHeight shows all 852 points of the wide screen, giving 426,
        // while fixedWidth keeps 640 on the tall one, giving 320.
        float centreX;
    };
    const Screen screens[] = {
        {"design size", {640, 1136}, eng::ResolutionPolicy::fixedHeight, 320},
        {"wide", {852, 1136}, eng::ResolutionPolicy::fixedHeight, 426},
        {"tall", {640, 1280}, eng::ResolutionPolicy::fixedWidth, 320},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        director->setFrameSize(screen.frame);
        director->setDesignResolutionSize(640, 1136, screen.policy);
        // Must come after the screen is changed and before center() is asked, or the start would
        // be worked out for the previous screen.
        ViewPoint::remeasure();
        const eng::Vec2 start = ViewPoint::center(-400, 220);
        ChallengeSheep* sheep = makeSheep(start);
        EXPECT_FLOAT_EQ(sheep->anmWalkResult(), 4);
        EXPECT_FALSE(sheep->getGauge()->isVisible());
        // Halfway through the 4 s walk, so a height that changes on the way and comes back at the
        // end would be caught as well.
        seconds(2);
        EXPECT_FLOAT_EQ(sheep->getPositionY(), start.y);
        seconds(2.05f);
        EXPECT_NEAR(sheep->getPositionX(), screen.centreX, 0.05f);
        EXPECT_FLOAT_EQ(sheep->getPositionY(), start.y);
        EXPECT_GE(shownImage(sheep->getAnimeList(), SHEEP_ANIME_WALK, SHEEP_FAR_T), 0);
        root->removeChild(sheep);
    }
}

// The way back to x = -200 runs at 200 points a second: 500 points from -700 take 2.5 s, and from
// -200 itself the time is 0.
TEST_F(SheepTest, RestartTakesAsLongAsTheWayBack) {
    ChallengeSheep* sheep = makeSheep({-200, -775});
    EXPECT_FLOAT_EQ(sheep->anmRestart(), 0);
    // A move of no length must still leave the sheep in place once a frame has run.
    frames(1);
    EXPECT_FLOAT_EQ(sheep->getPositionX(), -200);
    sheep->Node::setPosition(eng::Vec2(-700, -775));
    EXPECT_FLOAT_EQ(sheep->anmRestart(), 2.5f);
}

TEST_F(SheepTest, TheGroundLineStaysWhereTheSheepWasFirstPlaced) {
    ChallengeSheep* sheep = makeSheep();
    sheep->anmFall();
    // Just over halfway through the 3 s fall, so the sheep is well below the ground. The base
    // height must still be the -775 of the first placing and not the height it has reached.
    seconds(1.6f);
    sheep->shortCutToReady();
    EXPECT_FLOAT_EQ(sheep->getBasePosition().x, -200);
    EXPECT_FLOAT_EQ(sheep->getBasePosition().y, -775);
    EXPECT_FLOAT_EQ(sheep->getPositionY(), -775);
    EXPECT_FALSE(sheep->getGauge()->isVisible());
    sheep->anmHoldon1();
    // The base x belongs to the operation, -200 for ready and -700 for the hold-on, and only the
    // height is kept.
    EXPECT_FLOAT_EQ(sheep->getBasePosition().x, -700);
    EXPECT_FLOAT_EQ(sheep->getBasePosition().y, -775);
}

TEST_F(SheepTest, ItCanHoldOnUntilPushedBackToTheEdge) {
    ChallengeSheep* sheep = makeSheep();
    EXPECT_FALSE(sheep->getActivatableFlg());
    sheep->anmReady();
    EXPECT_TRUE(sheep->getActivatableFlg());
    // Node::setPosition moves the sheep without placing it anew. The limit itself counts as the
    // edge: the flag survives at -1699 and goes at -1700, on the next frame.
    sheep->Node::setPosition(eng::Vec2(-1699, -775));
    frames(1);
    EXPECT_TRUE(sheep->getActivatableFlg());
    sheep->Node::setPosition(eng::Vec2(-1700, -775));
    frames(1);
    EXPECT_FALSE(sheep->getActivatableFlg());
    // The check stays off until the next ready.
    sheep->setActivatableFlg(true);
    frames(1);
    EXPECT_TRUE(sheep->getActivatableFlg());
}

TEST_F(SheepTest, StoppingTheHoldOnPoseLetsTheSlideGoOn) {
    ChallengeSheep* sheep = makeSheep({-1175, -775});
    sheep->anmHoldon2();
    seconds(1);
    sheep->anmStop();
    // 2.7 s after the slide began, just past its 2.6 s. Had anmStop ended the move, the sheep
    // would have stayed short of -1750.
    seconds(1.7f);
    EXPECT_NEAR(sheep->getPositionX(), -1750, 0.05f);
    // The pose plays its three images once, twice as fast as the slide, and rests on the last.
    EXPECT_EQ(shownImage(sheep->getAnimeList(), SHEEP_ANIME_STOP, SHEEP_FAR_T), 2);
}

TEST_F(SheepTest, AfterTheHoleTheSheepShowsItsShornSet) {
    ChallengeSheep* sheep = makeSheep();
    ChallengeSheepAnimeList* list = sheep->getAnimeList();
    EXPECT_EQ(list->animationCount(), 43);
    list->setAnm(SHEEP_ANIME_JUMP, SHEEP_FAR_T);  // the woolly set has no jump
    // Asking for an animation the set lacks hides everything, the previous animation included,
    // rather than leaving an old image up.
    for (int a = 0; a < kSheepAnimeCount; ++a)
        for (SHEEP_FAR far : {SHEEP_FAR_T, SHEEP_FAR_F})
            EXPECT_EQ(shownImage(list, static_cast<SHEEP_ANIME>(a), far), -1);

    // Empties the list of sounds played so far, so the next call returns the jump's alone.
    takeEffects();
    sheep->anmJump();
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"vo_holl_in_one.mp3"});
    EXPECT_EQ(sheep->getFar(), SHEEP_FAR_F);
    auto bursts = [&] {
        int n = 0;
        for (const auto& child : sheep->getChildren()) n += dynamic_cast<ChallengeWoolAnime*>(child.get()) != nullptr;
        return n;
    };
    EXPECT_EQ(bursts(), 1);
    seconds(1.05f);
    // The second burst is added later in the jump, while the first is still a child.
    EXPECT_EQ(bursts(), 2);
    // The jump's change of set lasts: a later operation shows its animation from SHEEP_FAR_F
    // without being told to.
    sheep->anmReady();
    EXPECT_EQ(shownImage(list, SHEEP_ANIME_READY, SHEEP_FAR_F), 0);
    EXPECT_EQ(shownImage(list, SHEEP_ANIME_READY, SHEEP_FAR_T), -1);
}

TEST_F(SheepTest, FlipBooksAdvanceAtTheirTicks) {
    ChallengeSheep* sheep = makeSheep();
    ChallengeSheepAnimeList* list = sheep->getAnimeList();
    // Two images of 30 ticks, looping: a restart counts its first tick at once.
    list->setAnm(SHEEP_ANIME_WALK, SHEEP_FAR_T);
    // The waits add up. The restart is tick 1, 28 frames later it is tick 29 and still image 0,
    // tick 30 brings image 1, tick 59 keeps it, and tick 60 wraps to image 0.
    const struct {
        int framesLater;
        int image;
    } walk[] = {{0, 0}, {28, 0}, {1, 1}, {29, 1}, {1, 0}};
    for (const auto& step : walk) {
        frames(step.framesLater);
        EXPECT_EQ(shownImage(list, SHEEP_ANIME_WALK, SHEEP_FAR_T), step.image);
    }
    // Three images of 10 ticks, not looping: it rests on the last from tick 20.
    list->setAnm(SHEEP_ANIME_SHOCK, SHEEP_FAR_T);
    // Tick 19, the last one of the second image; the next frame is tick 20.
    frames(18);
    EXPECT_EQ(shownImage(list, SHEEP_ANIME_SHOCK, SHEEP_FAR_T), 1);
    frames(1);
    EXPECT_EQ(shownImage(list, SHEEP_ANIME_SHOCK, SHEEP_FAR_T), 2);
    frames(300);
    EXPECT_EQ(shownImage(list, SHEEP_ANIME_SHOCK, SHEEP_FAR_T), 2);
}

TEST_F(SheepTest, BackingUpFollowsTheStagesGaugeSpeed) {
    // 30 ticks divided by the rate, with the fraction dropped: 30 / 0.7 is 42.8 and gives 42. The
    // result is never below 1, as at rate 40, and a rate of 0 or less counts as 1.
    const struct {
        float rate;
        int ticks;
    } speeds[] = {{1, 30}, {2.5f, 12}, {0.7f, 42}, {40, 1}, {0, 30}, {-1, 30}};
    for (const auto& speed : speeds) EXPECT_EQ(backingUpTicks(speed.rate), speed.ticks) << speed.rate;

    // Set before the sheep is made: no operation runs before the check, so the ticks are already
    // fixed by the building.
    StageData::get(0)->GaugeSpeedRate = 2.5f;
    ChallengeSheep* sheep = makeSheep();
    for (SHEEP_ANIME back : {SHEEP_ANIME_BACKS, SHEEP_ANIME_BACKM, SHEEP_ANIME_BACKB, SHEEP_ANIME_BACKL})
        EXPECT_EQ(sheep->getAnimeList()->find(back, SHEEP_FAR_T)->getCounter().ticksPerImage(), 12);
    // The stage's speed leaves the stop pose alone.
    EXPECT_EQ(sheep->getAnimeList()->find(SHEEP_ANIME_STOP, SHEEP_FAR_F)->getCounter().ticksPerImage(), 5);
}

TEST_F(SheepTest, HornSizeComesFromTheStrengthLevel) {
    // Each pair of levels sits on both sides of a step, which falls at 20, 50, 90 and 140; beyond
    // that the size stays 5.
    const struct {
        int level, horn;
    } horns[] = {{1, 1}, {19, 1}, {20, 2}, {49, 2}, {50, 3}, {89, 3}, {90, 4}, {139, 4}, {140, 5}, {999, 5}};
    for (const auto& h : horns) EXPECT_EQ(ChallengeSheepAnimeList::getHornType(h.level), h.horn) << h.level;

    GameData::getInstance()->setStrLv(90);
    // The picture must exist before the sheep is built, as the horn sprite picks it up by name. In
    // the name, 4 is the horn size for level 90 and 2 the second image, which is at(1) in the
    // list.
    frame("walk_horn_t_4_2.png", 8, 8);
    ChallengeSheep* sheep = makeSheep();
    EXPECT_EQ(sheep->getAnimeList()->getHornTypeInUse(), 4);
    auto* secondImage = sheep->getAnimeList()->find(SHEEP_ANIME_WALK, SHEEP_FAR_T)->getFrames().at(1);
    auto* horn = dynamic_cast<eng::Sprite*>(secondImage->getChildren().back().get());
    ASSERT_NE(horn, nullptr);
    EXPECT_TRUE(
        horn->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName("walk_horn_t_4_2.png").get()));
    EXPECT_EQ(ChallengeSheepAnimeList::getFurNameString(static_cast<SHEEP_FAR>(2)), "");
}

TEST_F(SheepTest, TheDefeatPoseAddsItsLoopingEffect) {
    ChallengeSheep* sheep = makeSheep();
    const size_t before = sheep->getAnimeList()->getChildren().size();
    sheep->anmDown();
    sheep->anmDown();
    // Each call adds another effect and none replaces the one before, so two calls leave two.
    EXPECT_EQ(sheep->getAnimeList()->getChildren().size(), before + 2);
}

TEST_F(SheepTest, TheGaugeDrawsTheRunsCharge) {
    ChallengeSheep* sheep = makeSheep();
    PowerGauge* gauge = sheep->getGauge();
    EXPECT_FLOAT_EQ(gauge->getPositionY(), 300);
    auto* run = TemporaryChallengeData::getInstance();
    // A charge of 3 is full: 1.5 gives 50 percent, and 3.1 is held at 100.
    const struct { float charge, percent; } charges[] = {{0, 0}, {1.5f, 50}, {3, 100}, {3.1f, 100}};
    for (const auto& c : charges) {
        run->setGauge(c.charge);
        frames(1);
        EXPECT_NEAR(gauge->getPercentage(), c.percent, 0.01f) << c.charge;
    }
    // Empties only the drawing. The run's charge is still 3.1, so the next frame fills the gauge
    // again; to keep it empty the run's own value has to change.
    gauge->resetGauge();
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 0);
    frames(1);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 100) << "empty for one frame only";

    gauge->popupGood();
    gauge->popupGood();
    EXPECT_EQ(gauge->getOutline()->getChildren().size(), 2u);
    // Popups don't replace each other, and each removes itself within about a second.
    seconds(1.05f);
    EXPECT_EQ(gauge->getOutline()->getChildren().size(), 0u);
}

}  // namespace
