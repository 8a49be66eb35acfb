/*
 * Loads one font file into a private fontconfig configuration and uses it to draw captions fitted
 * to boxes. Fonts::init has to run before drawText, which fetches the shared instance through
 * Fonts::get, checks each character against the font, measures the layout and only then paints.
 * The instance is guarded by a mutex, while the Pango font map is kept per thread. The colour
 * parser and the UTF-8 helpers hold no state and need no font.
 */
#include "Text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace bake {
namespace {

std::mutex fontsMutex;
std::unique_ptr<Fonts> fontsInstance;

}  // namespace

// The new instance is published only after every step has succeeded, so a failed load leaves the
// previous font in place.
void Fonts::init(const fs::path& fontFile) {
    std::lock_guard lock(fontsMutex);
    if (fontsInstance && fontsInstance->file_ == fontFile) return;
    if (!fs::exists(fontFile)) throw BakeError(fontFile.string(), "missing font file");
    auto f = std::make_unique<Fonts>();
    f->file_ = fontFile;
    // A configuration made this way starts empty, without the system's fonts, so Pango can find
    // only the file added next.
    FcConfig* config = FcConfigCreate();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fontFile.c_str())))
        throw BakeError(fontFile.string(), "not a font fontconfig can read");
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    if (!set || set->nfont < 1) throw BakeError(fontFile.string(), "holds no font");
    FcChar8* family = nullptr;
    // Family and character set come from the first font in the file. The strings and sets returned
    // by these getters belong to the pattern, so the name is copied and the character set gets its
    // own reference, which the destructor gives back.
    FcPatternGetString(set->fonts[0], FC_FAMILY, 0, &family);
    f->family_ = family ? reinterpret_cast<const char*>(family) : "";
    FcCharSet* charset = nullptr;
    FcPatternGetCharSet(set->fonts[0], FC_CHARSET, 0, &charset);
    f->charset_ = charset ? FcCharSetCopy(charset) : nullptr;
    f->config_ = config;
    fontsInstance = std::move(f);
}

Fonts::~Fonts() {
    if (charset_) FcCharSetDestroy(static_cast<FcCharSet*>(charset_));
    if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

// The lock covers only the lookup. The reference is good until init loads a different file, which
// destroys the old instance.
const Fonts& Fonts::get() {
    std::lock_guard lock(fontsMutex);
    if (!fontsInstance) throw BakeError("font", "the baker's font was not loaded");
    return *fontsInstance;
}

// Without a character set every character counts as missing.
bool Fonts::hasGlyph(char32_t c) const {
    return charset_ && FcCharSetHasChar(static_cast<FcCharSet*>(charset_), static_cast<FcChar32>(c));
}

PangoFontMap* Fonts::fontMap() const {
    struct Holder {
        PangoFontMap* map = nullptr;
        const void* config = nullptr;
        ~Holder() {
            if (map) g_object_unref(map);
        }
    };
    // The map stays owned by this holder, which releases it when the thread ends; callers must not
    // unref it. It is rebuilt when the configuration differs from the one it was made for.
    thread_local Holder holder;
    if (holder.config != config_) {
        if (holder.map) g_object_unref(holder.map);
        holder.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(holder.map), static_cast<FcConfig*>(config_));
        holder.config = config_;
    }
    return holder.map;
}

// Leaves out untouched when it returns false. Short forms are widened first: "#f80" becomes
// "ff8800", then "ff8800ff", giving 1, 0.533, 0 and full alpha.
bool parseColour(std::string_view text, Rgba& out) {
    if (text == "none" || text == "transparent") {
        out = {0, 0, 0, 0};
        return true;
    }
    if (text.empty() || text[0] != '#') return false;
    std::string hex(text.substr(1));
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex += "ff";
    if (hex.size() != 8) return false;
    unsigned v[4];
    for (int i = 0; i < 4; ++i) {
        if (std::sscanf(hex.c_str() + i * 2, "%2x", &v[i]) != 1) return false;
    }
    // sscanf also accepts blanks, signs and an "0x" prefix, so every character is checked as well.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    out = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
    return true;
}

