// The whole game from an empty save to the true ending, played by touches
// alone and restarted now and then on the same save. It fails on any missing
// picture, glyph or sound and on any screen that an ordinary player cannot
// leave. The pacing figures are those the tables are tuned for: the first
// stage falls within three runs, every later one takes two to twelve, and
// the ending comes after 35 to 80 runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Player.h"
#include "data/GameData.h"
#include "engine/render/support/GLContext.h"
#include "support/KeepVideoLoaded.h"

namespace {

namespace fs = std::filesystem;

void checkPacing(const play::Figures& f) {
    EXPECT_TRUE(f.endingSeen);
    EXPECT_TRUE(f.completionSeen);
    EXPECT_TRUE(f.trueEndingSeen);
    EXPECT_GE(f.runsToClear[0], 1);
    EXPECT_LE(f.runsToClear[0], 3);
    for (int stage = 1; stage < 10; ++stage) {
        EXPECT_GE(f.runsToClear[stage], 2) << "stage " << stage + 1;
        EXPECT_LE(f.runsToClear[stage], 12) << "stage " << stage + 1;
    }
    EXPECT_GE(f.runsToEnding, 35);
    EXPECT_LE(f.runsToEnding, 80);
    // Every part of the game came up along the way.
    EXPECT_GT(f.holdOns, 0);
    EXPECT_GT(f.falls, 0);
    EXPECT_GT(f.failures, 0);
    EXPECT_GT(f.presents, 0);
    EXPECT_GT(f.shearings, 0);
    EXPECT_GT(f.levelUps, 0);
    EXPECT_GT(f.itemsTaken, 0);
    EXPECT_GT(f.restarts, 0);
}

// Every tutorial and story step was passed, but the final attack's: that
// attack comes only with a video, which this player never watches. (Some
// guides wait for a turn of play that not every player meets, such as a fall
// into the hole that leaves stamina for another charge.)
void checkTutorials() {
    auto* data = GameData::getInstance();
    for (int step = PROGRESS_OPENING; step <= PROGRESS_COLLECT_DETAIL; ++step) {
        const auto p = static_cast<PROGRESS_ENUM>(step);
        if (p == PROGRESS_FAIRAM) continue;
        EXPECT_TRUE(data->getProgress(p)) << GameData::progressKey(p);
    }
}

play::Figures playSeed(uint64_t seed) {
    tepo_test::keepVideoLoaded();
    const fs::path save = eng::test::scratchFolder("play-" + std::to_string(seed));
    fs::remove_all(save);
    fs::create_directories(save);
    play::Player player(save.string(), TEPO_TEST_ASSETS, seed);
    const bool done = player.playThrough(400);
    std::printf("%s\n", player.summary().c_str());
    EXPECT_TRUE(done) << player.error() << "\n" << player.summary();
    return player.figures();
}

}  // namespace

TEST(PlayThrough, AnOrdinaryPlayerReachesTheTrueEndingAtTheIntendedPace) {
    checkPacing(playSeed(1));
    checkTutorials();
}

// The tuning run over more players: TEPO_PLAY_SEEDS=FIRST-LAST (default 1-8),
// run with --gtest_also_run_disabled_tests.
TEST(PlayThrough, DISABLED_PaceOverManySeeds) {
    int first = 1, last = 8;
    if (const char* range = std::getenv("TEPO_PLAY_SEEDS")) std::sscanf(range, "%d-%d", &first, &last);
    for (int seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        checkPacing(playSeed(static_cast<uint64_t>(seed)));
    }
}
