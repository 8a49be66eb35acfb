/*
 * Forwards requests to the engine's audio and keeps bgmState in step, so that stop, pause and
 * resume reach the engine only from a state they apply to.
 */
#include "app/sound/BgmPlayer.h"

#include "engine/audio/AudioEngine.h"

namespace {
eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }
}  // namespace

BgmPlayer* BgmPlayer::getInstance() {
    static BgmPlayer instance;  // built once, even when several threads ask
    return &instance;
}

void BgmPlayer::playBgm(const std::string& file, bool loop) {
    bgmState = BGM_PLAY;
    audio().playMusic(file, loop);
}

void BgmPlayer::stopBgm() {
    // A paused track can be stopped too, which also keeps a later resumeBgm from bringing it back.
    if (bgmState != BGM_PLAY && bgmState != BGM_PAUSE) return;
    audio().stopMusic();
    bgmState = BGM_STOP;
}

void BgmPlayer::pauseBgm() {
    if (bgmState != BGM_PLAY) return;
    audio().pauseMusic();
    bgmState = BGM_PAUSE;
}

void BgmPlayer::resumeBgm() {
    if (bgmState != BGM_PAUSE) return;
    audio().resumeMusic();
    bgmState = BGM_PLAY;
}

void BgmPlayer::playSe(const std::string& file, bool loop) {
    // Each start overwrites the id: after effects A and B, stopSe reaches B, while A needs
    // stopSeAll.
    lastSeId = audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void BgmPlayer::playSeIfOn(const std::string& file) {
    if (getSoundOn()) playSe(file, false);
}

void BgmPlayer::stopSe() { audio().stopEffect(lastSeId); }

void BgmPlayer::stopSeAll() { audio().stopAllEffects(); }

void BgmPlayer::setBgmVolume(float volume) {
    audio().setMusicVolume(volume);
    audio().setEffectsVolume(volume);
}
