#include "Pcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using soundbake::Pcm;

namespace {

Pcm tone(double hz, double seconds, double amplitude, int rate = 44100) {
    Pcm p;
    p.rate = rate;
    p.samples.resize(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        p.samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    }
    return p;
}

}  // namespace

TEST(Pcm, LoudnessLeavesOutSilenceAndMatchesRmsOfASteadyTone) {
    Pcm steady = tone(440, 1.0, 0.5);
    // A sine's RMS is its amplitude over the square root of two: -9.03 dBFS at 0.5.
    EXPECT_NEAR(soundbake::gatedLoudnessDb(steady), -9.03, 0.05);
    Pcm padded = steady;
    padded.samples.insert(padded.samples.end(), 3 * 44100, 0.0f);
    EXPECT_NEAR(soundbake::gatedLoudnessDb(padded), soundbake::gatedLoudnessDb(steady), 0.05);
    EXPECT_LT(soundbake::rmsDb(padded, 0, padded.frames()), -14.0) << "plain RMS does count the silence";
    EXPECT_LE(soundbake::gatedLoudnessDb(Pcm{}), -199.0);
}

TEST(Pcm, LevellingReachesTheTargetAndHoldsPeaksUnderTheCeiling) {
    Pcm p = tone(330, 2.0, 0.05);
    // A sharp spike, far above the rest once the tone is brought up.
    for (std::size_t i = 40000; i < 40020; ++i) p.samples[i] = 0.9f;
    soundbake::level(p, -12.0, -1.5);
    EXPECT_NEAR(soundbake::gatedLoudnessDb(p), -12.0, 0.3);
    EXPECT_LE(soundbake::peakDb(p), -1.5 + 1e-6);
}

TEST(Pcm, FoldedLoopRunsOnFromItsEndIntoItsStart) {
    // 2.3 periods of a slow wave in the loop, so a plain cut would jump.
    const int rate = 1000;
    Pcm p = tone(2.3, 1.5, 0.8, rate);
    Pcm cut = soundbake::slice(p, 0, rate);
    const double cutJump = std::fabs(cut.samples.front() - cut.samples.back());
    ASSERT_GT(cutJump, 0.3);

    ASSERT_TRUE(soundbake::foldLoop(p, rate, 250));
    ASSERT_EQ(p.frames(), std::size_t(rate));
    const double step = 2 * std::numbers::pi * 2.3 / rate * 0.8;  // the steepest step of the wave itself
    EXPECT_LE(std::fabs(p.samples.front() - p.samples.back()), 1.5 * step);
    EXPECT_FALSE(soundbake::foldLoop(p, rate, 250)) << "too short to fold again";
}

TEST(Pcm, VibratoMovesThePitchByTheGivenDepth) {
    // The length of a period, measured between rising zero crossings, shortens and lengthens by the depth.
    Pcm p = tone(500, 1.0, 0.5);
    soundbake::applyVibrato(p, 5, 100);
    double shortest = 1e9, longest = 0;
    double last = -1;
    for (std::size_t i = 1; i < p.samples.size(); ++i) {
        if (p.samples[i - 1] < 0 && p.samples[i] >= 0) {
            const double at = double(i - 1) + p.samples[i - 1] / (p.samples[i - 1] - p.samples[i]);
            if (last >= 0 && i > 2000) {
                shortest = std::min(shortest, at - last);
                longest = std::max(longest, at - last);
            }
            last = at;
        }
    }
    const double cents = 1200 * std::log2(longest / shortest) / 2;
    EXPECT_NEAR(cents, 100, 12);
}
