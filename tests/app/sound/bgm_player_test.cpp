// The sound service: its music state machine against the audio engine's, the
// last effect it can stop, and the one volume for music and effects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/sound/BgmPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {
using eng::AudioEngine;
using MusicState = AudioEngine::MusicState;

// The player and the audio engine are reached through process-wide instances, so a track, an
// effect or a volume left by one case would still be there in the next. SetUp clears all three.
class BgmPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment variable, when set, takes the place of the asset folder compiled into
        // the test.
        const char* assets = std::getenv("TEPO_ASSETS");
        eng::FileUtils::instance().setAssetRoot(assets ? assets : BUILT_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"bgm", "se"});
        // Every case starts from silence.
        player()->stopBgm();
        player()->stopSeAll();
        player()->setBgmVolume(1);
        // Each case assumes the stopped state, so a player that cannot reach it ends the case
        // here.
        ASSERT_EQ(player()->getBgmState(), BgmPlayer::BGM_STOP);
    }
    static BgmPlayer* player() { return BgmPlayer::getInstance(); }
    static AudioEngine& audio() { return AudioEngine::instance(); }
};

// One row of the state table. The calls in `before` lead from stopped to the state under test,
// then `operation` runs once and the player and the engine are checked separately. In the rows,
// state 0 is stopped, 1 playing and 2 paused.
struct Step {
    const char* name;
    std::vector<std::function<void()>> before;  // from the stopped state
    std::function<void()> operation;
    int state;
    MusicState engineState;
    const char* track;  // what the engine plays or holds paused, "" for nothing
};
}  // namespace

// The player keeps its own state beside the engine's, and the two can differ: for a track that
// cannot be found the player reports 1 (playing) while the engine stays stopped with no current
// music. Calls that do not fit the state, such as pausing while stopped, must change neither.
TEST_F(BgmPlayerTest, MusicStateFollowsOnlyTheCallsThatApply) {
    // Gives back a callable that starts the named track later, when its row runs. It keeps only
    // the pointer, which is enough because the rows pass string literals.
    auto play = [](const char* file) { return [file] { player()->playBgm(file, true); }; };
    auto stop = [] { player()->stopBgm(); };
    auto pause = [] { player()->pauseBgm(); };
    auto resume = [] { player()->resumeBgm(); };
    const std::vector<Step> steps = {
        {"stop at start does nothing", {}, stop, 0, MusicState::stopped, ""},
        {"play from stopped", {}, play("menu.mp3"), 1, MusicState::playing, "menu.mp3"},
        {"stop while playing", {play("menu.mp3")}, stop, 0, MusicState::stopped, ""},
        {"pause while playing", {play("menu.mp3")}, pause, 2, MusicState::paused, "menu.mp3"},
        {"resume while paused", {play("menu.mp3"), pause}, resume, 1, MusicState::playing, "menu.mp3"},
        {"stop while paused", {play("menu.mp3"), pause}, stop, 0, MusicState::stopped, ""},
        {"pause while stopped", {}, pause, 0, MusicState::stopped, ""},
        {"resume while playing", {play("menu.mp3")}, resume, 1, MusicState::playing, "menu.mp3"},
        {"resume while stopped", {}, resume, 0, MusicState::stopped, ""},
        {"pause twice", {play("menu.mp3"), pause}, pause, 2, MusicState::paused, "menu.mp3"},
        {"play while paused starts the new track",
         {play("menu.mp3"), pause},
         play("result.mp3"),
         1,
         MusicState::playing,
         "result.mp3"},
        {"play while playing replaces the track",
         {play("menu.mp3")},
         play("ending.mp3"),
         1,
         MusicState::playing,
         "ending.mp3"},
        {"a track that cannot be found still counts as playing",
         {},
         play("no_such_track.mp3"),
         1,
         MusicState::stopped,
         ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each row starts from stopped whatever the row before it left, as rows share one player.
        player()->stopBgm();
        for (const auto& before : step.before) before();
        step.operation();
        EXPECT_EQ(player()->getBgmState(), step.state);
        EXPECT_EQ(audio().musicState(), step.engineState);
        EXPECT_EQ(audio().currentMusic(), step.track);
    }
}

TEST_F(BgmPlayerTest, StopSeStopsOnlyTheLastEffectStarted) {
    // Empties the engine's list of started effects, so that the count of two below covers just
    // this case's calls.
    audio().takeStartedEffects();
    player()->playSe("button.mp3", true);
    const unsigned first = player()->getLastSeId();
    player()->playSe("cancel.mp3", true);
    const unsigned second = player()->getLastSeId();
    ASSERT_NE(first, second);

    const auto started = audio().takeStartedEffects();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].file, "button.mp3");
    EXPECT_EQ(started[1].id, second);

    // The checks above need no sound output and have already run; those below ask whether an
    // effect is sounding, which takes a real device.
    if (!audio().hasDevice()) GTEST_SKIP() << "no audio device: effects do not sound";
    ASSERT_TRUE(audio().isEffectPlaying(first));
    ASSERT_TRUE(audio().isEffectPlaying(second));
    player()->stopSe();
    EXPECT_TRUE(audio().isEffectPlaying(first));
    EXPECT_FALSE(audio().isEffectPlaying(second));
    // The player remembers one id and does not step back to the effect before it. The first effect
    // therefore needs stopSeAll() to end.
    player()->stopSe();  // the same id again: the first keeps playing
    EXPECT_TRUE(audio().isEffectPlaying(first));
    player()->stopSeAll();
    EXPECT_FALSE(audio().isEffectPlaying(first));
}

TEST_F(BgmPlayerTest, OneVolumeSilencesAndRestoresMusicAndEffects) {
    player()->playBgm("menu.mp3", true);
    player()->playSe("button.mp3", true);
    const unsigned effect = player()->getLastSeId();

    // Volume 0 is not a stop: music and effects stay active, which is why setting 1 again brings
    // them back without a new play call.
    player()->setBgmVolume(0);
    EXPECT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_EQ(audio().effectsVolume(), 0.0f);
    EXPECT_EQ(player()->getBgmState(), BgmPlayer::BGM_PLAY);  // the music keeps running, silent
    // The mixer's volume for a single effect can be read only with a device; the two engine
    // volumes above are checked either way.
    if (audio().hasDevice()) {
        EXPECT_EQ(audio().mixerVolumeOf(effect), 0);
    }

    player()->setBgmVolume(1);
    EXPECT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_EQ(audio().effectsVolume(), 1.0f);
    if (audio().hasDevice()) {
        EXPECT_GT(audio().mixerVolumeOf(effect), 0);
    }
}
