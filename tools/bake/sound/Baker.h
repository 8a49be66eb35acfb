// Turns the tunes (music/*.abc) and the effects tables (sound/*.txt) of the asset sources into the game's
// MP3 files, bgm/<tune>.mp3 and se/<effect>.mp3. Each output is remade only when its source, the tool or
// the instrument bank changed; the outputs are made in parallel.
#pragma once

#include <filesystem>
#include <string>

namespace soundbake {

struct BakeOptions {
    std::filesystem::path src;  // the asset sources
    std::filesystem::path out;  // the built assets
    std::filesystem::path soundfont;
    unsigned threads = 0;  // 0: one per core
    bool force = false;    // remake everything
};

struct BakeReport {
    int made = 0;
    int upToDate = 0;
    std::string error;  // "<source>: <reason>" for the first output that could not be made
};

BakeReport bake(const BakeOptions& options);

// The instrument bank from the system's shared data folders, or an empty path.
std::filesystem::path findSoundfont();

}  // namespace soundbake
