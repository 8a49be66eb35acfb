// Background music and sound effects. One music track plays at a time;
// effects play side by side and are told apart by the id that playEffect
// returns. Files are found through FileUtils. Without an audio device the
// engine stays silent but keeps every state, so the game (and the driver
// that checks what was asked for) goes on the same.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): the mixer's own name

namespace eng {

class FileUtils;

class AudioEngine {
public:
    // The game's engine, over FileUtils::instance(). The mixer is one per
    // process, so only one AudioEngine may be alive at a time.
    static AudioEngine& instance();
    explicit AudioEngine(FileUtils& files);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    enum class MusicState { stopped, playing, paused };

    void playMusic(const std::string& file, bool loop);
    // Stops the track; its data stays loaded for the next play.
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);  // 0 silent .. 1 full
    float musicVolume() const { return musicVolume_; }

    // pitch 1 plays as recorded (2 an octave up); pan -1 left .. 1 right;
    // gain 0 .. 1 on top of the effects volume. A missing file gives an id
    // that stops nothing.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float volume);  // 0 .. 1, also for effects already playing
    float effectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // What is sounding, for the driver and tests.
    MusicState musicState();
    // The name given to playMusic while it plays or is paused, else "".
    std::string currentMusic();
    struct StartedEffect {
        std::string file;
        unsigned id = 0;
        bool loop = false;
        bool found = false;
    };
    // Every playEffect since the last call, in order.
    std::vector<StartedEffect> takeStartedEffects();
    bool isEffectPlaying(unsigned id) const;
    // The mixer's 0..128 volume of a playing effect, -1 when it is not playing.
    int mixerVolumeOf(unsigned id) const;
    // Whether sound reaches a device (false: silent, every call still works).
    bool hasDevice();
    bool canPlayMp3();

    // Closes the device and frees every loaded sound.
    void shutdown();

private:
    bool ensureOpen();
    int channelOf(unsigned id) const;
    Mix_Chunk* chunkFor(const std::string& path, float pitch);
    void applyChannelVolume(int channel);

    FileUtils& files_;
    bool tried_ = false;
    bool device_ = false;
    bool mp3_ = false;
    bool subsystemUp_ = false;

    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::string musicPath_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::stopped;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;

    unsigned nextId_ = 1;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;  // (full path, pitch in hundredths)
    struct Channel {
        unsigned id = 0;
        float gain = 1;
    };
    std::vector<Channel> channels_;
    std::vector<StartedEffect> started_;
};

}  // namespace eng
