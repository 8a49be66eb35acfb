// One bake: reads the manifest and the tables, decides which outputs changed
// since the last bake (a content hash per output), renders those on every
// core and writes them to the assets folder that the game searches.
#pragma once

#include <string>
#include <vector>

#include "Common.h"

namespace bake {

struct BakeOptions {
    fs::path src;                     // the assets/ folder of the sources
    fs::path out;                     // the baked assets folder
    std::vector<fs::path> code;       // folders whose string literals the bitmap font must cover
    std::vector<fs::path> codeSkip;   // folders inside those whose literals are never shown (the engine's)
    fs::path fontFile;                // the rounded font
    std::vector<fs::path> fontNotes;  // its copyright and licence texts, shipped beside it
    unsigned threads = 0;             // 0: one per core
    bool progress = false;            // one updating line on the terminal
};

struct BakeReport {
    int outputs = 0;
    std::vector<std::string> baked;  // outputs written this time, by path
};

// Stops with a BakeError naming the file and the reason.
BakeReport runBake(const BakeOptions& options);

}  // namespace bake
