// TrueType faces for system-font labels: finding the font file through the
// asset search paths, opening it at a pixel size, measuring and rendering
// lines. Faces stay open for the life of the process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SystemFontFace;  // an open face at one pixel size

class SystemFont {
public:
    // The face for a font name at a size in pixels. The name may be a font
    // file (".ttf", ".otf", ".ttc") found through the search paths; any other
    // name, and "", means the default face. Null when no file can be opened
    // (reported once as a missing font).
    static SystemFontFace* face(const std::string& fontName, int pixelSize);

    // The default face's file name, looked up through the search paths
    // ("MTLmr3m.ttf" in the "fonts" folder unless changed).
    static void setDefaultFontFile(const std::string& name);
    static const std::string& getDefaultFontFile();

    // Width of a line and the distance between lines, in pixels.
    static int lineWidth(SystemFontFace* face, std::u32string_view line);
    static int lineSkip(SystemFontFace* face);

    // Draws one line in white at (x, y) (top-left, pixels) into an RGBA buffer of
    // straight alpha, taking the larger coverage where glyphs overlap.
    static void renderLine(SystemFontFace* face, std::u32string_view line, int x, int y, std::vector<uint8_t>& rgba,
                           int width, int height);
};

}  // namespace eng
