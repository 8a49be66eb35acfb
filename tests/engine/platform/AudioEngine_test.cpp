/*
 * Checks that AudioEngine's own view of music and effects agrees with what SDL_mixer reports, and
 * that missing files or a missing device do no harm. The fixture makes a new asset folder with two
 * generated tones for each test, and the engine finds them through FileUtils' search folders.
 * Effects are followed by the id playEffect() returns, and each start is also recorded until
 * takeStartedEffects() collects it. The case without a device runs in a child process with an
 * engine of its own.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/support/Scratch.h"

namespace eng {
namespace {

// Assets with a tone in bgm/ and se/, found the way the game finds them.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 leaves a driver already chosen in the environment as it is.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        files.setAssetRoot(root.path());
        files.setSearchPaths({"bgm", "se"});
        // Writing a placeholder makes the folder exist before the tone is generated into it.
        test::writeFile(root / "bgm/.keep", "");
        test::writeFile(root / "se/.keep", "");
        // True only when both tones were made; if the first fails, the second is not tried.
        haveMp3 = test::makeToneMp3(root / "bgm/menu.mp3", 0.5) && test::makeToneMp3(root / "se/tap.mp3", 0.2);
        // The record of missing files is not part of the fixture, so entries from earlier tests
        // are cleared here.
        clearMissing();
    }
    void requireMp3() {
        if (!haveMp3) GTEST_SKIP() << "neither sox nor lame could make an MP3 here";
        ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver should open";
        ASSERT_TRUE(audio.canPlayMp3());
    }
    test::ScratchFolder root;
    FileUtils files;
    // Members are built in declaration order and destroyed in reverse, so files must stay above
    // audio, which is constructed from it.
    AudioEngine audio{files};
    bool haveMp3 = false;
};

TEST_F(Sound, MusicFollowsPlayPauseResumeAndStop) {
    requireMp3();
    using State = AudioEngine::MusicState;
    audio.playMusic("menu.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "menu.mp3");
    EXPECT_EQ(audio.musicState(), State::playing);
    // SDL_mixer counts paused music as playing too, so the paused state needs Mix_PausedMusic() as
    // well.
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.resumeMusic();  // not paused: nothing changes
    EXPECT_EQ(audio.musicState(), State::playing);
    audio.pauseMusic();
    EXPECT_EQ(audio.musicState(), State::paused);
    EXPECT_TRUE(Mix_PausedMusic());
    // Pausing keeps the name of the tune; stopping, further down, clears it.
    EXPECT_EQ(audio.currentMusic(), "menu.mp3");
    audio.resumeMusic();
    EXPECT_EQ(audio.musicState(), State::playing);
    EXPECT_FALSE(Mix_PausedMusic());
    audio.stopMusic();
    EXPECT_EQ(audio.musicState(), State::stopped);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.pauseMusic();  // stopped: nothing changes
    EXPECT_EQ(audio.musicState(), State::stopped);
    audio.playMusic("menu.mp3", true);  // again, from the data kept loaded
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(Sound, VolumesReachTheMixer) {
    requireMp3();
    audio.playMusic("menu.mp3", true);
    audio.setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
    // Passing -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // Out of range on purpose: the mixer must end up at its maximum.
    audio.setMusicVolume(3);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    unsigned full = audio.playEffect("tap.mp3", true);
    // The last argument is the effect's own gain, which is combined with the common effects
    // volume: 0.5 * 128 = 64.
    unsigned half = audio.playEffect("tap.mp3", true, 1, 0, 0.5f);
    EXPECT_EQ(audio.mixerVolumeOf(full), MIX_MAX_VOLUME);
    EXPECT_EQ(audio.mixerVolumeOf(half), 64);
    audio.setEffectsVolume(0);  // also silences what is already playing
    EXPECT_EQ(audio.mixerVolumeOf(full), 0);
    EXPECT_EQ(audio.mixerVolumeOf(half), 0);
    audio.setEffectsVolume(1);
    // Back at 128 after being silenced, so the common volume must not overwrite an effect's own
    // gain.
    EXPECT_EQ(audio.mixerVolumeOf(full), MIX_MAX_VOLUME);
    unsigned later = audio.playEffect("tap.mp3", true, 1, 0, 1);
    EXPECT_EQ(audio.mixerVolumeOf(later), MIX_MAX_VOLUME);
}

TEST_F(Sound, EffectsAreStoppedOneByOneOrAllTogether) {
    requireMp3();
    unsigned first = audio.playEffect("tap.mp3", true);
    // The same file with other settings still gets an id of its own, so each one can be stopped
    // alone.
    unsigned second = audio.playEffect("tap.mp3", true, 1.5f, -1);
    unsigned third = audio.playEffect("tap.mp3", true, 0.5f, 1);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(second);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_TRUE(audio.isEffectPlaying(third));
    audio.stopEffect(second);  // twice is harmless
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isEffectPlaying(third));

    // Lists starts in the order they were made, including effects that have since been stopped, so
    // index 1 is second.
    auto started = audio.takeStartedEffects();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[1].file, "tap.mp3");
    EXPECT_EQ(started[1].id, second);
    EXPECT_TRUE(started[1].found);
    EXPECT_TRUE(audio.takeStartedEffects().empty()) << "each effect is told once";
}

TEST_F(Sound, AnEffectPlayedOnceEnds) {
    requireMp3();
    unsigned id = audio.playEffect("tap.mp3");
    EXPECT_TRUE(audio.isEffectPlaying(id));
    // Waits at most 200 * 10 ms, about two seconds, and leaves as soon as the effect ends. One
    // that never ends fails the next check instead of hanging the run.
    for (int i = 0; i < 200 && audio.isEffectPlaying(id); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    unsigned next = audio.playEffect("tap.mp3", true);
    audio.stopEffect(id);  // an old id does not stop the effect now on its channel
    EXPECT_TRUE(audio.isEffectPlaying(next));
}

TEST_F(Sound, MissingFilesAreReportedAndHarmless) {
    unsigned id = audio.playEffect("no_such.mp3");
    // Even an effect that cannot play gets a non-zero id, which can be passed to isEffectPlaying()
    // and stopEffect() like any other.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.stopEffect(id);
    audio.playMusic("no_such_tune.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "");
    // This file exists but cannot be decoded. Its report is expected only when a device is open,
    // hence the condition below.
    test::writeFile(root / "se/broken.mp3", "this is not sound");
    audio.playEffect("broken.mp3");
    auto missing = missingSinceStart();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "sound:no_such.mp3"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "sound:no_such_tune.mp3"), missing.end());
    if (audio.hasDevice()) {
        EXPECT_NE(std::find(missing.begin(), missing.end(), "sound:broken.mp3"), missing.end());
    }
    auto started = audio.takeStartedEffects();
    // The two effects count, the music does not. The file that was never found comes first.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_FALSE(started[0].found);
}

TEST_F(Sound, WithoutADeviceTheGameGoesOnSilently) {
    // The changed environment and log sink stay in the child. Its checks return distinct codes, so
    // the value seen by the parent tells which one failed.
    int code = test::runInChild([&] {
        // The final 1 replaces the driver name that SetUp() may have set.
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        int warnings = 0;
        setLogSink([&](LogLevel level, const std::string& tag, const std::string&) {
            if (level == LogLevel::warning && tag == "audio") ++warnings;
        });
        AudioEngine silent(files);
        silent.playMusic("menu.mp3", true);
        unsigned a = silent.playEffect("tap.mp3");
        unsigned b = silent.playEffect("tap.mp3", true);
        silent.setMusicVolume(0.25f);
        silent.stopEffect(b);
        if (silent.hasDevice()) return 10;
        if (a == b || a == 0) return 11;
        // The name of the tune is kept even though nothing is heard, but only if the file could be
        // made.
        if (haveMp3 && silent.currentMusic() != "menu.mp3") return 12;
        if (silent.musicVolume() != 0.25f) return 13;
        if (silent.takeStartedEffects().size() != 2) return 14;
        if (warnings != 1) return 15;  // told once, not per call
        return 0;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace eng
