// The bitmap font that labels draw with: every character the game can show
// in it, white with the brown outline, on one page beside a plain-text .fnt.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace bake {

// Each character and the first file that uses it, for messages.
using CharSet = std::map<char32_t, std::string>;

// Printable ASCII, which the font always holds.
void addAscii(CharSet& set);
// Every character of a text file (a table, a character-set list).
void addTextFile(CharSet& set, const std::string& text, const std::string& file);
// The characters of a JSON file's strings, escapes decoded; text that does
// not parse counts as plain text.
void addJsonFile(CharSet& set, const std::string& json, const std::string& file);
// The characters inside the string literals of a C++ file; comments do not count.
void addCodeFile(CharSet& set, const std::string& code, const std::string& file);

struct BitmapFontStyle {
    int size = 60;            // pixels
    double outlineWidth = 9;  // full stroke width; half lies outside the letters
    std::string fill = "#ffffff";
    std::string outline = "#5b3a29";
};

struct BakedFont {
    std::string fnt;
    Image page;
};

// Stops, naming the character and the file that uses it, when the font lacks a glyph.
BakedFont bakeBitmapFont(const CharSet& chars, const BitmapFontStyle& style, const std::string& pageFile,
                         const std::string& fontName, unsigned threads);

}  // namespace bake
