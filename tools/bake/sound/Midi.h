// Reads how long a standard MIDI file plays, following its tempo changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace soundbake {

// Seconds from the start to the latest end-of-track; nothing when the bytes are not a MIDI file.
std::optional<double> midiLengthSeconds(const std::vector<std::uint8_t>& bytes);

}  // namespace soundbake
