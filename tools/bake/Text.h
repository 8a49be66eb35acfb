// Text in pictures and in the bitmap font: the game's rounded font, loaded
// from its file into a private font configuration so that no other font on
// the machine can stand in for a missing glyph, and laid out with Pango.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <string>

#include "Common.h"

namespace bake {

class Fonts {
public:
    // Loads the font file once; later calls with the same file do nothing.
    static void init(const fs::path& fontFile);
    static const Fonts& get();
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    const std::string& family() const { return family_; }
    const fs::path& file() const { return file_; }
    bool hasGlyph(char32_t c) const;
    // Pango's font maps are not shared between threads, so each thread has one.
    PangoFontMap* fontMap() const;

private:
    fs::path file_;
    std::string family_;
    void* config_ = nullptr;   // FcConfig
    void* charset_ = nullptr;  // FcCharSet
};

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};
// "#rgb", "#rrggbb", "#rrggbbaa" or "none" (fully transparent).
bool parseColour(std::string_view text, Rgba& out);

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    double size = 32;  // pixels
    Rgba fill{1, 1, 1, 1};
    Rgba stroke{0, 0, 0, 0};
    double strokeWidth = 0;  // the outline's full width; half of it lies outside the letters
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;         // break lines at the box's width
    double lineSpacing = 1.0;  // multiple of the font's line height
};

struct TextBox {
    double x = 0, y = 0, w = 0, h = 0;
    double rotate = 0;  // degrees about the box's centre
};

// Lays `text` out in `box` and draws it; stops the bake, naming `file`, when a
// glyph is missing from the font or the text does not fit the box.
void drawText(cairo_t* cr, const std::string& text, const TextBox& box, const TextStyle& style,
              const std::string& file);

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string utf8Decode(std::string_view s);
std::string utf8Encode(char32_t c);
// "'あ' (U+3042)", for messages.
std::string describeChar(char32_t c);

}  // namespace bake
