// The manifest (assets/art/manifest.txt) says which sources make which
// output, and the tables (.tsv) expand one template into many frames.
//
//   sheet   <out>.plist [each=<rows.tsv>]  a sprite sheet and its picture beside it
//     frame <name>.png <source.svg> [scale=0.5] [file=<folder>]
//     table <rows.tsv> template=<source.svg> name=<pattern> [cross=<more.tsv>] [scale=0.5] [file=<folder>]
//   picture <out>.png <source.svg> [scale=0.5]
//   font    <out>.fnt [size=60] [charset=<file>]
//
// Output paths are relative to the baked assets folder, sources relative to
// the manifest. A table row's columns are parameters of its template; `cross`
// repeats every row once per row of a second table (states, poses, times of
// day). `each` makes the sheet once per row of its table, the row's values
// filling the sheet's path and every frame under it (a stage's three times of
// day). `file=` writes the untrimmed picture also as a file of that folder.
#pragma once

#include <string>
#include <vector>

#include "Common.h"
#include "Svg.h"

namespace bake {

struct FrameSpec {
    std::string name;  // the frame name, e.g. "btn_ok_up.png"
    fs::path source;
    Params params;  // row values over the palette
    double scale = 1;
    std::string alsoFile;  // folder for a copy as a loose file, or ""
    std::string origin;    // "manifest.txt:12" or "buttons.tsv:3", for messages
};

enum class OutputKind { Sheet, Picture, Font };

struct OutputSpec {
    OutputKind kind = OutputKind::Sheet;
    std::string path;               // relative to the baked assets folder
    std::vector<FrameSpec> frames;  // a picture has exactly one
    int fontSize = 60;
    fs::path charset;
    std::string origin;
};

struct Manifest {
    fs::path file;
    fs::path palette;  // parts/palette.txt beside the manifest, when there is one
    Params colours;
    std::vector<OutputSpec> outputs;
};

// One row per entry: column name to value. Columns are separated by a tab or
// by two or more spaces; '#' starts a comment line.
struct Table {
    std::vector<Params> rows;
    std::vector<int> lines;
};
Table readTable(const fs::path& file);
Params readPalette(const fs::path& file);

Manifest readManifest(const fs::path& file);

}  // namespace bake
