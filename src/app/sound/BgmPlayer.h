// The game's one sound service: a background track with its stopped, playing
// or paused state, sound effects with the id of the last one started, one
// volume for both, and the on/off flag that mirrors the player's sound
// setting. It never reads the setting itself; callers decide whether to play.
#pragma once

#include <functional>
#include <string>

class BgmPlayer {
public:
    enum BgmState { BGM_STOP = 0, BGM_PLAY = 1, BGM_PAUSE = 2 };

    static BgmPlayer* getInstance();

    virtual bool getSoundOn() { return soundOn; }
    virtual void setSoundOn(bool on) { soundOn = on; }

    // Marks the music playing before it starts, even if the file cannot play.
    void playBgm(const std::string& file, bool loop);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    int getBgmState() const { return bgmState; }

    // Stops only the effect started last.
    void playSe(const std::string& file, bool loop);
    // "Play this effect if sound is on", as every screen says it: the effect
    // once when the on flag is set.
    void playSeIfOn(const std::string& file);
    void stopSe();
    void stopSeAll();
    unsigned getLastSeId() const { return lastSeId; }

    // Music and effects together: 0 silent, 1 full.
    void setBgmVolume(float volume);

    float getCurrentTime() const { return 0; }
    void setFinishCallback(const std::function<void(int, const std::string&)>& /*callback*/) {}

    virtual ~BgmPlayer() = default;
    BgmPlayer(const BgmPlayer&) = delete;
    BgmPlayer& operator=(const BgmPlayer&) = delete;

private:
    BgmPlayer() = default;

    bool soundOn = false;
    int bgmState = BGM_STOP;
    unsigned lastSeId = 0;
};
