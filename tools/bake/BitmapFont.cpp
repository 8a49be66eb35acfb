/*
 * Gathers the characters that texts use and draws them, outlined, onto one page with a .fnt
 * description. The add functions fill a CharSet in which the first file to use a character stays
 * recorded; JSON strings and code literals both pass through addTextFile. bakeBitmapFont checks
 * the whole set against the font, measures the line, draws the glyphs in parallel, then packs them
 * and lists them by ascending code point. Fonts::init must have run before it.
 */
#include "BitmapFont.h"

#include <pango/pangocairo.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "Parallel.h"
#include "Sheet.h"
#include "Text.h"

namespace bake {

// Runs from the space to '~' (0x7E), 95 characters in all.
void addAscii(CharSet& set) {
    for (char32_t c = 0x20; c < 0x7F; ++c) set.emplace(c, "printable ASCII");
}

void addTextFile(CharSet& set, const std::string& text, const std::string& file) {
    for (char32_t c : utf8Decode(text))
        if (c >= 0x20 && c != 0x7F) set.emplace(c, file);
}

void addJsonFile(CharSet& set, const std::string& json, const std::string& file) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    // Raises no error: in a bake, the check for broken tables is validateJson in the job that
    // copies them.
    if (doc.HasParseError()) return addTextFile(set, json, file);
    // A lambda cannot name itself, so it is handed in as self in order to recurse. Numbers,
    // booleans and null add nothing.
    auto visit = [&](auto& self, const rapidjson::Value& v) -> void {
        if (v.IsString()) {
            addTextFile(set, std::string(v.GetString(), v.GetStringLength()), file);
        } else if (v.IsArray()) {
            for (const auto& item : v.GetArray()) self(self, item);
        } else if (v.IsObject()) {
            // Only the values are visited; object keys are not counted as shown text.
            for (const auto& m : v.GetObject()) self(self, m.value);
        }
    };
    visit(visit, doc);
}

