/*
 * Collects pictures as pairs of label and image, then paints them into a grid with Cairo and Pango
 * and writes the grid as one PNG. Frames of a sheet are cut from its texture and put back at their
 * untrimmed size, while loose PNG files are taken whole. Sheets are read before loose files,
 * because reading a sheet records its texture path, and a recorded texture is left out of the
 * loose pictures.
 */
#include "ContactSheet.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <set>

#include "Image.h"
#include "Sheet.h"
#include "Text.h"

namespace bake {
namespace {

constexpr int kCell = 200;  // largest side of a shown picture
constexpr int kLabel = 34;  // room for two lines of the name
constexpr int kGap = 12;
constexpr int kColumns = 8;

struct Entry {
    std::string label;
    Image picture;
};

void addSheet(const fs::path& plist, std::vector<Entry>& out, std::set<fs::path>& textures) {
    PlistSheet sheet = readPlist(readFile(plist), plist.string());
    fs::path texture = plist.parent_path() / sheet.textureFileName;
    // Normalised so that "a/./b.png" and "a/b.png" count as the same file when loose pictures are
    // checked against this set.
    textures.insert(texture.lexically_normal());
    Image page = Image::readPng(texture);
    for (const PlacedFrame& f : sheet.frames) {
        // Put the trimmed pixels back at their place in the untrimmed picture.
        Image full(std::max(1, f.sourceW), std::max(1, f.sourceH));
        full.drawOver(page.crop(f.frame), f.source.x, f.source.y);
        out.push_back({f.name, std::move(full)});
    }
}

}  // namespace

int makeContactSheet(const fs::path& input, const fs::path& output) {
    std::vector<Entry> entries;
    std::set<fs::path> textures;
    if (fs::is_directory(input)) {
        std::vector<fs::path> plists, pngs;
        for (const auto& e : fs::recursive_directory_iterator(input)) {
            if (!e.is_regular_file()) continue;
            if (e.path().extension() == ".plist") plists.push_back(e.path());
            if (e.path().extension() == ".png") pngs.push_back(e.path());
        }
        // Directory iteration has no fixed order; sorting keeps the page the same from run to run.
        std::sort(plists.begin(), plists.end());
        std::sort(pngs.begin(), pngs.end());
        for (const fs::path& p : plists) addSheet(p, entries, textures);
        for (const fs::path& p : pngs)
            if (!textures.count(p.lexically_normal()))
                entries.push_back({fs::relative(p, input).string(), Image::readPng(p)});
    } else {
        addSheet(input, entries, textures);
    }
    // The grid below divides by the column count, which would be 0 without an entry.
    if (entries.empty()) throw BakeError(input.string(), "holds no sheet or picture");

    int columns = std::min<int>(kColumns, static_cast<int>(entries.size()));
    // Rounds up so that a part-filled last row gets its space: 17 entries in 8 columns give (17 +
    // 7) / 8 = 3 rows.
    int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    int cellW = kCell + kGap, cellH = kCell + kLabel + kGap;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW + kGap, rows * cellH + kGap);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.36, 0.36, 0.4);
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        int cx = kGap + static_cast<int>(i % columns) * cellW, cy = kGap + static_cast<int>(i / columns) * cellH;
        // A checkerboard shows what is transparent.
        for (int y = 0; y < kCell; y += 10)
            for (int x = 0; x < kCell; x += 10) {
                double v = ((x + y) / 10) % 2 ? 0.8 : 0.92;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                cairo_fill(cr);
            }
        Image& pic = entries[i].picture;
        // Shrinks to fit but does not enlarge: 400 by 100 gets a scale of 0.5, 100 by 50 stays at
        // 1.
        double s = std::min(1.0, static_cast<double>(kCell) / std::max(pic.width, pic.height));
        // Wraps the entry's own pixels without a copy, so `entries` must stay untouched until the
        // surface is released.
        cairo_surface_t* ps = pic.surface();
        cairo_save(cr);
        // Centres the scaled picture: 400 by 100 at 0.5 covers 200 by 50, so it starts 75 down.
        cairo_translate(cr, cx + (kCell - pic.width * s) / 2, cy + (kCell - pic.height * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, ps, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(ps);

        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* desc = pango_font_description_from_string("Sans 9");
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        std::string label = entries[i].label + "  " + std::to_string(pic.width) + "x" + std::to_string(pic.height);
        pango_layout_set_text(layout, label.c_str(), -1);
        pango_layout_set_width(layout, kCell * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
        // A negative height counts lines instead of Pango units: a longer label is cut to two
        // lines, with an ellipsis in its middle.
        pango_layout_set_height(layout, -2);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));  // names break without a dash
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, cx, cy + kCell + 2);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    Image sheet = Image::fromSurface(surface);
    cairo_surface_destroy(surface);
    sheet.writePng(output);
    return static_cast<int>(entries.size());
}

}  // namespace bake
