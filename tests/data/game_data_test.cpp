// The saved game: what the first launch writes, levels and parameters, the
// stage counters and unlocking, collections, progress keys, and a load that
// survives unusable rules or saved values out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "DataTest.h"
#include "data/GameData.h"
#include "data/GameDataCalculations.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Log.h"

// Runs against the store, clock and host that DataTest provides. The tests change the saved game
// through GameData or by writing store.values directly, then use relaunch() to see what a new
// start makes of it. Clearing store.writes first lets a test prove that a later step saves
// nothing.
class GameDataTest : public DataTest {
protected:
    GameData* gd() { return GameData::getInstance(); }
};

TEST_F(GameDataTest, FirstLaunchStartsTheWoolClockOnce) {
    EXPECT_EQ(store.values.at("Initialize"), 1);
    EXPECT_EQ(store.values.at("Hour"), 12);
    EXPECT_EQ(store.values.at("Minute"), 0);
    EXPECT_EQ(store.values.at("Second"), 0);
    // Counted from 1900, as in struct tm, so 126 is 2026.
    EXPECT_EQ(store.values.at("Year"), 126);
    EXPECT_EQ(store.values.at("Day"), 68);  // 10 March, counted from 0

    // The clock moves to another day and hour, so a start that set the wool clock again would show
    // as hour 8 and day 69.
    setNow(at(2026, 3, 11, 8, 30, 15));
    // Forgets the writes of the first launch; the check at the end then covers the second one
    // only.
    store.writes.clear();
    relaunch();
    EXPECT_EQ(store.values.at("Hour"), 12);
    EXPECT_EQ(store.values.at("Day"), 68);
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(GameDataTest, LevelsStartAtOneAndGiveTheirParameters) {
    // Member pointers let one loop put the three parameters through the same steps. A parameter is
    // its initial value plus growth for each level above 1, so Str at level 2 gives 10 + 2 = 12.
    struct Stat {
        int (GameData::*level)();
        void (GameData::*setLevel)(int);
        int (GameData::*param)();
        const char* key;
        int initial, growth;
    };
    const Stat stats[] = {{&GameData::getStrLv, &GameData::setStrLv, &GameData::getStrParam, "Str", 10, 2},
                          {&GameData::getPhyLv, &GameData::setPhyLv, &GameData::getPhyParam, "Phy", 11, 3},
                          {&GameData::getFigLv, &GameData::setFigLv, &GameData::getFigParam, "Fig", 12, 4}};
    for (const Stat& s : stats) {
        EXPECT_EQ((gd()->*s.level)(), 1) << s.key;
        EXPECT_EQ((gd()->*s.param)(), s.initial) << s.key;
        (gd()->*s.setLevel)(2);
        EXPECT_EQ(store.values.at(s.key), 2);
        EXPECT_EQ((gd()->*s.param)(), s.initial + s.growth) << s.key;
    }
    EXPECT_EQ(gd()->getLifePoint(), 100);
}

TEST_F(GameDataTest, ClearingUnlocksOneStageAtATime) {
    // The saved value is the index of the last cleared stage, with -1 for none. A stage can be
    // played when its index is inside the table and at most one above that value, which is why
    // stage 0 is open from the start.
    EXPECT_EQ(gd()->getClearStage(), -1);
    EXPECT_TRUE(gd()->isStageChallenge(0));
    EXPECT_FALSE(gd()->isStageChallenge(1));
    // Takes no index: each call moves the saved value up by one, here from -1 to 0.
    gd()->setClearStage();
    EXPECT_EQ(store.values.at("ClearStage"), 0);
    EXPECT_TRUE(gd()->isStageChallenge(1));
    EXPECT_FALSE(gd()->isStageChallenge(2));
    EXPECT_FALSE(gd()->isStageChallenge(10));
    EXPECT_FALSE(gd()->isStageChallenge(-1));

    // Index 9 is the last stage, so one more clear has to leave the value where it is.
    store.values["ClearStage"] = 9;
    relaunch();
    gd()->setClearStage();
    EXPECT_EQ(store.values.at("ClearStage"), 9);
}

TEST_F(GameDataTest, NewStageFlagIsOffOnceNothingIsLeftToUnlock) {
    gd()->setNewStageAppear(true);
    EXPECT_EQ(store.values.at("NewStageView"), 1);
    EXPECT_TRUE(gd()->isNewStagePopupView());
    // The flag alone is not enough here, although the popup query above already answers true.
    EXPECT_FALSE(gd()->isNewStageAppear());  // nothing cleared yet
    // Set behind GameData's back and without a relaunch, so the query has to look at the current
    // saved value. At 3 there is still a stage to unlock; at 9 there is none.
    store.values["ClearStage"] = 3;
    EXPECT_TRUE(gd()->isNewStageAppear());
    store.values["ClearStage"] = 9;
    EXPECT_FALSE(gd()->isNewStageAppear());
}

TEST_F(GameDataTest, StageCountersIgnoreIndicesOutsideTheTable) {
    gd()->addChallangeTimes(2);
    gd()->addChallangeTimes(2);
    gd()->addChallangeCrearTimes(2);
    EXPECT_EQ(store.values.at("ChallangeTimes_2"), 2);
    EXPECT_EQ(gd()->getChallangeTimes(2), 2);
    EXPECT_EQ(gd()->getChallangeCrearTimes(2), 1);

    // Cleared so that a write made for a bad index, under whatever key, is caught below.
    store.writes.clear();
    // The two nearest indices outside 0 to 9, one on each side.
    for (int bad : {-1, 10}) {
        gd()->addChallangeTimes(bad);
        gd()->addChallangeCrearTimes(bad);
        EXPECT_EQ(gd()->getChallangeTimes(bad), 0);
        EXPECT_EQ(gd()->getChallangeCrearTimes(bad), 0);
    }
    EXPECT_TRUE(store.writes.empty());

    // Gives the resets a cleared stage to undo: afterwards ClearStage must be back at -1, not at
    // 0, which would mean that the first stage is cleared.
    gd()->setClearStage();
    gd()->initChallengeClearTimes();
    gd()->initChallengeTimes();
    EXPECT_EQ(store.values.at("ClearStage"), -1);
    EXPECT_EQ(store.values.at("ChallangeClearTimes_2"), 0);
    EXPECT_EQ(store.values.at("ChallangeTimes_9"), 0);
}

TEST_F(GameDataTest, CollectionsCheckTheirBounds) {
    // 3 lies inside the table and 9 is its last valid index, so the upper bound is tested from
    // both sides together with the 10 below.
    gd()->setTotalCollectRareCharaKind(3);
    gd()->setTotalCollectDropOfTreesKind(9);
    EXPECT_TRUE(gd()->isRareCharaGet(3));
    EXPECT_TRUE(gd()->isDropOfTreesGet(9));
    EXPECT_FALSE(gd()->isRareCharaGet(4));
    // From here on nothing may be written: a setter with a bad index must return before it builds
    // a key.
    store.writes.clear();
    for (int bad : {-1, 10}) {
        gd()->setTotalCollectRareCharaKind(bad);
        gd()->setTotalCollectDropOfTreesKind(bad);
        gd()->setTotalCollectItemKind(bad);
        EXPECT_FALSE(gd()->isRareCharaGet(bad));
        EXPECT_FALSE(gd()->isDropOfTreesGet(bad));
        EXPECT_FALSE(gd()->isItemGet(bad));
    }
    EXPECT_TRUE(store.writes.empty());

    // Rare characters are read from the store at each query.
    store.values["TotalCollectRareCharaKind_5"] = 1;
    EXPECT_TRUE(gd()->isRareCharaGet(5));
}

TEST_F(GameDataTest, EmptyingTheStockForgetsCollectedItemsUntilTheNextLaunch) {
    gd()->setTotalCollectItemKind(4);
    // Amounts add up, 3 + 2 = 5, and the sum is saved at once.
    gd()->addItemNum(4, 3);
    gd()->addItemNum(4, 2);
    EXPECT_EQ(gd()->getItemNum(4), 5);
    EXPECT_EQ(store.values.at("ItemNum_4"), 5);
    EXPECT_TRUE(gd()->getTotalCollectItemKind()[4]);

    // Sets the stock to 0 in the store, but forgets the collected flags in memory only. The saved
    // flag stays 1, which is why the item counts as collected again after the relaunch.
    gd()->initItemNum();
    EXPECT_EQ(store.values.at("ItemNum_4"), 0);
    EXPECT_EQ(gd()->getItemNum(4), 0);
    EXPECT_FALSE(gd()->isItemGet(4));
    EXPECT_EQ(store.values.at("TotalCollectItemKind_4"), 1);

    relaunch();
    EXPECT_TRUE(gd()->isItemGet(4));
    EXPECT_EQ(gd()->getTotalCollectItemKind().size(), 10u);
}

TEST_F(GameDataTest, ProgressFlagsUseTheirOwnKeys) {
    struct Case {
        PROGRESS_ENUM flag;
        const char* key;
    };
    // The keys are written exactly as saved games hold them, spelling included. A changed key
    // would make progress that players have already saved read as not done.
    const Case cases[] = {{PROGRESS_OPENING, "ProgressOpning"},
                          {PROGRESS_GAUGE_UP, "GaugeUp"},
                          {PROGRESS_GAUGE_DOWN, "GaugeDown"},
                          {PROGRESS_SECOND_HOME_6, "ProgressSecondHome_6"},
                          {PROGRESS_COLLECT_DETAIL, "CollectDetail"}};
    for (const Case& c : cases) {
        gd()->setProgress(c.flag, true);
        EXPECT_EQ(store.values.at(c.key), 1) << c.key;
    }
    // Makes the flags come from the store, so a key that is written under one name and read under
    // another fails here.
    relaunch();
    for (const Case& c : cases) EXPECT_TRUE(gd()->getProgress(c.flag)) << c.key;
    EXPECT_FALSE(gd()->getProgress(PROGRESS_RARE));
    EXPECT_FALSE(gd()->getProgress(static_cast<PROGRESS_ENUM>(28)));

    gd()->initProgress();
    // The reset saves 0 under each key instead of removing it, since at() would throw on a missing
    // one.
    for (const Case& c : cases) EXPECT_EQ(store.values.at(c.key), 0) << c.key;
}

TEST_F(GameDataTest, SettingsDefaultOnAndPersist) {
    // Nothing has been saved for these yet, so the first three checks show the defaults.
    EXPECT_TRUE(gd()->isSoundOn());
    EXPECT_TRUE(gd()->isVib());
    EXPECT_EQ(gd()->getPrevStage(), -1);
    // False and 4 differ from the defaults above, so a value lost on the way cannot pass as a
    // saved one.
    gd()->setSound(false);
    gd()->setPrevStage(4);
    gd()->setTrashActiveFlg(true);
    relaunch();
    EXPECT_FALSE(gd()->isSoundOn());
    EXPECT_EQ(gd()->getPrevStage(), 4);
    EXPECT_TRUE(gd()->getTrashActiveFlg());
}

TEST_F(GameDataTest, UnusableRulesStillLoadEverySavedValueAndWriteNothing) {
    gd()->setCurrentCoin(12345);
    gd()->setStrLv(7);
    gd()->setProgress(PROGRESS_OPENING, true);
    gd()->addChallangeTimes(1);
    gd()->setTotalCollectItemKind(2);
    // Everything above was saved under usable rules; only writes made while loading the unusable
    // ones count from here.
    store.writes.clear();

    // The saved values must load even though the rules do not. Level 7, for one, must not fall
    // back to 1 for want of a highest level to hold it to.
    loadTables({"rules_empty", "valid"});
    EXPECT_FALSE(gd()->isRegUsable());
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(gd()->getCurrentCoin(), 12345);
    EXPECT_EQ(gd()->getStrLv(), 7);
    EXPECT_TRUE(gd()->getProgress(PROGRESS_OPENING));
    EXPECT_EQ(gd()->getChallangeTimes(1), 1);
    EXPECT_TRUE(gd()->isItemGet(2));
    // A gain adds to what was saved rather than to a zero that was never loaded.
    gd()->addCurrentCoin(5);
    // 12,345 + 5 = 12,350, saved as 350 and 12. Starting from zero would have saved 5 and 0 and
    // wiped out the player's coins.
    EXPECT_EQ(store.values.at("CurrentCoin_0"), 350);
    EXPECT_EQ(store.values.at("CurrentCoin_a"), 12);
}

// Every saved int is held to its range where it is read, with one log line
// naming the key; the store itself keeps what it held.
TEST_F(GameDataTest, SavedValuesOutOfRangeAreHeldToTheirRangeAndNamed) {
    // Late in the day, so that the wool clock held to 23:00 is not ahead of
    // now (a moment ahead would be saved as now).
    setNow(at(2026, 3, 10, 23, 30));
    // The reader takes the GameData as an argument because it runs after the relaunch. Its result
    // is a long long so that coin amounts fit as well as plain ints.
    struct Case {
        const char* key;
        int32_t saved;
        std::function<long long(GameData&)> read;
        long long expected;
    };
    auto clearStage = [](GameData& d) { return d.getClearStage(); };
    auto prevStage = [](GameData& d) { return d.getPrevStage(); };
    auto strLevel = [](GameData& d) { return d.getStrLv(); };
    auto coins = [](GameData& d) { return d.getCurrentCoin(); };
    // Each case damages one key. Coin groups are held one by one: 5000 in group _a becomes 999 and
    // is worth 999,000, not 5,000,000. Stage indices are held to -1 to 9, levels start at 1, and
    // counts start at 0.
    const Case cases[] = {
        {"ClearStage", INT_MAX, clearStage, 9},
        {"ClearStage", -5, clearStage, -1},
        {"PrevStage", -5, prevStage, -1},
        {"PrevStage", INT_MAX, prevStage, 9},
        {"Str", -5, strLevel, 1},
        {"Str", INT_MAX, strLevel, 200},  // the rules' highest level
        {"Phy", 0, [](GameData& d) { return d.getPhyLv(); }, 1},
        {"CurrentCoin_0", -9, coins, 0},
        {"CurrentCoin_a", 5000, coins, 999'000},
        {"AccumulationCoin_e", INT_MIN, [](GameData& d) { return d.getAccumulationCoin(); }, 0},
        {"FurCount", 1000, [](GameData& d) { return d.loadFurCount(); }, 10},
        {"PresentFlag", 7, [](GameData& d) { return d.isPresent(); }, TEPO_G_STAY},
        {"ChallangeTimes_3", -2, [](GameData& d) { return d.getChallangeTimes(3); }, 0},
        {"ChallangeClearTimes_9", INT_MIN, [](GameData& d) { return d.getChallangeCrearTimes(9); }, 0},
        {"ItemNum_4", -4, [](GameData& d) { return d.getItemNum(4); }, 0},
        {"Hour", 99, [](GameData& d) { return d.getPrevTime().tm_hour; }, 23},
        {"Year", INT_MIN, [](GameData& d) { return d.getPrevTime().tm_year; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
        // The whole store is kept and put back at the end of the round, so damage from one case
        // cannot add log lines to the next.
        const std::map<std::string, int32_t> before = store.values;
        store.values[c.key] = c.saved;
        std::vector<std::string> lines;
        // The sink goes in before the relaunch because a value may be held, and logged, either
        // while loading or at the first read. It refers to the local vector, so it has to be taken
        // out before the round ends; an ASSERT in between would return and leave it in place.
        eng::LogSink previous =
            eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
        relaunch();
        EXPECT_EQ(c.read(*gd()), c.expected);
        c.read(*gd());  // a getter read again says nothing more
        eng::setLogSink(previous);
        // The line has to name both the key and the raw value, so a line about another key, or one
        // giving only the held value, does not count.
        const std::string named = std::string("saved value \"") + c.key + "\" is " + std::to_string(c.saved);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(named) != std::string::npos; }),
                  1);
        // Has to come before the store is put back, or it would compare the restored value.
        EXPECT_EQ(store.values.at(c.key), c.saved) << "nothing is written back on a read";
        store.values = before;
    }
}

// With the counters held, what reads them stays inside the tables: the
// stage of a saved index, the tree's life, the unlocked stages.
TEST_F(GameDataTest, HeldValuesKeepTheirReadersInsideTheTables) {
    // -5 is held to -1. The two INT_MAX values are held to the last stage, 9, and to the highest
    // level, 200.
    store.values["PrevStage"] = -5;
    store.values["ClearStage"] = INT_MAX;
    store.values["Str"] = INT_MAX;
    relaunch();
    EXPECT_EQ(StageData::get(gd()->getPrevStage()), StageData::get(-1)) << "no stage started";
    EXPECT_TRUE(gd()->isStageChallenge(9));
    EXPECT_FALSE(gd()->isStageChallenge(10));
    EXPECT_FALSE(gd()->isNewStageAppear());
    // Level 200 is 199 steps above level 1, so the parameter is 10 + 398 = 408.
    EXPECT_EQ(gd()->getStrParam(), 10 + 199 * 2);
    // The stage has to be set before the challenge instance is made, and an existing instance has
    // to go first, so that the new one takes its tree life from stage 9.
    PlayData::getInstance()->setiNowStageNum(gd()->getClearStage());
    TemporaryChallengeData::destructInstance();
    EXPECT_EQ(TemporaryChallengeData::getInstance()->getTreeLife(), StageData::get(9)->Durable);
}

// A count that a run adds to stops at the top instead of wrapping.
TEST_F(GameDataTest, CountsSaturateAtTheTop) {
    // The values go straight into the store, as reaching them by counting is not practical, and
    // the relaunch then loads them.
    store.values["ChallangeTimes_0"] = INT_MAX;
    store.values["ChallangeClearTimes_0"] = INT_MAX;
    store.values["ItemNum_2"] = INT_MAX - 1;
    store.values["ClearFailed"] = INT_MAX;
    relaunch();
    gd()->addChallangeTimes(0);
    gd()->addChallangeCrearTimes(0);
    // Only 1 of these 5 fits below INT_MAX; a plain sum would overflow the int.
    gd()->addItemNum(2, 5);
    gd()->addClearFiledCount(1);
    EXPECT_EQ(store.values.at("ChallangeTimes_0"), INT_MAX);
    EXPECT_EQ(store.values.at("ChallangeClearTimes_0"), INT_MAX);
    EXPECT_EQ(store.values.at("ItemNum_2"), INT_MAX);
    EXPECT_EQ(store.values.at("ClearFailed"), INT_MAX);
    // A wrapped failure count would be negative and lose the present; at the top it stays.
    EXPECT_EQ(gd()->isPresent(), TEPO_G_STAY);
}

TEST_F(GameDataTest, SheepSheetsOfTheTimeOfDayAreLoadedAndReleased) {
    std::vector<std::string> calls;
    // The hooks stand in for the sprite caches and record each call in order, so no real texture
    // is needed.
    GameData::setSpriteSheetHooks({
        [&](const std::string& plist, const std::string& png) { calls.push_back("add " + plist + " " + png); },
        [&](const std::string& plist) { calls.push_back("remove " + plist); },
        [&](const std::string& frame) { calls.push_back("frame " + frame); },
    });
    gd()->loadSheepTexture(DAY_TYPE_NIGHT);
    EXPECT_EQ(gd()->getSheepTextureSuffix(), "n");
    gd()->removeSheepTexture();
    gd()->removeSheepTexture();  // nothing is loaded any more
    // The hooks are static and hold references to the local list, so they must be emptied before
    // the test returns.
    GameData::setSpriteSheetHooks({});
    // Each of the four sheets is released as a pair, first its plist and then the frame named
    // after its image. The exact comparison also proves that the second removal made no calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"add sheepn0.plist sheepn0.png", "add sheepn1.plist sheepn1.png",
                                               "add sheepn2.plist sheepn2.png", "add sheepn3.plist sheepn3.png",
                                               "remove sheepn0.plist", "frame sheepn0.png", "remove sheepn1.plist",
                                               "frame sheepn1.png", "remove sheepn2.plist", "frame sheepn2.png",
                                               "remove sheepn3.plist", "frame sheepn3.png"}));
    EXPECT_EQ(gd()->getSheepTextureSuffix(), "");
}