// A small scanner that steps over comments and literals as whole units. That way a quote inside a
// comment opens no string, and the slashes in "a//b" start no comment. An unclosed block comment
// or raw string ends the scan.
void addCodeFile(CharSet& set, const std::string& code, const std::string& file) {
    size_t i = 0, n = code.size();
    auto literal = [&](size_t from, size_t to) { addTextFile(set, code.substr(from, to - from), file); };
    while (i < n) {
        char c = code[i];
        if (c == '/' && i + 1 < n && code[i + 1] == '/') {
            i = code.find('\n', i);
            if (i == std::string::npos) return;
        } else if (c == '/' && i + 1 < n && code[i + 1] == '*') {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) return;
            i += 2;
        } else if (c == 'R' && i + 1 < n && code[i + 1] == '"') {
            size_t open = code.find('(', i + 2);
            if (open == std::string::npos) return;
            // For R"x(text)x" the delimiter is the "x" between the quote and the bracket, so the
            // literal ends at )x" and may itself contain quotes and line breaks.
            std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            size_t end = code.find(close, open + 1);
            if (end == std::string::npos) return;
            literal(open + 1, end);
            i = end + close.size();
        } else if (c == '"' || c == '\'') {
            // A backslash skips the character after it, so \" does not end the string. A line
            // break does end it, so a lone quote, as in 1'000, costs at most the rest of its line.
            size_t j = i + 1;
            while (j < n && code[j] != c && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
            // Escapes are copied as they stand; they are ASCII, which the font holds anyway.
            if (c == '"') literal(i + 1, std::min(j, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
}

namespace {

// One drawn character; the offsets place its padded image relative to the pen and the top of the
// line. Blank characters have an empty image and only an advance.
struct Glyph {
    char32_t id = 0;
    Image pixels;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

}  // namespace

BakedFont bakeBitmapFont(const CharSet& chars, const BitmapFontStyle& style, const std::string& pageFile,
                         const std::string& fontName, unsigned threads) {
    const Fonts& fonts = Fonts::get();
    // Checks every character before any drawing starts. The space and the ideographic space
    // (0x3000) are exempt, as they have nothing to draw.
    for (const auto& [c, file] : chars)
        if (c != ' ' && c != 0x3000 && !fonts.hasGlyph(c))
            throw BakeError(file, "the font lacks the glyph " + describeChar(c) + ", used here");
    Rgba fill, outline;
    parseColour(style.fill, fill);
    parseColour(style.outline, outline);
    // Room for the outer half of the outline plus one pixel: a width of 9 gives ceil(4.5) + 1 = 6.
    const int pad = static_cast<int>(std::ceil(style.outlineWidth / 2)) + 1;

    // The caller owns the returned layout and must release it with g_object_unref.
    auto makeLayout = [&](PangoContext* ctx) {
        PangoLayout* layout = pango_layout_new(ctx);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, fonts.family().c_str());
        pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        return layout;
    };

    // Line metrics, from the font as a whole.
    PangoContext* ctx = pango_font_map_create_context(fonts.fontMap());
    PangoLayout* probe = makeLayout(ctx);
    pango_layout_set_text(probe, "M", -1);
    PangoRectangle probeLogical;
    pango_layout_get_pixel_extents(probe, nullptr, &probeLogical);
    const int lineHeight = probeLogical.height;
    const int base = pango_layout_get_baseline(probe) / PANGO_SCALE;
    g_object_unref(probe);
    g_object_unref(ctx);

    std::vector<char32_t> ids;
    for (const auto& [c, file] : chars) ids.push_back(c);
    // Sized before the loop, so each worker fills its own slot and the vector never moves.
    std::vector<Glyph> glyphs(ids.size());
    parallelFor(ids.size(), threads, [&](size_t i) {
        Glyph& g = glyphs[i];
        g.id = ids[i];
        // Each glyph gets its own context and layout, because these objects must not be used by
        // two threads at once.
        PangoContext* c = pango_font_map_create_context(fonts.fontMap());
        PangoLayout* layout = makeLayout(c);
        std::string text = utf8Encode(g.id);
        pango_layout_set_text(layout, text.c_str(), -1);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // The shift between this glyph's baseline and the common one. With a baseline of 58 and a
        // base of 55 it is 3, and taking it off yOffset sets the glyph on the same line as the
        // others.
        int lineTop = pango_layout_get_baseline(layout) / PANGO_SCALE - base;
        // Neighbours' outlines touch but do not cover each other's letters.
        g.xAdvance = logical.width + static_cast<int>(std::lround(style.outlineWidth / 4));
        // The half-width comma and full stop keep a digit's width, which leaves
        // a gap in shortened numbers ("2,4K"); they end just after their ink.
        if ((g.id == U',' || g.id == U'.') && ink.width > 0)
            g.xAdvance = std::min(g.xAdvance, ink.x + ink.width + static_cast<int>(std::lround(style.outlineWidth)));
        if (ink.width <= 0 || ink.height <= 0) {
            g.pixels = Image(0, 0);
        } else {
            g.pixels = Image(ink.width + 2 * pad, ink.height + 2 * pad);
            // The image begins pad pixels before the ink, so the offset moves back by as much and
            // the letter itself stays in place.
            g.xOffset = ink.x - pad;
            g.yOffset = ink.y - pad - lineTop;
            cairo_surface_t* s = g.pixels.surface();
            cairo_t* cr = cairo_create(s);
            // Puts the top left corner of the ink at (pad, pad): with ink.x = 3 and pad = 6 the
            // text starts at 3 and its ink at 6.
            cairo_move_to(cr, pad - ink.x, pad - ink.y);
            pango_cairo_update_layout(cr, layout);
            pango_cairo_layout_path(cr, layout);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, style.outlineWidth);
            cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
            // The outline comes first and the letter is painted over its inner half; in the
            // reverse order the stroke would thin the letter.
            cairo_stroke(cr);
            // cairo_stroke clears the path and with it the current point, so the position is set
            // again.
            cairo_move_to(cr, pad - ink.x, pad - ink.y);
            cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
            pango_cairo_show_layout(cr, layout);
            cairo_destroy(cr);
            // Makes sure that the drawing has reached the pixel memory before the image is read.
            cairo_surface_flush(s);
            cairo_surface_destroy(s);
        }
        g_object_unref(layout);
        g_object_unref(c);
    });

    std::vector<TrimmedFrame> frames;
    // Maps a glyph to its frame, with SIZE_MAX for blanks: space, A, B gives SIZE_MAX, 0, 1.
    std::vector<size_t> frameOf(glyphs.size(), SIZE_MAX);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].pixels.width == 0) continue;
        frameOf[i] = frames.size();
        TrimmedFrame f;
        f.name = utf8Encode(glyphs[i].id);
        f.pixels = glyphs[i].pixels;
        // The full image counts as the frame, since trimming it here would make the offsets
        // computed above wrong.
        f.source = {0, 0, f.pixels.width, f.pixels.height};
        f.sourceW = f.pixels.width;
        f.sourceH = f.pixels.height;
        frames.push_back(std::move(f));
    }
    if (frames.empty()) throw BakeError(fontName, "no visible character to bake");
    SheetLayout layout = packFrames(frames, fontName);
    BakedFont out;
    out.page = composeSheet(frames, layout);

    std::string& s = out.fnt;
    s += "info face=\"" + fonts.family() + "\" size=" + std::to_string(style.size) +
         " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" +
         std::to_string(2 * kExtrude) + "," + std::to_string(2 * kExtrude) + "\n";
    s += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
         " scaleW=" + std::to_string(layout.width) + " scaleH=" + std::to_string(layout.height) + " pages=1 packed=0\n";
    s += "page id=0 file=\"" + pageFile + "\"\n";
    s += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // Looks up by index, so layout.frames must keep the order of the frames passed in. Blanks
        // get an empty box but still a line with their advance, which keeps spaces wide.
        Box b = frameOf[i] == SIZE_MAX ? Box{0, 0, 0, 0} : layout.frames[frameOf[i]].frame;
        s += "char id=" + std::to_string(static_cast<unsigned>(g.id)) + " x=" + std::to_string(b.x) +
             " y=" + std::to_string(b.y) + " width=" + std::to_string(b.w) + " height=" + std::to_string(b.h) +
             " xoffset=" + std::to_string(g.xOffset) + " yoffset=" + std::to_string(g.yOffset) +
             " xadvance=" + std::to_string(g.xAdvance) + " page=0 chnl=15\n";
    }
    return out;
}

}  // namespace bake
