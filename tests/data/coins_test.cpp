// Coins: the six saved groups, the cap, the lifetime total with its score
// upload, level-up costs and the present.
#include <gtest/gtest.h>

#include <climits>

#include "DataTest.h"
#include "data/GameData.h"

namespace {
// The largest amount the six groups can hold: 999 in each, or 999,999,999,999,999,999.
constexpr long long kCap = GameData::kCoinCap;
// Key suffixes from the lowest three digits to the highest, so position n is worth 1000 to the
// power n. The expected vectors below rely on this order.
const char* const kGroups[] = {"_0", "_a", "_b", "_c", "_d", "_e"};
}  // namespace

// Reads coin amounts back in two ways: through GameData, and as the raw group values in the store,
// so a fault in splitting an amount cannot be hidden by the same fault in joining it.
class CoinsTest : public DataTest {
protected:
    GameData* gd() { return GameData::getInstance(); }
    // Uses at(), so a group that was never written throws and fails the test instead of passing as
    // 0.
    std::vector<int> groups(const std::string& prefix) {
        std::vector<int> out;
        for (const char* g : kGroups) out.push_back(store.values.at(prefix + g));
        return out;
    }
    // Keeps only the SendScore calls, in the order they were made, so other host calls do not
    // disturb the counts.
    std::vector<HostCall> scores() {
        std::vector<HostCall> out;
        for (auto& c : host.calls()) {
            if (c.method == "SendScore") out.push_back(c);
        }
        return out;
    }
};

