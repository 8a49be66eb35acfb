/*
 * Builds sprite sheets and reads their property lists back. Full pictures are trimmed first, then
 * packed into a layout that stores identical pictures once, and the layout then drives both the
 * drawn texture and the written plist. Packing and drawing must get the same frames in the same
 * order, because the layout's entries are matched to them by index. Reading is independent of that
 * path and needs only the plist text.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <pugixml.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace bake {
namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Quotes pass through unchanged, which suits the use here: the results go between tags and not
// into attributes.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Tries one canvas size and is true only when every rectangle found a place. The packer hands the
// rectangles back in their given order, so an index still means the same picture afterwards; after
// a failure their positions are not usable.
bool tryPack(std::vector<stbrp_rect>& rects, int w, int h) {
    // One node per pixel of width is what stb_rect_pack asks for, so that it cannot run out of
    // nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    for (auto& r : rects) r.was_packed = 0;
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

// Remembers where the visible part sat: a 100 by 80 picture, visible from (10, 20) to (29, 49),
// keeps 20 by 30 pixels with the source box {10, 20, 20, 30} and the size 100 by 80. A blank
// picture still keeps one pixel.
TrimmedFrame trimFrame(const std::string& name, const Image& full) {
    TrimmedFrame t;
    t.name = name;
    t.source = full.opaqueBox();
    t.pixels = full.crop(t.source);
    t.sourceW = full.width;
    t.sourceH = full.height;
    return t;
}

// Gives one placed frame per input frame, in input order. Frames with equal pixels share a
// rectangle but keep their own name, source box and full size.
SheetLayout packFrames(const std::vector<TrimmedFrame>& frames, const std::string& sheetName) {
    SheetLayout layout;
    // Identical trimmed pictures are stored once.
    std::vector<size_t> pictureOf(frames.size());
    std::vector<size_t> unique;  // index of the first frame with each picture
    // A multimap, because different pictures may share a hash; the hash only narrows the search,
    // and comparing size and pixels decides.
    std::multimap<uint64_t, size_t> byHash;
    for (size_t i = 0; i < frames.size(); ++i) {
        uint64_t h = frames[i].pixels.contentHash();
        // The size of `unique` means "not found", and it is also the index the picture gets if it
        // is added below.
        size_t found = unique.size();
        auto [lo, hi] = byHash.equal_range(h);
        for (auto it = lo; it != hi; ++it) {
            const Image& other = frames[unique[it->second]].pixels;
            if (other.width == frames[i].pixels.width && other.height == frames[i].pixels.height &&
                other.pixels == frames[i].pixels.pixels) {
                found = it->second;
                break;
            }
        }
        if (found == unique.size()) {
            byHash.emplace(h, unique.size());
            unique.push_back(i);
        }
        pictureOf[i] = found;
    }
    layout.uniquePictures = static_cast<int>(unique.size());

    std::vector<stbrp_rect> rects(unique.size());
    long long area = 0;
    int widest = 1, tallest = 1;
    for (size_t u = 0; u < unique.size(); ++u) {
        const Image& p = frames[unique[u]].pixels;
        rects[u].id = static_cast<int>(u);
        // The border of repeated pixels goes on both sides; were kExtrude 2, a picture 20 wide
        // would take 24.
        rects[u].w = p.width + 2 * kExtrude;
        rects[u].h = p.height + 2 * kExtrude;
        if (rects[u].w > kMaxSheetSide || rects[u].h > kMaxSheetSide)
            throw BakeError(sheetName, "frame " + frames[unique[u]].name + " is larger than " +
                                           std::to_string(kMaxSheetSide) + " pixels with its border");
        // Widened before multiplying, so the sum over many large frames does not overflow an int.
        area += static_cast<long long>(rects[u].w) * rects[u].h;
        widest = std::max(widest, rects[u].w);
        tallest = std::max(tallest, rects[u].h);
    }
    // Grow a near-square canvas, in steps of an eighth, until everything fits.
    int w = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area))));
    int h = std::max(tallest, w);
    w = std::min(w, kMaxSheetSide);
    h = std::min(h, kMaxSheetSide);
    while (!tryPack(rects, w, h)) {
        if (w == kMaxSheetSide && h == kMaxSheetSide)
            throw BakeError(sheetName, "its frames do not fit in " + std::to_string(kMaxSheetSide) + " by " +
                                           std::to_string(kMaxSheetSide) + " pixels; split the sheet");
        // The shorter side grows, width first on a tie: 100 by 100 becomes 112 by 100, then 112 by
        // 112, then 126 by 112. The minimum step of 8 keeps sides below 8 from standing still,
        // where an eighth rounds to 0.
        if (w <= h)
            w = std::min(kMaxSheetSide, w + std::max(8, w / 8));
        else
            h = std::min(kMaxSheetSide, h + std::max(8, h / 8));
    }
    // Cuts the canvas to the part in use. Starting at 1 gives an empty list of frames a 1 by 1
    // sheet.
    int usedW = 1, usedH = 1;
    for (const auto& r : rects) {
        usedW = std::max(usedW, r.x + r.w);
        usedH = std::max(usedH, r.y + r.h);
    }
    layout.width = usedW;
    layout.height = usedH;
    for (size_t i = 0; i < frames.size(); ++i) {
        const stbrp_rect& r = rects[pictureOf[i]];
        PlacedFrame p;
        p.name = frames[i].name;
        // Points inside the border, so the repeated pixels are not part of the frame.
        p.frame = {r.x + kExtrude, r.y + kExtrude, frames[i].pixels.width, frames[i].pixels.height};
        p.source = frames[i].source;
        p.sourceW = frames[i].sourceW;
        p.sourceH = frames[i].sourceH;
        layout.frames.push_back(std::move(p));
    }
    return layout;
}

// Needs the frames that made `layout`, in the same order.
Image composeSheet(const std::vector<TrimmedFrame>& frames, const SheetLayout& layout) {
    Image sheet(layout.width, layout.height);
    std::map<std::pair<int, int>, bool> drawn;
    for (size_t i = 0; i < frames.size(); ++i) {
        const PlacedFrame& p = layout.frames[i];
        // Rectangles do not overlap, so a corner seen before belongs to an identical picture that
        // is already drawn.
        if (drawn[{p.frame.x, p.frame.y}]) continue;
        drawn[{p.frame.x, p.frame.y}] = true;
        sheet.blitExtruded(frames[i].pixels, p.frame.x, p.frame.y, kExtrude);
    }
    return sheet;
}

std::string writePlist(const SheetLayout& layout, const std::string& textureFileName) {
    auto rect = [](const Box& b) {
        return "{{" + std::to_string(b.x) + "," + std::to_string(b.y) + "},{" + std::to_string(b.w) + "," +
               std::to_string(b.h) + "}}";
    };
    std::string s;
    s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Pointers are sorted so that the layout keeps its order; the text comes out by name, whatever
    // order the frames were given in.
    std::vector<const PlacedFrame*> sorted;
    for (const auto& f : layout.frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const PlacedFrame* f : sorted) {
        s += "    <key>" + xmlEscape(f->name) + "</key>\n    <dict>\n";
        s += "      <key>frame</key><string>" + rect(f->frame) + "</string>\n";
        s += "      <key>offset</key><string>{" + num(f->offsetX()) + "," + num(f->offsetY()) + "}</string>\n";
        s += "      <key>rotated</key><false/>\n";
        s += "      <key>sourceColorRect</key><string>" + rect(f->source) + "</string>\n";
        s += "      <key>sourceSize</key><string>{" + std::to_string(f->sourceW) + "," + std::to_string(f->sourceH) +
             "}</string>\n";
        s += "    </dict>\n";
    }
    s += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    s += "    <key>format</key><integer>2</integer>\n";
    s += "    <key>textureFileName</key><string>" + xmlEscape(textureFileName) + "</string>\n";
    s += "    <key>size</key><string>{" + std::to_string(layout.width) + "," + std::to_string(layout.height) +
         "}</string>\n";
    s += "  </dict>\n</dict>\n</plist>\n";
    return s;
}

namespace {

// "{{1,2},{3,4}}" or "{1,2}" into its numbers.
std::vector<double> numbers(const std::string& s) {
    std::vector<double> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtod(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Pairs each key with the element right after it, as property lists store them. The nodes are
// handles into the parsed document and must not outlive it.
std::map<std::string, pugi::xml_node> dictOf(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) out[k.text().get()] = k.next_sibling();
    return out;
}

}  // namespace

// Only broken XML or a missing "frames" or "metadata" stops the reading. Other absent keys yield
// an empty node, whose text is "", and the values that depend on them keep their defaults.
PlistSheet readPlist(const std::string& text, const std::string& file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) throw BakeError(file, "property list does not parse");
    auto top = dictOf(doc.child("plist").child("dict"));
    if (!top.count("frames") || !top.count("metadata")) throw BakeError(file, "not a sprite sheet");
    PlistSheet out;
    auto meta = dictOf(top["metadata"]);
    out.textureFileName = meta["textureFileName"].text().get();
    auto size = numbers(meta["size"].text().get());
    if (size.size() == 2) {
        out.width = static_cast<int>(size[0]);
        out.height = static_cast<int>(size[1]);
    }
    auto toBox = [](const std::vector<double>& v) {
        return v.size() == 4 ? Box{int(v[0]), int(v[1]), int(v[2]), int(v[3])} : Box{};
    };
    // Goes through a map, so frames come out sorted by name and not in file order.
    for (auto& [name, node] : dictOf(top["frames"])) {
        auto f = dictOf(node);
        PlacedFrame p;
        p.name = name;
        p.frame = toBox(numbers(f["frame"].text().get()));
        p.source = toBox(numbers(f["sourceColorRect"].text().get()));
        auto ss = numbers(f["sourceSize"].text().get());
        if (ss.size() == 2) {
            p.sourceW = int(ss[0]);
            p.sourceH = int(ss[1]);
        }
        auto off = numbers(f["offset"].text().get());
        // Pushed even when the offset is missing, so that offsets[i] always belongs to frames[i].
        out.offsets.push_back(off.size() == 2 ? std::pair{off[0], off[1]} : std::pair{0.0, 0.0});
        out.frames.push_back(std::move(p));
    }
    return out;
}

}  // namespace bake
