// The loudness and peak targets that every baked tune and effect is levelled to, shared by the baker and the
// checks on its output.
#pragma once

namespace soundbake {

constexpr int kSampleRate = 44100;
// Gated loudness in dB relative to full scale (see Pcm.h). Effects sit a little under the music so that a
// tap does not jump out of the tune it plays over.
constexpr double kMusicLoudnessDb = -18.0;
constexpr double kEffectLoudnessDb = -21.0;
// Peaks are held below this before encoding, so that the encoder's ripple stays under -1 dBFS.
constexpr double kPeakCeilingDb = -1.6;
// How far a recipe may move an effect from the common target.
constexpr double kMaxEffectTrimDb = 6.0;

}  // namespace soundbake
