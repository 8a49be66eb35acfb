// Time of day, elapsed time on the wool clock, wool growth and the wool count.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "DataTest.h"
#include "data/GameData.h"
#include "data/GameDataCalculations.h"

using Calc = GameDataCalculations;

// Zones as POSIX rules, so that no zone database is needed.
constexpr const char* kTokyo = "JST-9";
constexpr const char* kDelhi = "IST-5:30";
constexpr const char* kLondon = "GMT0BST,M3.5.0/1,M10.5.0";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

class WoolTest : public DataTest {
protected:
    void TearDown() override {
        inZone("UTC");
        DataTest::TearDown();
    }
    GameData* gd() { return GameData::getInstance(); }
    static void inZone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }
};

TEST_F(WoolTest, HoursGiveTheTimeOfDay) {
    struct Case {
        int hour;
        DAY_TYPE day;
    };
    const Case cases[] = {{4, DAY_TYPE_MORNING},    {10, DAY_TYPE_MORNING}, {11, DAY_TYPE_AFTERNOON},
                          {17, DAY_TYPE_AFTERNOON}, {18, DAY_TYPE_NIGHT},   {23, DAY_TYPE_NIGHT},
                          {0, DAY_TYPE_NIGHT},      {3, DAY_TYPE_NIGHT}};
    for (Case c : cases) {
        setNow(at(2026, 6, 1, c.hour, 30));
        EXPECT_EQ(gd()->getDayType(), c.day) << c.hour;
    }
}

TEST_F(WoolTest, ElapsedTimeCountsWholeUnitsAcrossDaysAndYears) {
    struct Case {
        std::tm from;
        std::time_t to;
        int hours;
    };
    const Case cases[] = {
        {tmAt(2026, 5, 4, 10, 30), at(2026, 5, 4, 13, 15), 2},
        {tmAt(2026, 5, 4, 22, 0), at(2026, 5, 5, 1, 0), 3},
        {tmAt(2026, 5, 4, 10, 0), at(2026, 5, 5, 10, 0), 24},
        {tmAt(2026, 5, 4, 23, 30), at(2026, 5, 5, 0, 10), 0},
        {tmAt(2026, 12, 31, 22, 0), at(2027, 1, 1, 4, 0), 6},
        {tmAt(2028, 2, 28, 12, 0), at(2028, 3, 1, 12, 0), 48},  // a leap day between
        {tmAt(2026, 5, 5, 10, 0), at(2026, 5, 4, 10, 0), 0},    // the clock went back
    };
    for (const Case& c : cases) {
        setNow(c.to);
        EXPECT_EQ(Calc::getDiffHour(c.from), c.hours) << c.from.tm_yday << " " << c.from.tm_hour;
    }
    setNow(at(2026, 5, 4, 13, 15, 5));
    EXPECT_EQ(Calc::getDiffMin(tmAt(2026, 5, 4, 10, 30)), 165);
    EXPECT_EQ(Calc::getDiffSec10(tmAt(2026, 5, 4, 13, 14, 0)), 6);
    EXPECT_EQ(Calc::getDiffMin(tmAt(2026, 5, 4, 14, 0)), 0);
}

