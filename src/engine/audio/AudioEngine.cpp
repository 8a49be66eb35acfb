/*
 * Plays one music track and many effects through SDL_mixer, opening the device on first need. Play
 * calls go through ensureOpen, resolve the file to a full path, and then update both the mixer and
 * the engine's own record of what was asked for. Effects come from a cache of decoded chunks, and
 * channels_ ties each mixer channel to the effect id last started on it. Calls that touch the
 * mixer depend on device_, so without a device just the records change.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr int kChunkBytes = 1024;

// NaN is caught first because std::clamp would hand it through, and rounding it to an integer has
// no defined result.
float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
int mixerVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

// A copy of a 16-bit chunk played faster or slower (and so higher or lower).
Mix_Chunk* resampled(const Mix_Chunk& source, float pitch, int channels) {
    // A frame is one sample for each channel; interpolation below reads frame pairs, so fewer than
    // two frames cannot be resampled.
    const auto* in = reinterpret_cast<const Sint16*>(source.abuf);
    size_t inFrames = source.alen / (sizeof(Sint16) * static_cast<size_t>(channels));
    // Pitch 2 turns 44100 frames into 22050, half the playing time.
    auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
    if (inFrames < 2 || outFrames == 0) return nullptr;
    size_t bytes = outFrames * sizeof(Sint16) * static_cast<size_t>(channels);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (size_t frame = 0; frame < outFrames; ++frame) {
        double at = static_cast<double>(frame) * pitch;
        // Stopping at inFrames - 2 keeps i + 1 inside the source. At pitch 0.5, output frame 3
        // reads position 1.5, the mean of source frames 1 and 2.
        auto i = std::min(static_cast<size_t>(at), inFrames - 2);
        double t = std::min(at - static_cast<double>(i), 1.0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i * channels + c], b = in[(i + 1) * channels + c];
            out[frame * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees abuf too
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine(FileUtils::instance());
    return engine;
}

AudioEngine::AudioEngine(FileUtils& files) : files_(files) {}

AudioEngine::~AudioEngine() { shutdown(); }

// Tries to open the device once and remembers the outcome, so a machine without sound is not
// probed, or logged about, on each call. shutdown clears tried_, which allows a new attempt.
bool AudioEngine::ensureOpen() {
    if (tried_) return device_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogLevel::warning, "audio", std::string("no audio (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    // Set before the device is opened, so that shutdown also undoes the initialisation when
    // Mix_OpenAudio fails.
    subsystemUp_ = true;
    mp3_ = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    if (!mp3_) log(LogLevel::warning, "audio", std::string("MP3 decoding is not available: ") + Mix_GetError());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
        log(LogLevel::warning, "audio",
            std::string("no audio device (") + Mix_GetError() + "); the game plays silently");
        return false;
    }
    device_ = true;
    Mix_AllocateChannels(kChannels);
    // The index into channels_ is the mixer's channel number, so both sizes must stay equal.
    channels_.assign(kChannels, {});
    // Applies a music volume that was set while no device was open.
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

bool AudioEngine::hasDevice() { return ensureOpen(); }

bool AudioEngine::canPlayMp3() {
    ensureOpen();
    return mp3_;
}

// Playback halts before the sounds are freed, and the sounds are freed before the mixer closes.
// nextId_ and both volumes survive, so ids go on counting after a reopening.
void AudioEngine::shutdown() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    channels_.clear();
    if (device_) Mix_CloseAudio();
    if (subsystemUp_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = subsystemUp_ = tried_ = false;
    musicState_ = MusicState::stopped;
    musicName_.clear();
    musicPath_.clear();
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    ensureOpen();
    std::string path = files_.fullPathForFilename(file);
    if (device_) Mix_HaltMusic();
    // Cleared before anything can fail, so each early return below leaves the music stopped and
    // nameless.
    musicState_ = MusicState::stopped;
    musicName_.clear();
    if (path.empty()) {
        reportMissing("sound", file);
        return;
    }
    if (device_) {
        // The loaded track is reused when the same path is played again.
        if (path != musicPath_ || !music_) {
            if (music_) Mix_FreeMusic(music_);
            music_ = Mix_LoadMUS(path.c_str());
            musicPath_ = music_ ? path : "";
        }
        // The mixer's count here is the number of plays: -1 repeats for ever, 1 plays once.
        if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            // reportMissing is true just the first time for a name, which keeps a repeated failure
            // from filling the log.
            if (reportMissing("sound", file))
                log(LogLevel::warning, "audio", std::string("cannot play: ") + Mix_GetError());
            return;
        }
    }
    musicName_ = file;
    musicLoop_ = loop;
    musicState_ = MusicState::playing;
}

void AudioEngine::stopMusic() {
    if (device_) Mix_HaltMusic();
    musicState_ = MusicState::stopped;
    musicName_.clear();
}

void AudioEngine::pauseMusic() {
    // Asks musicState() instead of reading the field, so a track that has already run out is not
    // marked as paused.
    if (musicState() != MusicState::playing) return;
    if (device_) Mix_PauseMusic();
    musicState_ = MusicState::paused;
}

void AudioEngine::resumeMusic() {
    if (musicState_ != MusicState::paused) return;
    if (device_) Mix_ResumeMusic();
    musicState_ = MusicState::playing;
}

void AudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    if (device_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// The end of a track is noticed by polling here, not by a callback. Without a device there is
// nothing to poll, and a track played once counts as playing until it is stopped or replaced.
AudioEngine::MusicState AudioEngine::musicState() {
    // A track played once ends by itself.
    if (device_ && musicState_ == MusicState::playing && !musicLoop_ && !Mix_PlayingMusic()) {
        musicState_ = MusicState::stopped;
        musicName_.clear();
    }
    return musicState_;
}

std::string AudioEngine::currentMusic() {
    // Called for its side effect: it clears the name of a track that has ended.
    musicState();
    return musicName_;
}

// Returns the cached chunk for a path and pitch, making it if needed; the cache owns the result.
// Pitches that round to the same hundredth share a chunk: 1.004 becomes 100, the plain recording.
// Other pitches are resampled from that plain chunk, which the nested call loads and caches.
Mix_Chunk* AudioEngine::chunkFor(const std::string& path, float pitch) {
    int hundredths = static_cast<int>(std::lround(pitch * 100));
    if (auto it = chunks_.find({path, hundredths}); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (hundredths == 100) {
        chunk = Mix_LoadWAV(path.c_str());
    } else if (Mix_Chunk* plain = chunkFor(path, 1)) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Other sample formats play at their own pitch.
        chunk = format == AUDIO_S16SYS && channels > 0 ? resampled(*plain, hundredths / 100.f, channels) : plain;
        // Returned without a second cache entry: a chunk stored under two keys would be freed
        // twice by shutdown.
        if (chunk == plain) return plain;
    }
    // A failed load is not stored, so the next request tries again.
    if (chunk) chunks_[{path, hundredths}] = chunk;
    return chunk;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    ensureOpen();
    unsigned id = nextId_++;
    // After the counter wraps, 0 is skipped because channelOf treats it as no effect.
    if (nextId_ == 0) nextId_ = 1;
    std::string path = files_.fullPathForFilename(file);
    // Recorded before any playing is tried, so silent and failed starts are listed too; found is
    // corrected below if the chunk cannot be loaded.
    started_.push_back({file, id, loop, !path.empty()});
    if (path.empty()) {
        reportMissing("sound", file);
        return id;
    }
    if (!device_) return id;
    if (std::isnan(pitch)) pitch = 1;
    // The limits also bound the cache to hundredths 25..400 for a file.
    Mix_Chunk* chunk = chunkFor(path, std::clamp(pitch, 0.25f, 4.f));
    if (!chunk) {
        if (reportMissing("sound", file))
            log(LogLevel::warning, "audio", std::string("cannot play: ") + Mix_GetError());
        started_.back().found = false;
        return id;
    }
    // Unlike for music, this count is of extra repeats, so 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return id;  // every channel busy
    // Overwrites the id of the channel's former effect, which from then on matches nothing.
    channels_[static_cast<size_t>(channel)] = {id, clamp01(gain)};
    applyChannelVolume(channel);
    float p = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
    // Panning only weakens the far side: pan -0.5 gives left 255 and right 128, pan 0 gives 255
    // for both.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 + p)));
    Mix_SetPanning(channel, left, right);
    return id;
}

// A slot keeps its id after the sound ends, so the match also requires that the channel is still
// playing. Ids of finished effects therefore give -1.
int AudioEngine::channelOf(unsigned id) const {
    if (!device_ || id == 0) return -1;
    for (size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c].id == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    }
    return -1;
}

// Effects volume and gain multiply: 0.5 and 0.5 give 0.25, or 32 of 128.
void AudioEngine::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

void AudioEngine::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void AudioEngine::stopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    // channels_ is empty while no device is open, so the loop then does nothing and the stored
    // volume serves later effects.
    for (size_t c = 0; c < channels_.size(); ++c) applyChannelVolume(static_cast<int>(c));
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!ensureOpen()) return;
    std::string path = files_.fullPathForFilename(file);
    if (path.empty()) {
        reportMissing("sound", file);
        return;
    }
    chunkFor(path, 1);
}

// Drops the file's chunks at every pitch, since the key's first part is the path alone.
void AudioEngine::unloadEffect(const std::string& file) {
    std::string path = files_.fullPathForFilename(file);
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->first.first != path) {
            ++it;
            continue;
        }
        // A chunk must not be freed while a channel still plays it.
        for (size_t c = 0; c < channels_.size(); ++c) {
            if (Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == it->second) {
                Mix_HaltChannel(static_cast<int>(c));
            }
        }
        Mix_FreeChunk(it->second);
        it = chunks_.erase(it);
    }
}

// Hands over the list and leaves an empty one, so each start is reported once.
std::vector<AudioEngine::StartedEffect> AudioEngine::takeStartedEffects() { return std::exchange(started_, {}); }

bool AudioEngine::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

int AudioEngine::mixerVolumeOf(unsigned id) const {
    int channel = channelOf(id);
    // Passing -1 to Mix_Volume reads the volume without changing it.
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

}  // namespace eng
