// The play state handed between scenes and the state of one challenge run.
#include <gtest/gtest.h>

#include <climits>

#include "DataTest.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"

// Test fixture with shorthands for the two singletons. Both ask getInstance() on each call and
// keep no pointer, so run() after destructInstance() reaches the newly built object. The base
// set-up runs init() on PlayData before each test, but init() does not reset every field (the time
// zone stays), so a test sets the fields it relies on.
class PlayStateTest : public DataTest {
protected:
    PlayData* pd() { return PlayData::getInstance(); }
    TemporaryChallengeData* run() { return TemporaryChallengeData::getInstance(); }
};

TEST_F(PlayStateTest, WoolColourFollowsTheLeadingStat) {
    struct Case {
        int str, phy, fig;
        eng::Color3B colour;
    };
    // Each point of lead takes 6 off the channels the leading stat dims: 12 against 10 gives 255 -
    // 2 * 6 = 243, and 20 against 10 gives 195. str dims blue, phy dims red and blue, fig dims
    // green and blue. A lead of 200 stops at 0, and the last row has a lead too large for an int,
    // which must end at 0 as well.
    const Case cases[] = {{10, 10, 10, {255, 255, 255}},       {20, 10, 10, {255, 255, 195}},
                          {10, 20, 10, {195, 255, 195}},       {10, 10, 20, {255, 195, 195}},
                          {200, 0, 0, {255, 255, 0}},          {12, 10, 10, {255, 255, 243}},
                          {INT_MAX, INT_MIN, 0, {255, 255, 0}}};
    for (const Case& c : cases) {
        eng::Color3B got = PlayData::getColor(c.str, c.phy, c.fig);
        EXPECT_EQ(got, c.colour) << c.str << "," << c.phy << "," << c.fig << " gave " << int(got.r) << "," << int(got.g)
                                 << "," << int(got.b);
    }
}

TEST_F(PlayStateTest, CountUpMovesAShareOfTheRestEachStep) {
    // The distance is 1000. Each step adds the rest divided by the steps left: 1000 / 4 = 250,
    // then 750 / 3 = 250, and so on, so the last step lands exactly on the target.
    GameData::getInstance()->setCurrentCoin(1100);
    pd()->setViewCoin(100);
    pd()->setCoinCalcCount(4);
    std::vector<long long> shown;
    for (int i = 0; i < 4; ++i) {
        pd()->setViewCoinFromCalc();
        shown.push_back(pd()->getViewCoin());
    }
    EXPECT_EQ(shown, (std::vector<long long>{350, 600, 850, 1100}));
    EXPECT_EQ(pd()->getCoinCalcCount(), 0);
    EXPECT_TRUE(pd()->getCoinGetAnmFlg());

    // A share of 0 becomes the whole difference; then the target is reached.
    GameData::getInstance()->setCurrentCoin(102);
    // The rest is 2 and 2 / 3 gives 0, so the whole 2 is added at once and the count still drops
    // by one. The next call finds no rest and ends the count early, from 2 to 0.
    pd()->setViewCoin(100);
    pd()->setCoinCalcCount(3);
    pd()->setViewCoinFromCalc();
    EXPECT_EQ(pd()->getViewCoin(), 102);
    EXPECT_EQ(pd()->getCoinCalcCount(), 2);
    pd()->setViewCoinFromCalc();
    EXPECT_EQ(pd()->getCoinCalcCount(), 0);

    // The count is 0 by now, so a further call must neither pull 5 towards the 102 coins nor raise
    // the flag again.
    pd()->setViewCoin(5);
    pd()->setCoinGetAnmFlg(false);
    pd()->setViewCoinFromCalc();
    EXPECT_EQ(pd()->getViewCoin(), 5);
    EXPECT_FALSE(pd()->getCoinGetAnmFlg());
}

