// Sprite sheets: trimmed frames packed without overlap into one picture of at
// most 4096 pixels a side, identical frames sharing their pixels, and the
// property list that tells the engine where each frame lies.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace bake {

inline constexpr int kMaxSheetSide = 4096;
inline constexpr int kExtrude = 2;

struct TrimmedFrame {
    std::string name;
    Image pixels;  // the trimmed picture
    Box source;    // the trimmed box inside the untrimmed picture
    int sourceW = 0, sourceH = 0;
};

// Cuts the transparent border off a rendered picture.
TrimmedFrame trimFrame(const std::string& name, const Image& full);

struct PlacedFrame {
    std::string name;
    Box frame;  // in the sheet
    Box source;
    int sourceW = 0, sourceH = 0;
    // Centre of the trimmed box minus centre of the untrimmed picture, y up.
    double offsetX() const { return source.x + source.w / 2.0 - sourceW / 2.0; }
    double offsetY() const { return sourceH / 2.0 - (source.y + source.h / 2.0); }
};

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<PlacedFrame> frames;  // in the order given
    int uniquePictures = 0;
};

// Packs the frames; throws when they cannot fit in 4096 by 4096. `sheetName`
// names the sheet in messages.
SheetLayout packFrames(const std::vector<TrimmedFrame>& frames, const std::string& sheetName);
Image composeSheet(const std::vector<TrimmedFrame>& frames, const SheetLayout& layout);

std::string writePlist(const SheetLayout& layout, const std::string& textureFileName);
// Reads a sheet's property list back (for review and for tests).
struct PlistSheet {
    std::string textureFileName;
    int width = 0, height = 0;
    std::vector<PlacedFrame> frames;                 // sorted by name
    std::vector<std::pair<double, double>> offsets;  // as written, per frame
};
PlistSheet readPlist(const std::string& text, const std::string& file);

}  // namespace bake