// The clock is saved in one zone and read in another (or across a change of
// summer time): the hours counted are those that really passed, and the time
// of day is that of the local hour where it is read. Moments are given in UTC.
TEST_F(WoolTest, TheClockCountsTheHoursThatReallyPassedInAnyZone) {
    struct Case {
        const char* what;
        const char* savedIn;
        std::time_t saved;
        const char* readIn;
        std::time_t read;
        int hours;
        DAY_TYPE day;
    };
    const Case cases[] = {
        {"Tokyo 10:00 to London 02:00", kTokyo, at(2027, 1, 10, 1, 0), kLondon, at(2027, 1, 10, 2, 0), 1,
         DAY_TYPE_NIGHT},
        {"London 10:00 to Tokyo 20:00", kLondon, at(2027, 1, 10, 10, 0), kTokyo, at(2027, 1, 10, 11, 0), 1,
         DAY_TYPE_NIGHT},
        {"Tokyo 09:00 to New York 00:00", kTokyo, at(2027, 1, 10, 0, 0), kNewYork, at(2027, 1, 10, 5, 0), 5,
         DAY_TYPE_NIGHT},
        {"Delhi 12:00 to London 08:00", kDelhi, at(2027, 1, 10, 6, 30), kLondon, at(2027, 1, 10, 8, 0), 1,
         DAY_TYPE_MORNING},
        {"New York 00:30 to 03:30 as summer time starts", kNewYork, at(2027, 3, 14, 5, 30), kNewYork,
         at(2027, 3, 14, 7, 30), 2, DAY_TYPE_NIGHT},
        {"New York 00:30 to 02:30 as summer time ends", kNewYork, at(2027, 11, 7, 4, 30), kNewYork,
         at(2027, 11, 7, 7, 30), 3, DAY_TYPE_NIGHT},
        {"New York 01:30 summer time to 01:50 winter time", kNewYork, at(2027, 11, 7, 5, 30), kNewYork,
         at(2027, 11, 7, 6, 50), 1, DAY_TYPE_NIGHT},
        {"London 00:30 to 02:30 as summer time starts", kLondon, at(2027, 3, 28, 0, 30), kLondon,
         at(2027, 3, 28, 1, 30), 1, DAY_TYPE_NIGHT},
        {"London 00:30 to 03:30 as summer time ends", kLondon, at(2027, 10, 30, 23, 30), kLondon,
         at(2027, 10, 31, 3, 30), 4, DAY_TYPE_NIGHT},
        {"London 00:30 on 1 January to New York 20:30 on 31 December", kLondon, at(2027, 1, 1, 0, 30), kNewYork,
         at(2027, 1, 1, 1, 30), 1, DAY_TYPE_NIGHT},
        {"New York 20:00 on 31 December to Tokyo 11:00 on 1 January", kNewYork, at(2027, 1, 1, 1, 0), kTokyo,
         at(2027, 1, 1, 2, 0), 1, DAY_TYPE_AFTERNOON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inZone(c.savedIn);
        setNow(c.saved);
        gd()->setPrevTime();
        inZone(c.readIn);
        setNow(c.read);
        relaunch();
        EXPECT_EQ(Calc::getDiffHour(gd()->getPrevTime()), c.hours);
        EXPECT_EQ(gd()->getDayType(), c.day);
    }
}

// A save from before the offset was kept has the local fields alone. They are
// read as in the current zone, as they always were, and the next shearing
// saves the offset beside them.
TEST_F(WoolTest, AnOldSaveWithoutTheOffsetGrowsItsWoolAsBefore) {
    inZone(kTokyo);
    for (auto [key, value] : {std::pair{"Year", 127}, {"Day", 9}, {"Hour", 10}, {"Minute", 0}, {"Second", 0}})
        store.values[key] = value;
    store.values.erase("UtcOffset");  // the first launch of the set-up wrote it
    store.values["FurCount"] = 0;
    setNow(at(2027, 1, 10, 4, 0));  // 13:00 in Tokyo
    relaunch();
    EXPECT_EQ(gd()->getFurCountFromCalc(), 6) << "three hours";
    EXPECT_FALSE(store.contains("UtcOffset")) << "reading writes nothing";

    gd()->setPrevTime();
    EXPECT_EQ(store.values.at("Hour"), 13) << "the fields stay local";
    EXPECT_EQ(store.values.at("UtcOffset"), 9 * 3600);
}

// A clock that once ran ahead saved a moment later than now. That moment
// counts as now: no wool for the gap, it is saved as now, and the wool grows
// again from there in every later launch.
TEST_F(WoolTest, AMomentSavedAheadOfNowCountsAsNowAndGrowthGoesOn) {
    const std::time_t putRight = at(2027, 1, 4, 20, 0);
    struct Case {
        const char* what;
        std::time_t saved;
        bool oldSave;  // without the offset
    };
    const Case cases[] = {
        {"in 2100", at(2100, 1, 1, 12, 0), false},
        {"an hour ahead", putRight + 3600, false},
        {"a second ahead", putRight + 1, false},
        {"at the end of the year", at(2027, 12, 31, 23, 59), false},
        {"in 2100, in an old save", at(2100, 1, 1, 12, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setNow(c.saved);
        gd()->setPrevTime();
        gd()->setFur(0);
        if (c.oldSave) store.values.erase("UtcOffset");
        setNow(putRight);
        relaunch();
        EXPECT_EQ(gd()->getFurCountFromCalc(), 0);
        EXPECT_EQ(store.values.at("Year"), 127);
        EXPECT_EQ(store.values.at("Day"), 3);
        EXPECT_EQ(store.values.at("Hour"), 20);
        EXPECT_EQ(store.values.at("Second"), 0);
        EXPECT_EQ(store.values.at("UtcOffset"), 0);

        setNow(putRight + 3600);
        relaunch();
        EXPECT_EQ(gd()->getFurCountFromCalc(), 3) << "an hour later";
        setNow(putRight + 7 * 24 * 3600);
        relaunch();
        EXPECT_EQ(gd()->getFurCountFromCalc(), 10) << "a week later";
    }
}

TEST_F(WoolTest, WoolGrowsByStageSteps) {
    struct Case {
        int count, hours, grown;
    };
    const Case cases[] = {{0, 0, 0},  {0, 1, 3},   {0, 2, 3},        {0, 3, 6}, {0, 6, 10}, {2, 1, 2},
                          {2, 2, 5},  {5, 5, 5},   {5, 6, 9},        {8, 8, 8}, {8, 9, 10}, {10, 100, 10},
                          {-5, 1, 3}, {50, 0, 10}, {0, INT_MAX, 10}, {3, -4, 3}};
    for (Case c : cases) EXPECT_EQ(Calc::growFur(c.hours, c.count), c.grown) << c.count << " after " << c.hours;
}

TEST_F(WoolTest, StagesLimitsAndCoins) {
    struct Stage {
        int count;
        ADD_FUR stage;
        int step, limit;
    };
    for (Stage s : {Stage{0, ADD_FUR_NONE, 1, 0}, Stage{1, ADD_FUR_SMALL, 2, 3}, Stage{3, ADD_FUR_SMALL, 2, 3},
                    Stage{4, ADD_FUR_MEDIUM, 3, 6}, Stage{6, ADD_FUR_MEDIUM, 3, 6}, Stage{7, ADD_FUR_LARGE, 3, 10},
                    Stage{-2, ADD_FUR_NONE, 1, 0}}) {
        EXPECT_EQ(Calc::getFurState(s.count), s.stage) << s.count;
        EXPECT_EQ(Calc::getFurUpdateTime(s.stage), s.step) << s.count;
        EXPECT_EQ(Calc::getFurLimit(s.stage), s.limit) << s.count;
    }
    struct Coins {
        long long amount, coins;
    };
    for (Coins c : {Coins{0, 0}, Coins{5, 1}, Coins{10, 2}, Coins{100, 20}, Coins{3000, 600}}) {
        EXPECT_EQ(Calc::getConvertCoin(ADD_FUR_LARGE, c.amount), c.coins) << c.amount;
    }
}

TEST_F(WoolTest, TheStoreGrowsWoolFromTheClockWithoutGrowingItTwice) {
    gd()->setFur(0);
    gd()->setPrevTime(tmAt(2026, 3, 10, 9, 0));
    EXPECT_EQ(gd()->getFurCountFromCalc(), 6);  // three hours
    EXPECT_EQ(gd()->getFurCountFromCalc(), 6);
    EXPECT_EQ(store.values.at("FurCount"), 0);  // growth is not saved

    // Shearing restarts the clock and cuts one tuft.
    gd()->setPrevTime();
    EXPECT_EQ(store.values.at("Hour"), 12);
    EXPECT_TRUE(gd()->subFurCount(1));
    EXPECT_EQ(store.values.at("FurCount"), 5);
    EXPECT_EQ(gd()->getFurCountFromCalc(), 5);
}

TEST_F(WoolTest, AddingAndCuttingWoolKeepsItInBounds) {
    gd()->setFur(0);
    EXPECT_FALSE(gd()->subFurCount(1));
    EXPECT_EQ(store.values.at("FurCount"), 0);
    EXPECT_TRUE(gd()->addFurCount(ADD_FUR_SMALL, 3));
    EXPECT_EQ(store.values.at("FurCount"), 3);
    gd()->setFur(9);
    EXPECT_FALSE(gd()->addFurCount(ADD_FUR_LARGE, 3));
    EXPECT_EQ(store.values.at("FurCount"), 10);
}

TEST_F(WoolTest, TheClockIsRebuiltFromItsFiveKeys) {
    gd()->setPrevTime(tmAt(2025, 12, 31, 22, 15, 40));
    relaunch();
    std::tm t = gd()->getPrevTime();
    EXPECT_EQ(t.tm_year, 125);
    EXPECT_EQ(t.tm_yday, 364);
    EXPECT_EQ(t.tm_hour, 22);
    EXPECT_EQ(t.tm_min, 15);
    EXPECT_EQ(t.tm_sec, 40);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 0);
}
