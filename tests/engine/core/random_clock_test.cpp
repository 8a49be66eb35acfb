/*
 * Checks that the random sources and the clock can be seeded or replaced and then put back. Both
 * are static state shared by the whole process, so each test restores the default sources before
 * it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace eng {
namespace {

TEST(Random, SeedingRepeatsBothSourcesAndTheSeamsReplaceThem) {
    Random::seed(42);
    std::vector<uint32_t> first;
    std::vector<int> firstC;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Random::uniform32());
        firstC.push_back(Random::crand());
    }
    Random::seed(42);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Random::uniform32(), first[static_cast<size_t>(i)]);
        const int c = Random::crand();
        EXPECT_EQ(c, firstC[static_cast<size_t>(i)]);
        EXPECT_GE(c, 0);
    }
    // The two sources are independent: drawing decoration does not shift outcomes.
    Random::seed(7);
    // The comma operator runs left to right, so this keeps the second number after seeding. The
    // run below must reach the same number despite ten crand() draws in between.
    const uint32_t alone = (Random::uniform32(), Random::uniform32());
    Random::seed(7);
    Random::uniform32();
    for (int i = 0; i < 10; ++i) Random::crand();
    EXPECT_EQ(Random::uniform32(), alone);

    Random::setUniformSource([] { return 5u; });
    // The largest possible draw is the edge case for crand01(), whose range must stay below 1.
    Random::setCRandSource([] { return Random::kCRandMax; });
    EXPECT_EQ(Random::uniform32(), 5u);
    EXPECT_LT(Random::crand01(), 1.0f);
    // An empty function brings back the built-in source, which then follows the seed again.
    Random::setUniformSource({});
    Random::setCRandSource({});
    Random::seed(42);
    EXPECT_EQ(Random::uniform32(), first[0]);
}

TEST(Clock, SourceSeamAndLocalTimeRoundTrip) {
    const LocalTime noon{2026, 3, 31, 12, 30, 15};
    const std::time_t t = Clock::fromLocal(noon);
    // Freezes the clock at t, so localNow() has to give back the fields that fromLocal() was
    // given.
    Clock::setSource([t] { return t; });
    const LocalTime back = Clock::localNow();
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 31);
    EXPECT_EQ(back.hour, 12);
    EXPECT_EQ(back.minute, 30);
    EXPECT_EQ(back.second, 15);
    // Out-of-range fields normalise: 31 March + 1 day is 1 April.
    LocalTime overflow = noon;
    overflow.day = 32;
    EXPECT_EQ(Clock::toLocal(Clock::fromLocal(overflow)).month, 4);
    Clock::setSource({});
    EXPECT_NE(Clock::now(), t);
}

}  // namespace
}  // namespace eng