TEST_F(PlayStateTest, InitAndRunStartResetTheirFields) {
    GameData::getInstance()->setCurrentCoin(777);
    pd()->setPrevScene(SCENE_HOME);
    pd()->setTimeZone(DAY_TYPE_NIGHT);
    pd()->init();
    EXPECT_EQ(pd()->getPrevScene(), SCENE_NONE);
    // init() copies the coin total from GameData, so the total has to be set before the call.
    EXPECT_EQ(pd()->getViewCoin(), 777);
    EXPECT_EQ(pd()->getTimeZone(), DAY_TYPE_NIGHT);  // left as it was

    pd()->setRareChara(3);
    pd()->setrecentClearFlg(true);
    pd()->addItem({1, 2});
    pd()->addItem({2});
    // Items are appended in order and repeats are kept, so 2 appears twice.
    EXPECT_EQ(pd()->getItem(), (std::vector<int>{1, 2, 2}));
    pd()->initChallengeData(4);
    EXPECT_EQ(pd()->getiNowStageNum(), 4);
    EXPECT_EQ(pd()->getRareChara(), 0);
    EXPECT_FALSE(pd()->getrecentClearFlg());
    EXPECT_TRUE(pd()->getItem().empty());
}

TEST_F(PlayStateTest, ARunStartsFromTheStageAndTheCollection) {
    GameData::getInstance()->setTotalCollectItemKind(6);
    pd()->initChallengeData(4);  // the stage whose life is 500
    // The run takes its starting values while it is built. The stage and the collected item must
    // therefore be set first, and the old object dropped, so that the next run() reads them.
    TemporaryChallengeData::destructInstance();
    EXPECT_EQ(run()->getTreeLife(), 500);
    EXPECT_EQ(run()->getStamina(), 100);
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_NONE);
    EXPECT_EQ(run()->getPauseState(), PAUSE_STATE_NONE);
    std::vector<bool> flags = run()->getTotalCollectItemKind();
    ASSERT_EQ(flags.size(), 10u);
    // Only the flag at the collected item's own position is set; 6 is not a count that would also
    // switch on the positions below it.
    EXPECT_TRUE(flags[6]);
    EXPECT_FALSE(flags[5]);
}

TEST_F(PlayStateTest, CollectedItemsMoveFromTheChargeToTheRun) {
    struct Case {
        int charge, total, chargeAfter, totalAfter;
    };
    // One item moves per call, and only from a charge above 0. A negative total counts as 0 before
    // the item is added, so -3 becomes 1, while a charge of -1 is left alone.
    for (Case c : {Case{0, 5, 0, 5}, Case{2, 5, 1, 6}, Case{1, -3, 0, 1}, Case{-1, 0, -1, 0}}) {
        run()->setiOneChargeGetItemCount(c.charge);
        run()->setiGetItemCount(c.total);
        run()->addGetItemCount();
        EXPECT_EQ(run()->getiOneChargeGetItemCount(), c.chargeAfter) << c.charge << "/" << c.total;
        EXPECT_EQ(run()->getiGetItemCount(), c.totalAfter) << c.charge << "/" << c.total;
    }
    // A negative count restarts from 0 on the first add, so three adds give 3 and not -1.
    run()->setiOneChargeGetItemCount(-4);
    for (int i = 0; i < 3; ++i) run()->addOneChargeGetItemCount();
    EXPECT_EQ(run()->getiOneChargeGetItemCount(), 3);
}

TEST_F(PlayStateTest, InitKeepsTheRunsCatchAndOnlyANewObjectForgetsIt) {
    run()->setIsRareGetFlg(true);
    run()->addOneChargeItem({3, 4});
    run()->addItem({1});
    run()->setGauge(2.5f);
    run()->setiFallCount(2);
    // init() resets the gauge and the fall count but leaves the rare flag and both item lists. The
    // charge's list has its own reset, and the rest goes only with the object.
    run()->init();
    EXPECT_TRUE(run()->getIsRareGetFlg());
    EXPECT_EQ(run()->getOneChargeItem(), (std::vector<int>{3, 4}));
    EXPECT_EQ(run()->getItem(), (std::vector<int>{1}));
    EXPECT_EQ(run()->getGauge(), 0.0f);
    EXPECT_EQ(run()->getiFallCount(), 0);

    run()->initOneChargeItem();
    EXPECT_TRUE(run()->getOneChargeItem().empty());

    TemporaryChallengeData::destructInstance();
    EXPECT_FALSE(run()->getIsRareGetFlg());
    EXPECT_TRUE(run()->getItem().empty());
}
