// Checks every music and effect file the game plays, as built into the build's assets: there, long or short
// as its moment needs, at the common loudness, unclipped, and looping without a gap or click where it loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "Levels.h"
#include "sound/support/Decoded.h"

namespace fs = std::filesystem;
using soundbake::Pcm;

namespace {

enum class Kind { music, effect };

struct Expected {
    const char* file;  // under the assets folder
    Kind kind;
    bool loops;
    double minSeconds;
    double maxSeconds;
};

constexpr double kShortest = 0.1;
constexpr double kLongestEffect = 3.5;
constexpr double kShortestTune = 40.0;
constexpr double kLongestTune = 180.0;

std::ostream& operator<<(std::ostream& os, const Expected& e) { return os << e.file; }

Expected tune(const char* file) { return {file, Kind::music, true, kShortestTune, kLongestTune}; }
Expected effect(const char* file) { return {file, Kind::effect, false, kShortest, kLongestEffect}; }

const Expected kFiles[] = {
    tune("bgm/opening.mp3"),
    tune("bgm/menu.mp3"),
    tune("bgm/result.mp3"),
    tune("bgm/ending.mp3"),
    tune("bgm/stage01-04.mp3"),
    tune("bgm/stage05-08.mp3"),
    tune("bgm/stage09.mp3"),
    tune("bgm/stage10.mp3"),
    effect("se/button.mp3"),
    effect("se/cancel.mp3"),
    effect("se/coin_change.mp3"),
    effect("se/coin_count_up.mp3"),
    effect("se/get_item.mp3"),
    effect("se/new_item.mp3"),
    effect("se/falling_item.mp3"),
    effect("se/fall_item.mp3"),
    // The charge sound runs while the gauge fills, about three seconds.
    {"se/stock_power_gage.mp3", Kind::effect, false, 2.7, 3.3},
    effect("se/max_power_gage.mp3"),
    effect("se/shake_the_tail.mp3"),
    effect("se/dash.mp3"),
    effect("se/strike_tree.mp3"),
    effect("se/swaying_tree.mp3"),
    effect("se/skipping.mp3"),
    // The slide on the slope loops until the sheep lets go or falls.
    {"se/hold_on.mp3", Kind::effect, true, 1.0, kLongestEffect},
    effect("se/fall_hole.mp3"),
    effect("se/choi_jamp.mp3"),
    effect("se/mowed_wool.mp3"),
    effect("se/vo_start_challenge.mp3"),
    effect("se/vo_go_to_challenge.mp3"),
    effect("se/vo_cut_in.mp3"),
    effect("se/vo_holl_in_one.mp3"),
    effect("se/vo_eating.mp3"),
    effect("se/vo_eat_end.mp3"),
};

// Decoding may ripple a little above the level the baker set before encoding.
constexpr double kLoudnessTolerance = 1.0;
constexpr double kPeakLimitDb = -1.0;
constexpr double kSilentDb = -45.0;

double sampleAt(const Pcm& p, std::size_t frame, int channel) { return p.samples[frame * p.channels + channel]; }

// The largest step between neighbouring frames in [first, first + count).
double largestStep(const Pcm& p, std::size_t first, std::size_t count) {
    double step = 0.0;
    for (std::size_t f = first; f + 1 < first + count; ++f) {
        for (int c = 0; c < p.channels; ++c)
            step = std::max(step, std::fabs(sampleAt(p, f + 1, c) - sampleAt(p, f, c)));
    }
    return step;
}

class BuiltSound : public ::testing::TestWithParam<Expected> {
protected:
    void SetUp() override {
        // CTest names the built assets; run by hand, the test looks in the build it belongs to.
        const char* assets = std::getenv("TEPO_ASSETS");
        const fs::path file = fs::path(assets && *assets ? assets : TEPO_BUILT_ASSETS) / GetParam().file;
        ASSERT_TRUE(fs::is_regular_file(file)) << file << " was not built";
        std::string error;
        ASSERT_TRUE(soundtest::decodeMp3(file, pcm, error)) << error;
        ASSERT_EQ(pcm.rate, soundbake::kSampleRate);
    }
    Pcm pcm;
};

TEST_P(BuiltSound, LastsAsLongAsItsMoment) {
    EXPECT_GE(pcm.seconds(), GetParam().minSeconds);
    EXPECT_LE(pcm.seconds(), GetParam().maxSeconds);
}

TEST_P(BuiltSound, SitsAtTheCommonLoudnessWithoutClipping) {
    const double loudness = soundbake::gatedLoudnessDb(pcm);
    if (GetParam().kind == Kind::music) {
        EXPECT_NEAR(loudness, soundbake::kMusicLoudnessDb, kLoudnessTolerance);
    } else {
        EXPECT_GE(loudness, soundbake::kEffectLoudnessDb - soundbake::kMaxEffectTrimDb - kLoudnessTolerance);
        EXPECT_LE(loudness, soundbake::kEffectLoudnessDb + kLoudnessTolerance);
        EXPECT_LT(loudness, soundbake::kMusicLoudnessDb) << "effects sit under the music";
    }
    EXPECT_LT(soundbake::peakDb(pcm), kPeakLimitDb);
}

// The files that the game plays in a loop.
class LoopingSound : public BuiltSound {};

TEST_P(LoopingSound, LoopsWithoutAGapOrAClick) {
    const std::size_t window = std::size_t(0.05 * pcm.rate);
    const std::size_t frames = pcm.frames();
    ASSERT_GT(frames, 4 * window);
    EXPECT_GT(soundbake::rmsDb(pcm, 0, window), kSilentDb) << "silent start";
    EXPECT_GT(soundbake::rmsDb(pcm, frames - window, window), kSilentDb) << "silent end";

    // Across the seam the wave moves no more than it does between neighbouring frames on either side.
    const std::size_t near = std::size_t(0.01 * pcm.rate);
    const double around = std::max(largestStep(pcm, 0, near), largestStep(pcm, frames - near, near));
    double seam = 0.0;
    for (int c = 0; c < pcm.channels; ++c) {
        seam = std::max(seam, std::fabs(sampleAt(pcm, 0, c) - sampleAt(pcm, frames - 1, c)));
    }
    EXPECT_LE(seam, 1.5 * around + 0.005) << "a click where the loop turns";
}

std::string testName(const ::testing::TestParamInfo<Expected>& p) {
    std::string name = fs::path(p.param.file).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::vector<Expected> looping() {
    std::vector<Expected> out;
    std::copy_if(std::begin(kFiles), std::end(kFiles), std::back_inserter(out),
                 [](const Expected& e) { return e.loops; });
    return out;
}

INSTANTIATE_TEST_SUITE_P(Assets, BuiltSound, ::testing::ValuesIn(kFiles), testName);
INSTANTIATE_TEST_SUITE_P(Assets, LoopingSound, ::testing::ValuesIn(looping()), testName);

}  // namespace
