// Decodes a baked MP3 the way the game's player does (dropping the encoder's delay and padding) and runs the
// baker as a separate program, for the checks on the sound files.
#pragma once

#include <filesystem>
#include <string>

#include "Pcm.h"

namespace soundtest {

// False with a reason when the decoder fails or writes something unreadable.
bool decodeMp3(const std::filesystem::path& mp3, soundbake::Pcm& out, std::string& error);

struct BakerRun {
    int exitCode = -1;
    std::string output;
};
BakerRun runBaker(const std::filesystem::path& src, const std::filesystem::path& out);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace soundtest
