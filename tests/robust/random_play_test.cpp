// Random play from saves at several points of the game: taps anywhere and on
// what the screen shows, long presses, drags, two fingers, cancels, host
// reports in any order and jumps of the clock. After every stretch ordinary
// taps must bring the player home. Built with the address and undefined
// behaviour checkers, a crash, a bad access or a leak fails the run as well.
//
// TEPO_ROBUST_FRAMES sets the frames of random play in all (a short run by
// default); TEPO_ROBUST_SEED the first seed; TEPO_ROBUST_SAVE runs one save
// point alone and TEPO_ROBUST_SHOT names a picture of the screen where the
// way home was lost.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "RobustGame.h"

namespace {

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    return *end ? fallback : v;
}

}  // namespace

TEST(RandomPlay, FromEverySaveEveryStretchEndsWithAWayHome) {
    const auto& points = robust::savePoints();
    const long total = envNumber("TEPO_ROBUST_FRAMES", 2400 * static_cast<long>(points.size()));
    const long firstSeed = envNumber("TEPO_ROBUST_SEED", 1);
    const long stretchFrames = total >= 100'000 ? 5000 : 600;
    const long perSave = total / static_cast<long>(points.size());

    const auto started = std::chrono::steady_clock::now();
    long played = 0, stretches = 0, saves = 0;
    std::map<std::string, long> visited;
    const long only = envNumber("TEPO_ROBUST_SAVE", -1);  // one save point alone, to look into a failure
    for (size_t i = 0; i < points.size(); ++i) {
        if (only >= 0 && static_cast<long>(i) != only) continue;
        const auto& point = points[i];
        ++saves;
        const uint64_t seed = static_cast<uint64_t>(firstSeed) + i;
        robust::Game game(robust::scratch("random-play-" + std::to_string(i)), seed, point.values);
        ASSERT_TRUE(game.ok()) << point.label << ": " << game.error();
        std::mt19937 rng(static_cast<uint32_t>(seed));
        for (long ran = 0; ran < perSave; ++stretches) {
            const long frames = game.randomStretch(rng, stretchFrames);
            ran += frames;
            played += frames;
            std::string trace;
            const bool home = game.goHome(40, trace);
            if (!home && std::getenv("TEPO_ROBUST_SHOT"))
                game.command(std::string("shot ") + std::getenv("TEPO_ROBUST_SHOT"));
            ASSERT_TRUE(home) << point.label << ", seed " << seed << ", after " << ran << " frames: no way home; "
                              << trace;
        }
        for (const auto& [name, moves] : game.scenesVisited()) visited[name] += moves;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("random play: %ld frames in %ld stretches from %ld saves, %.1f s\n", played, stretches, saves, seconds);
    for (const auto& [name, moves] : visited) std::printf("  %s: %ld moves\n", name.c_str(), moves);
}