TEST_F(CoinsTest, CountsAreSavedAsSixGroupsOfThreeDigitsAndComeBack) {
    struct Case {
        long long coins;
        std::vector<int> groups;
    };
    // 1,234,567 splits into 567, 234 and 1. Ten to the power 15 is the first amount to reach the
    // sixth group, and the cap fills all of them.
    const Case cases[] = {{0, {0, 0, 0, 0, 0, 0}},
                          {1'234'567, {567, 234, 1, 0, 0, 0}},
                          {1'000'000'000'000'000, {0, 0, 0, 0, 0, 1}},
                          {kCap, {999, 999, 999, 999, 999, 999}}};
    for (const Case& c : cases) {
        gd()->setCurrentCoin(c.coins);
        gd()->setAccumulationCoin(c.coins);
        gd()->setPresentCoin(c.coins);
        EXPECT_EQ(groups("CurrentCoin"), c.groups) << c.coins;
        EXPECT_EQ(groups("AccumulationCoin"), c.groups) << c.coins;
        EXPECT_EQ(groups("PresentCoin"), c.groups) << c.coins;
        // The present is left out of the checks after this: its getter returns a raised amount,
        // not the saved one.
        relaunch();
        EXPECT_EQ(gd()->getCurrentCoin(), c.coins);
        EXPECT_EQ(gd()->getAccumulationCoin(), c.coins);
    }
}

TEST_F(CoinsTest, GainsStopAtTheCapAndStillCountInTheLifetimeTotal) {
    gd()->setCurrentCoin(kCap - 9);
    gd()->setAccumulationCoin(5'000'000'000);
    // Only 9 of the 20 coins fit, hence false, yet the lifetime total takes all 20 and is what
    // gets uploaded.
    EXPECT_FALSE(gd()->addCurrentCoin(20));
    EXPECT_EQ(gd()->getCurrentCoin(), kCap);
    EXPECT_EQ(gd()->getAccumulationCoin(), 5'000'000'020);
    ASSERT_EQ(scores().size(), 1u);
    EXPECT_EQ(scores()[0].args, (std::vector<HostCall::Arg>{std::int64_t{5'000'000'020}}));

    gd()->setCurrentCoin(100);
    EXPECT_TRUE(gd()->addCurrentCoin(50));
    EXPECT_EQ(gd()->getCurrentCoin(), 150);

    // Sums that would overflow 64 bits saturate too.
    EXPECT_FALSE(gd()->addCurrentCoin(LLONG_MAX));
    EXPECT_EQ(gd()->getCurrentCoin(), kCap);
    EXPECT_EQ(gd()->getAccumulationCoin(), kCap);
    EXPECT_FALSE(gd()->addAccumulationCoin(LLONG_MAX));
    EXPECT_EQ(groups("AccumulationCoin"), (std::vector<int>{999, 999, 999, 999, 999, 999}));
}

TEST_F(CoinsTest, SpendingNeedsTheCoinsAndUploadsNothing) {
    gd()->setCurrentCoin(100);
    // Drops the calls made so far, so the last check speaks for the spending alone.
    host.clear();
    // One coin too many is refused and takes nothing; the exact balance may be spent down to 0.
    EXPECT_FALSE(gd()->subCurrentCoin(101));
    EXPECT_EQ(gd()->getCurrentCoin(), 100);
    EXPECT_TRUE(gd()->subCurrentCoin(100));
    EXPECT_EQ(gd()->getCurrentCoin(), 0);
    EXPECT_EQ(store.values.at("CurrentCoin_0"), 0);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(CoinsTest, CostGrowsByATenthPerLevelUpToTheCap) {
    struct Case {
        int level, base;
        long long cost;
    };
    // Level 1 and anything below cost the base. Level 4 is 100 × 1.1³ = 133.1, cut to 133. INT_MIN
    // guards the step from level to exponent, the huge levels guard the growth, and the last case
    // gives a cost too large for a 32-bit int.
    const Case cases[] = {{1, 100, 100},       {0, 100, 100},        {2, 100, 110},
                          {3, 100, 121},       {4, 100, 133},        {INT_MIN, 100, 100},
                          {100000, 100, kCap}, {INT_MAX, 100, kCap}, {200, 20, 3'452'823'208}};
    for (const Case& c : cases) EXPECT_EQ(gd()->getCost(c.level, c.base), c.cost) << c.level << " " << c.base;
}

TEST_F(CoinsTest, PresentIsWorthAtLeastThreeTimesTheNextLevelUps) {
    // Costs 100, 200 and 300 at level 1: the floor is 1,800.
    gd()->setPresentCoin(1000);
    EXPECT_EQ(gd()->getPresentCoin(), 1800);
    gd()->setPresentCoin(2000);
    EXPECT_EQ(gd()->getPresentCoin(), 3000);  // 2,000 × 1.5
    gd()->setStrLv(2);
    gd()->setPresentCoin(0);
    EXPECT_EQ(gd()->getPresentCoin(), 1830);  // (110 + 200 + 300) × 3
}

TEST_F(CoinsTest, PresentCoinsStopAtWhatSixGroupsHold) {
    gd()->addPresentCoin(kCap);
    // The saved sum must stop at the cap here, because a seventh group does not exist to carry
    // into.
    gd()->addPresentCoin(kCap);
    EXPECT_EQ(groups("PresentCoin"), (std::vector<int>{999, 999, 999, 999, 999, 999}));
    EXPECT_EQ(gd()->getPresentCoin(), kCap);  // × 1.5, held at the cap
    relaunch();
    EXPECT_EQ(gd()->getPresentCoin(), kCap);
}

TEST_F(CoinsTest, EveryThirdFailureBringsAPresentAndAClearDropsIt) {
    // The present appears with the third failure and is still there, in its next state, after the
    // fourth.
    const int expected[] = {TEPO_G_NONE, TEPO_G_NONE, TEPO_G_WALK, TEPO_G_STAY};
    for (int state : expected) {
        gd()->addPresentCoin(100);
        gd()->addClearFiledCount(1);
        EXPECT_EQ(gd()->isPresent(), state);
        EXPECT_EQ(store.values.at("PresentFlag"), state);
    }
    gd()->initPresent();
    EXPECT_EQ(store.values.at("ClearFailed"), 0);
    EXPECT_EQ(gd()->isPresent(), TEPO_G_NONE);
    EXPECT_EQ(store.values.at("PresentCoin_0"), 0);
    // The count starts again from 0, so one failure after the reset is not enough.
    gd()->addClearFiledCount(1);
    EXPECT_EQ(gd()->isPresent(), TEPO_G_NONE);

    // With these rules the present is there right after a reset, with no further failure added.
    loadTables({"rules_bonus0", "valid"});
    gd()->initPresent();
    EXPECT_EQ(gd()->isPresent(), TEPO_G_WALK);
}
