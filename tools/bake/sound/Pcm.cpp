/*
 * Reads, measures, reshapes and writes sound held as interleaved floats, where channel c of frame
 * f is at f * channels + c. The measuring functions leave the sound as it is, while the shaping
 * ones change it in place, apart from slice(), which returns a new one. level() ties the two
 * together by measuring, applying gain and limiting in turn.
 */
#include "Pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>

namespace soundbake {
namespace {

// Stands in for the logarithm of zero. level() relies on it to recognise silence.
constexpr double kSilenceDb = -200.0;
constexpr double kBlockSeconds = 0.05;
constexpr double kAbsoluteGateDb = -60.0;
constexpr double kRelativeGateDb = -10.0;

// Takes a power, hence the factor 10: 0.01 gives -20 dB. Amplitudes elsewhere in this file use 20.
double toDb(double power) { return power > 0.0 ? 10.0 * std::log10(power) : kSilenceDb; }

bool readFile(const std::filesystem::path& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Lowest byte first: 44100 in four bytes is 44 ac 00 00.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

}  // namespace

bool readRawFloat(const std::filesystem::path& path, int channels, int rate, Pcm& out) {
    std::vector<char> bytes;
    if (!readFile(path, bytes)) return false;
    out.channels = channels;
    out.rate = rate;
    std::size_t count = bytes.size() / sizeof(float);
    // Drops an incomplete last frame so that the channels stay in step: 22 bytes of stereo hold 5
    // floats, of which 4 are kept.
    count -= count % channels;
    out.samples.resize(count);
    std::memcpy(out.samples.data(), bytes.data(), count * sizeof(float));
    return true;
}

bool readRawS16(const std::filesystem::path& path, int channels, int rate, Pcm& out) {
    std::vector<char> bytes;
    if (!readFile(path, bytes)) return false;
    out.channels = channels;
    out.rate = rate;
    std::size_t count = bytes.size() / sizeof(std::int16_t);
    count -= count % channels;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
        out.samples[i] = float(v) / 32768.0f;
    }
    return true;
}

bool writeWav16(const std::filesystem::path& path, const Pcm& pcm) {
    const std::uint32_t dataBytes = std::uint32_t(pcm.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a header of 44 bytes less 8, plus the data.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // integer PCM
    putLe(out, std::uint32_t(pcm.channels), 2);
    putLe(out, std::uint32_t(pcm.rate), 4);
    putLe(out, std::uint32_t(pcm.rate * pcm.channels * 2), 4);
    putLe(out, std::uint32_t(pcm.channels * 2), 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataBytes, 4);
    out.reserve(out.size() + dataBytes);
    for (float s : pcm.samples) {
        // Clamping comes before the conversion, as a value beyond full scale would otherwise wrap
        // round to the opposite sign.
        const long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
        putLe(out, std::uint32_t(std::uint16_t(std::int16_t(v))), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    return bool(file);
}

// The range is cut to the sound, and an empty one counts as silence. The mean runs over the
// samples of all channels together.
double rmsDb(const Pcm& pcm, std::size_t first, std::size_t count) {
    const std::size_t begin = std::min(first, pcm.frames()) * pcm.channels;
    const std::size_t end = std::min(first + count, pcm.frames()) * pcm.channels;
    if (end <= begin) return kSilenceDb;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
    return toDb(sum / double(end - begin));
}

double gatedLoudnessDb(const Pcm& pcm) {
    // 2205 frames at 44100 Hz. The minimum of 1 keeps the loop below moving at very low rates.
    const std::size_t block = std::max<std::size_t>(1, std::size_t(kBlockSeconds * pcm.rate));
    std::vector<double> powers;
    for (std::size_t f = 0; f < pcm.frames(); f += block) {
        const double db = rmsDb(pcm, f, block);
        if (db > kAbsoluteGateDb) powers.push_back(std::pow(10.0, db / 10.0));
    }
    if (powers.empty()) return kSilenceDb;
    double mean = 0.0;
    for (double p : powers) mean += p;
    mean /= double(powers.size());
    // Blocks more than 10 dB under the mean are left out, so pauses do not pull the result down.
    // Blocks at -20, -20 and -40 dB have a mean power of 0.0067 and a gate of 0.00067; the third
    // is dropped and the result is -20 dB. The loudest block is never below the mean, so n cannot
    // be 0.
    const double gate = mean * std::pow(10.0, kRelativeGateDb / 10.0);
    double sum = 0.0;
    std::size_t n = 0;
    for (double p : powers) {
        if (p >= gate) {
            sum += p;
            ++n;
        }
    }
    return toDb(sum / double(n));
}

double peakDb(const Pcm& pcm) {
    float peak = 0.0f;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return peak > 0.0f ? 20.0 * std::log10(double(peak)) : kSilenceDb;
}

void applyGainDb(Pcm& pcm, double db) {
    const float g = float(std::pow(10.0, db / 20.0));
    for (float& s : pcm.samples) s *= g;
}

void limitPeaks(Pcm& pcm, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const std::size_t frames = pcm.frames();
    // 132 frames at 44100 Hz.
    const std::size_t lookahead = std::size_t(0.003 * pcm.rate);
    // Per-frame factor for the recovery: after 80 ms about 37 % of the gain reduction is left.
    const double release = std::exp(-1.0 / (0.08 * pcm.rate));
    // The gain each frame needs on its own, then spread back over the look-ahead so it is reached in time.
    std::vector<double> need(frames, 1.0);
    for (std::size_t f = 0; f < frames; ++f) {
        // The loudest channel sets one gain for the whole frame, so limiting does not shift the
        // stereo balance.
        double peak = 0.0;
        for (int c = 0; c < pcm.channels; ++c)
            peak = std::max(peak, double(std::fabs(pcm.samples[f * pcm.channels + c])));
        if (peak > ceiling) need[f] = ceiling / peak;
    }
    std::vector<double> target(frames, 1.0);
    for (std::size_t f = 0; f < frames; ++f) {
        if (need[f] >= 1.0) continue;
        const std::size_t from = f > lookahead ? f - lookahead : 0;
        for (std::size_t k = from; k <= f; ++k) {
            // Ramp down linearly towards the peak.
            const double t = lookahead ? double(f - k) / double(lookahead) : 0.0;
            // With a need of 0.5, the target is 0.5 at the peak, 0.75 halfway through the
            // look-ahead and 1 at its start. The minimum lets the stricter of overlapping ramps
            // win.
            target[k] = std::min(target[k], need[f] + (1.0 - need[f]) * t);
        }
    }
    double gain = 1.0;
    for (std::size_t f = 0; f < frames; ++f) {
        // The gain drops at once but recovers slowly, and never exceeds the target. The clamp
        // below therefore has only rounding errors to catch.
        gain = target[f] < gain ? target[f] : std::min(target[f], 1.0 - (1.0 - gain) * release);
        for (int c = 0; c < pcm.channels; ++c) {
            float& s = pcm.samples[f * pcm.channels + c];
            s = float(std::clamp(double(s) * gain, -ceiling, ceiling));
        }
    }
}

// The first and the last frame of faded ends become exactly 0. A fade of 0 s runs no loop, so
// there is no division by zero, and one longer than the sound is cut to its length.
void applyFades(Pcm& pcm, double inSeconds, double outSeconds) {
    const std::size_t frames = pcm.frames();
    const std::size_t fin = std::min(frames, std::size_t(inSeconds * pcm.rate));
    const std::size_t fout = std::min(frames, std::size_t(outSeconds * pcm.rate));
    for (std::size_t f = 0; f < fin; ++f) {
        const float g = float(f) / float(fin);
        for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= g;
    }
    for (std::size_t i = 0; i < fout; ++i) {
        const std::size_t f = frames - 1 - i;
        const float g = float(i) / float(fout);
        for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= g;
    }
}

void trimTrailingSilence(Pcm& pcm, double thresholdDb) {
    const double threshold = std::pow(10.0, thresholdDb / 20.0);
    std::size_t last = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        if (std::fabs(pcm.samples[i]) > threshold) last = i / pcm.channels + 1;
    }
    // Keeps 0.01 s after the last loud frame so that the sound does not end abruptly. In an
    // entirely silent sound, last is 0 and at most this tail remains.
    const std::size_t keep = std::min(pcm.frames(), last + std::size_t(0.01 * pcm.rate));
    pcm.samples.resize(keep * pcm.channels);
}

void trimLeadingSilence(Pcm& pcm, double thresholdDb) {
    const double threshold = std::pow(10.0, thresholdDb / 20.0);
    std::size_t first = 0;
    while (first < pcm.samples.size() && std::fabs(pcm.samples[first]) <= threshold) ++first;
    // Rounds down to a whole frame, so the channels do not change places. A silent sound loses all
    // its frames.
    const std::size_t frame = first / pcm.channels;
    pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + std::ptrdiff_t(frame * pcm.channels));
}

Pcm slice(const Pcm& pcm, std::size_t first, std::size_t count) {
    Pcm out;
    out.channels = pcm.channels;
    out.rate = pcm.rate;
    // Starts out as zeros, so a range that reaches past the end is filled up with silence to the
    // full count.
    out.samples.assign(count * pcm.channels, 0.0f);
    for (std::size_t f = 0; f < count && first + f < pcm.frames(); ++f) {
        for (int c = 0; c < pcm.channels; ++c) {
            out.samples[f * pcm.channels + c] = pcm.samples[(first + f) * pcm.channels + c];
        }
    }
    return out;
}

// Blends the frames after the loop's end into its start and cuts them off. The first frame is then
// almost wholly the one that followed the last, so the jump back is smooth. With too little sound
// it returns false and leaves pcm unchanged.
bool foldLoop(Pcm& pcm, std::size_t loopFrames, std::size_t fadeFrames, Fold fold) {
    if (pcm.frames() < loopFrames + fadeFrames || fadeFrames == 0) return false;
    for (std::size_t f = 0; f < fadeFrames; ++f) {
        const double t = (double(f) + 0.5) / double(fadeFrames);
        const bool power = fold == Fold::equalPower;
        // Sine and cosine keep the summed power constant, which suits sounds that are unrelated to
        // each other.
        const float in = float(power ? std::sin(t * std::numbers::pi / 2) : t);
        const float out = float(power ? std::cos(t * std::numbers::pi / 2) : 1.0 - t);
        for (int c = 0; c < pcm.channels; ++c) {
            float& head = pcm.samples[f * pcm.channels + c];
            head = head * in + pcm.samples[(loopFrames + f) * pcm.channels + c] * out;
        }
    }
    pcm.samples.resize(loopFrames * pcm.channels);
    return true;
}

void applyVibrato(Pcm& pcm, double hz, double cents) {
    if (hz <= 0.0 || cents <= 0.0) return;
    // A delay d(t) = A sin(wt) shifts the pitch by the factor 1 - d'(t), so A w = the largest shift.
    const double w = 2.0 * std::numbers::pi * hz / pcm.rate;
    // For 5 Hz and 50 cents the depth is about 41 frames, so the delay swings between 0 and 82.
    const double depth = (std::pow(2.0, cents / 1200.0) - 1.0) / w;
    // Each frame is built from earlier input frames, which the loop has already overwritten in
    // pcm.
    const Pcm dry = pcm;
    const std::size_t frames = pcm.frames();
    for (std::size_t f = 0; f < frames; ++f) {
        // Adding 1 to the sine keeps the delay from going negative. The position falls between
        // frames: 10.25 takes 75 % of frame 10 and 25 % of frame 11.
        const double at = double(f) - depth * (1.0 + std::sin(w * double(f)));
        const double base = std::floor(at);
        const double t = at - base;
        for (int c = 0; c < pcm.channels; ++c) {
            auto sample = [&](double i) {
                return i < 0 || i >= double(frames) ? 0.0 : double(dry.samples[std::size_t(i) * pcm.channels + c]);
            };
            pcm.samples[f * pcm.channels + c] = float(sample(base) * (1.0 - t) + sample(base + 1) * t);
        }
    }
}

void level(Pcm& pcm, double targetDb, double ceilingDb) {
    // Limiting takes a little off the loudness, so measure and correct again.
    for (int pass = 0; pass < 3; ++pass) {
        const double now = gatedLoudnessDb(pcm);
        // Silence has no loudness to correct; going on would ask for an enormous gain.
        if (now <= -199.0) return;
        if (std::fabs(now - targetDb) < 0.05 && peakDb(pcm) <= ceilingDb) return;
        applyGainDb(pcm, targetDb - now);
        // Limiting comes after the gain, so the ceiling holds even if the last pass ends slightly
        // off the target loudness.
        limitPeaks(pcm, ceilingDb);
    }
}

}  // namespace soundbake