std::u32string utf8Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length; 0 marks a byte that cannot start a character.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte, and each further byte adds six. For E3 81 82
        // the mask is 0x0F: 3, then 0xC1, then 0x3042.
        char32_t v = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            v = (v << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? v : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character right behind a
        // broken one is still decoded.
        i += ok ? len : 1;
    }
    return out;
}

// The inverse of the decoding above: 0x3042 splits into 3, 1 and 2 and becomes E3 81 82.
std::string utf8Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string describeChar(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return "'" + utf8Encode(c) + "' (" + code + ")";
}

void drawText(cairo_t* cr, const std::string& text, const TextBox& box, const TextStyle& style,
              const std::string& file) {
    const Fonts& fonts = Fonts::get();
    // Checked before any Pango object exists, so the throw has nothing to release. Line breaks,
    // spaces and the ideographic space U+3000 draw no ink and need no glyph.
    for (char32_t c : utf8Decode(text)) {
        if (c == '\n' || c == ' ' || c == 0x3000) continue;
        if (!fonts.hasGlyph(c)) throw BakeError(file, "the font lacks the glyph " + describeChar(c));
    }
    PangoContext* context = pango_font_map_create_context(fonts.fontMap());
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, fonts.family().c_str());
    // An absolute size is in device units, so the machine's DPI setting does not change it.
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, style.align == Align::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
    if (style.lineSpacing != 1.0) pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    // The outline grows the letters by half its width on every side.
    double grow = style.strokeWidth / 2;
    // An outline 6 wide takes 3 from each side, leaving 94 of a box 100 wide for the letters.
    double innerW = box.w - 2 * grow, innerH = box.h - 2 * grow;
    if (style.wrap) {
        // Pango takes widths in units of 1/PANGO_SCALE pixel, and a negative one would switch
        // wrapping off, hence the minimum of 1.
        pango_layout_set_width(layout, static_cast<int>(std::max(1.0, innerW) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Never returns: it frees the layout and context, then throws. The message is formatted before
    // they go.
    auto overflow = [&](const char* what, double have, double allowed) {
        char msg[160];
        std::snprintf(msg, sizeof msg, " overflows its box: %.0f pixels %s, the box allows %.0f", have, what, allowed);
        g_object_unref(layout);
        g_object_unref(context);
        throw BakeError(file, "text \"" + text + "\"" + msg);
    };
    // Extents are whole pixels, and the half pixel forgives rounding: with 94 allowed, 94 passes
    // and 95 stops the bake. The box is measured before rotation.
    if (logical.width > innerW + 0.5) overflow("wide", logical.width, innerW);
    if (logical.height > innerH + 0.5) overflow("high", logical.height, innerH);

    double left = box.x + grow;
    if (!style.wrap && style.align == Align::Center) left = box.x + (box.w - logical.width) / 2;
    if (!style.wrap && style.align == Align::Right) left = box.x + box.w - grow - logical.width;
    // In the middle case a text 30 high in a box at y 10 and 50 high starts at 10 + (50 - 30) / 2
    // = 20.
    double top = style.valign == VAlign::Top      ? box.y + grow
                 : style.valign == VAlign::Bottom ? box.y + box.h - grow - logical.height
                                                  : box.y + (box.h - logical.height) / 2;
    left -= logical.x;
    top -= logical.y;
    cairo_save(cr);
    if (box.rotate != 0) {
        // Moves the box's centre to the origin, turns, and moves back, so the box rotates about
        // its centre.
        cairo_translate(cr, box.x + box.w / 2, box.y + box.h / 2);
        cairo_rotate(cr, box.rotate * M_PI / 180);
        cairo_translate(cr, -(box.x + box.w / 2), -(box.y + box.h / 2));
    }
    cairo_move_to(cr, left, top);
    pango_cairo_update_layout(cr, layout);
    // The outline goes first, so that the fill covers the half of it lying inside the letters.
    if (style.strokeWidth > 0 && style.stroke.a > 0) {
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, style.strokeWidth);
        cairo_set_source_rgba(cr, style.stroke.r, style.stroke.g, style.stroke.b, style.stroke.a);
        cairo_stroke(cr);
        // Stroking clears the path and with it the current point, which the fill below starts
        // from.
        cairo_move_to(cr, left, top);
    }
    cairo_set_source_rgba(cr, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    g_object_unref(context);
}

}  // namespace bake
