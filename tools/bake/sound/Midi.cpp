/*
 * Adds up the playing time of a MIDI file in two stages. The first walks through all tracks,
 * collecting tempo changes by absolute tick in one map and keeping the latest tick reached. The
 * second goes through that map in order and turns each stretch of ticks into seconds at the tempo
 * in force.
 */
#include "Midi.h"

#include <algorithm>
#include <map>

namespace soundbake {
namespace {

// Reads within [pos, end) of a buffer it does not own. Reading past the end gives 0 and clears ok
// for good, so callers can read several values and check once.
struct Reader {
    const std::vector<std::uint8_t>& b;
    std::size_t pos = 0;
    std::size_t end = 0;
    bool ok = true;

    std::uint8_t byte() {
        if (pos >= end) {
            ok = false;
            return 0;
        }
        return b[pos++];
    }
    // Highest byte first: 01 e0 gives 480.
    std::uint32_t fixed(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    // Seven bits per byte, with the top bit set on all but the last: 83 60 gives 3 * 128 + 96 =
    // 480. A fourth byte that still asks for more is an error.
    std::uint32_t variable() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t c = byte();
            v = (v << 7) | (c & 0x7f);
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return v;
    }
};

}  // namespace

std::optional<double> midiLengthSeconds(const std::vector<std::uint8_t>& bytes) {
    Reader r{bytes, 0, bytes.size()};
    if (r.fixed(4) != 0x4d546864 || r.fixed(4) != 6) return std::nullopt;
    r.fixed(2);  // format
    const std::uint32_t tracks = r.fixed(2);
    const std::uint32_t division = r.fixed(2);
    if (!r.ok || division == 0 || (division & 0x8000)) return std::nullopt;  // time-code timing is not written here

    // Microseconds per quarter note; 500000 applies until the file sets another. The map is shared
    // by all tracks, since a tempo change in one governs them all.
    std::map<std::uint64_t, std::uint32_t> tempos{{0, 500000}};
    std::uint64_t lastTick = 0;
    for (std::uint32_t t = 0; t < tracks; ++t) {
        if (r.fixed(4) != 0x4d54726b) return std::nullopt;
        const std::uint32_t length = r.fixed(4);
        if (!r.ok || r.pos + length > bytes.size()) return std::nullopt;
        Reader tr{bytes, r.pos, r.pos + length};
        r.pos += length;
        std::uint64_t tick = 0;
        std::uint8_t status = 0;
        while (tr.ok && tr.pos < tr.end) {
            tick += tr.variable();
            std::uint8_t first = tr.byte();
            if (first == 0xff) {
                const std::uint8_t type = tr.byte();
                const std::uint32_t len = tr.variable();
                if (type == 0x51 && len == 3) {
                    tempos[tick] = tr.fixed(3);
                } else {
                    tr.pos += len;
                }
                if (type == 0x2f) break;
            } else if (first == 0xf0 || first == 0xf7) {
                tr.pos += tr.variable();
            } else {
                // Only the length of each event matters here: skip its data bytes.
                if (first & 0x80) {
                    // A byte without the top bit is already the first data byte of an event that
                    // reuses the previous status, so nothing more is read for it here.
                    status = first;
                    tr.byte();
                } else if (!status) {
                    return std::nullopt;
                }
                const std::uint8_t kind = status & 0xf0;
                // Program change and channel pressure have one data byte, the other channel events
                // two.
                if (kind != 0xc0 && kind != 0xd0) tr.byte();
            }
        }
        if (!tr.ok) return std::nullopt;
        lastTick = std::max(lastTick, tick);
    }
    double seconds = 0.0;
    std::uint64_t at = 0;
    std::uint32_t tempo = 500000;
    for (const auto& [tick, value] : tempos) {
        if (tick >= lastTick) break;
        // With a division of 480, 960 ticks at 500000 last 1 s; if the tempo then becomes 250000,
        // the next 960 ticks add 0.5 s.
        seconds += double(tick - at) * tempo / 1e6 / division;
        at = tick;
        tempo = value;
    }
    seconds += double(lastTick - at) * tempo / 1e6 / division;
    return seconds;
}

}  // namespace soundbake
