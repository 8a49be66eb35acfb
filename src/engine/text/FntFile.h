// The plain-text bitmap-font description (.fnt): one line per record
// ("info", "common", "page", "chars", "char", "kerning") of key=value pairs.
// Glyph offsets are measured from the top of the line, y down.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FntGlyph {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, top-left origin
    int xOffset = 0, yOffset = 0;             // from the pen position and the top of the line
    int xAdvance = 0;
    int page = 0;
};

struct FntFile {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;      // page size in pixels
    std::vector<std::string> pages;  // file names by page id, beside the .fnt
    std::map<char32_t, FntGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    const FntGlyph* glyph(char32_t c) const {
        auto it = glyphs.find(c);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    int kerningBetween(char32_t first, char32_t second) const {
        auto it = kerning.find({first, second});
        return it == kerning.end() ? 0 : it->second;
    }
};

// Parses a whole .fnt text. On malformed input returns nullopt and, when
// `error` is given, a short reason with the line number.
std::optional<FntFile> parseFnt(std::string_view text, std::string* error = nullptr);

}  // namespace eng
