// Sample buffers in floating point and the few operations that levelling, trimming and looping need.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace soundbake {

struct Pcm {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;  // interleaved

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// Raw native-endian samples as the synthesiser and decoders write them.
bool readRawFloat(const std::filesystem::path& path, int channels, int rate, Pcm& out);
bool readRawS16(const std::filesystem::path& path, int channels, int rate, Pcm& out);
// A 16-bit PCM WAV file (the encoder's input); samples are clamped to full scale.
bool writeWav16(const std::filesystem::path& path, const Pcm& pcm);

// Loudness of the parts that sound: the mean power of 50 ms blocks, leaving out blocks below -60 dBFS and
// then those 10 dB under the mean of the rest. A long tune reads about as its plain RMS; a short effect is
// not made quieter by its own fade-out. Returns -200 for silence.
double gatedLoudnessDb(const Pcm& pcm);
double peakDb(const Pcm& pcm);
// RMS over the frames [first, first + count), all channels together; -200 for silence.
double rmsDb(const Pcm& pcm, std::size_t first, std::size_t count);

void applyGainDb(Pcm& pcm, double db);
// Pulls peaks under the ceiling with a short look-ahead so that loud transients are not clipped.
void limitPeaks(Pcm& pcm, double ceilingDb);
void applyFades(Pcm& pcm, double inSeconds, double outSeconds);
// Drops the leading frames quieter than the threshold, so that an effect sounds the moment it is played.
void trimLeadingSilence(Pcm& pcm, double thresholdDb);
// Drops the trailing frames quieter than the threshold, keeping a short tail.
void trimTrailingSilence(Pcm& pcm, double thresholdDb);
// Keeps the frames [first, first + count), padding with silence when the buffer is shorter.
Pcm slice(const Pcm& pcm, std::size_t first, std::size_t count);
// Makes the first loopFrames frames loop: the sound after them is cross-faded into the start, so the end
// runs on into the beginning. Needs loopFrames + fadeFrames frames. Equal-power fades suit sounds that do
// not line up (noise); straight ones suit a sound whose continuation is the same music again.
enum class Fold { equalPower, straight };
bool foldLoop(Pcm& pcm, std::size_t loopFrames, std::size_t fadeFrames, Fold fold = Fold::equalPower);

// Makes the pitch waver around its own line: a delay that swings at `hz`, deep enough for the pitch to move by
// `cents` either way.
void applyVibrato(Pcm& pcm, double hz, double cents);

// Brings the buffer to the target loudness without letting a peak pass the ceiling.
void level(Pcm& pcm, double targetDb, double ceilingDb);

}  // namespace soundbake
