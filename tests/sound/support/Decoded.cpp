/*
 * Runs the outside programs for the sound tests and hands back plain values. decodeMp3 has lame
 * write a WAV and walks its chunks into float samples; runBaker returns the baker's exit code and
 * output. Both keep their working files in a ScratchDir, which is cleared when the call ends.
 */
#include "Decoded.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "Spawn.h"

namespace fs = std::filesystem;

namespace soundtest {
namespace {

// Reads a little-endian number from the top byte down: 0x44 0xAC gives 0xAC44, 44100. The cast
// stops a negative char from filling the upper bits. The caller keeps at + bytes inside b.
std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

}  // namespace

bool decodeMp3(const fs::path& mp3, soundbake::Pcm& out, std::string& error) {
    ScratchDir dir("decode");
    const fs::path wav = dir.path() / "out.wav";
    const auto r =
        soundbake::spawnAndWait({"lame", "--quiet", "--decode", mp3.string(), wav.string()}, dir.path() / "lame.log");
    if (r.exitCode != 0) {
        error = "lame could not decode " + mp3.string() + ": " + r.output;
        return false;
    }
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened reads as empty and ends here too.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) {
        error = "the decoder wrote no WAV";
        return false;
    }
    int channels = 0, rate = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le(b, at + 4, 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // The chunk's body starts at at + 8; the channel count lies 2 bytes into it and the
            // rate 4.
            channels = int(le(b, at + 10, 2));
            rate = int(le(b, at + 12, 4));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
            const std::size_t bytes = std::min<std::size_t>(size, b.size() - at - 8);
            out.channels = channels;
            out.rate = rate;
            // Drops a partial last frame: 10 bytes in stereo give 10 / 2 / 2 * 2 = 4 samples.
            out.samples.resize(bytes / 2 / channels * channels);
            for (std::size_t i = 0; i < out.samples.size(); ++i) {
                out.samples[i] = float(std::int16_t(le(b, at + 8 + 2 * i, 2))) / 32768.0f;
            }
            return true;
        }
        // Chunks are padded to an even length, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = "the decoded WAV has no samples";
    return false;
}

BakerRun runBaker(const fs::path& src, const fs::path& out) {
    ScratchDir logs("log");
    const auto r = soundbake::spawnAndWait({TEPO_BAKE_SOUND, "--src", src.string(), "--out", out.string(), "-j", "4"},
                                           logs.path() / "baker.log");
    return {r.exitCode, r.output};
}

ScratchDir::ScratchDir(const std::string& name) {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, the counter folders of the
    // same name within one.
    path_ = fs::temp_directory_path() /
            ("tepo-sound-test-" + std::to_string(getpid()) + "-" + name + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With ec a failed removal is ignored; an exception leaving a destructor would end the
    // program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& relative, const std::string& text) const {
    const fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // baker starts. A second write replaces the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace soundtest
