/*
 * Turns a templated SVG and its includes into plain SVG plus a list of text boxes, then renders
 * both into one image. prepareSvg reads through the shared SourceCache, fills in parameters,
 * parses, splices in the includes and takes out the bake:text boxes; renderSvg lets librsvg draw
 * the rest and then calls drawText for each box. Includes must be resolved before the texts are
 * gathered, so that boxes from included files are found too. svgInputs follows includes on the raw
 * text, without parsing. Problems found here are thrown as BakeError with the file concerned.
 */
#include "Svg.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <functional>
#include <pugixml.hpp>
#include <set>

namespace bake {
namespace {

constexpr std::string_view kIncludeTag = "bake:include";
constexpr std::string_view kTextTag = "bake:text";

// Apostrophes pass unchanged, so a parameter used inside an attribute needs double quotes around
// it.
std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Counts from 1; an offset beyond the text gives the last line.
int lineOf(std::string_view text, ptrdiff_t offset) {
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// pugixml copies the buffer, so callers may pass a temporary string. parse_ws_pcdata keeps
// whitespace-only text nodes, which parse_default alone would drop. Line numbers in errors count
// in the text after parameter expansion.
void parseXml(pugi::xml_document& doc, const std::string& text, const std::string& file) {
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r)
        throw BakeError(file,
                        "SVG does not parse: line " + std::to_string(lineOf(text, r.offset)) + ": " + r.description());
}

// The fallback covers only a missing attribute; one that is present must start with a number.
// strtod stops at the first character that does not fit, so "12px" gives 12.
double number(const pugi::xml_node& n, const char* attr, double fallback, const std::string& file) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return fallback;
    char* end = nullptr;
    double v = std::strtod(a.value(), &end);
    if (end == a.value()) throw BakeError(file, std::string("bake:text has a bad ") + attr + " \"" + a.value() + "\"");
    return v;
}

Rgba colour(const pugi::xml_node& n, const char* attr, Rgba fallback, const std::string& file) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return fallback;
    Rgba out;
    if (!parseColour(a.value(), out))
        throw BakeError(file, std::string("bake:text has a bad colour in ") + attr + ": \"" + a.value() + "\"");
    return out;
}

TextBlock readTextBlock(const pugi::xml_node& n, const std::string& file) {
    TextBlock b;
    // A table cell holds one line; "\n" in it breaks the line.
    std::string text = trim(n.text().get());
    // Resumes after the newline just written, so each two-character "\n" is replaced once.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    b.text = text;
    b.box = {number(n, "x", 0, file), number(n, "y", 0, file), number(n, "width", 0, file),
             number(n, "height", 0, file), number(n, "rotate", 0, file)};
    // Width and height default to 0, so this also catches boxes that leave them out.
    if (b.box.w <= 0 || b.box.h <= 0) throw BakeError(file, "bake:text needs a width and a height");
    TextStyle& s = b.style;
    s.size = number(n, "size", s.size, file);
    s.fill = colour(n, "fill", s.fill, file);
    s.stroke = colour(n, "stroke", s.stroke, file);
    // A visible stroke without a width gets a sixth of the text size: 5 pixels for size 30. With a
    // transparent stroke the default is 0, so no room is set aside for an outline.
    s.strokeWidth = number(n, "stroke-width", s.stroke.a > 0 ? s.size / 6 : 0, file);
    s.lineSpacing = number(n, "line-spacing", 1.0, file);
    std::string align = n.attribute("align").as_string("center");
    // Any other value, misspelt ones included, means centre; valign likewise falls back to middle.
    s.align = align == "left" ? Align::Left : align == "right" ? Align::Right : Align::Center;
    std::string valign = n.attribute("valign").as_string("middle");
    s.valign = valign == "top" ? VAlign::Top : valign == "bottom" ? VAlign::Bottom : VAlign::Middle;
    s.wrap = n.attribute("wrap").as_bool(false);
    return b;
}

}  // namespace

// Copies literal stretches and values into a separate string and jumps past each closing pair, so
// braces inside a value are not expanded again. With x = "1<2", "a{{ x }}b" becomes "a1&lt;2b"
// when escaping is on.
std::string expandParams(std::string_view text, const Params& params, const std::string& file, bool escapeXml) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find("{{", i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos)
            throw BakeError(file, "unclosed {{ at line " + std::to_string(lineOf(text, open)));
        out.append(text.substr(i, open - i));
        std::string key = trim(text.substr(open + 2, close - open - 2));
        auto it = params.find(key);
        if (it == params.end())
            throw BakeError(file, "unknown parameter {{" + key + "}} at line " + std::to_string(lineOf(text, open)));
        out += escapeXml ? escape(it->second) : it->second;
        i = close + 2;
    }
    return out;
}

// The returned reference stays valid as long as the cache, because map nodes do not move and
// entries are never erased or changed. Normalised keys let "a/../b.svg" and "b.svg" share an
// entry.
const std::string& SourceCache::read(const fs::path& path) {
    fs::path key = path.lexically_normal();
    {
        std::lock_guard lock(mutex_);
        auto it = files_.find(key);
        if (it != files_.end()) return it->second;
    }
    // Read without the lock, so that a slow file does not hold up other threads. Two threads may
    // both load the same file; emplace then keeps the first copy and both get a reference to it.
    std::string data = readFile(key);
    std::lock_guard lock(mutex_);
    return files_.emplace(key, std::move(data)).first->second;
}

std::vector<fs::path> svgInputs(const fs::path& file, SourceCache& cache) {
    std::vector<fs::path> out;
    std::set<fs::path> seen;
    std::function<void(const fs::path&)> visit = [&](const fs::path& f) {
        fs::path n = f.lexically_normal();
        // Lists each file once and also ends the recursion when includes form a loop.
        if (!seen.insert(n).second) return;
        out.push_back(n);
        const std::string& text = cache.read(n);
        for (size_t at = text.find(kIncludeTag); at != std::string::npos; at = text.find(kIncludeTag, at + 1)) {
            size_t end = text.find('>', at);
            size_t href = text.find("href=\"", at);
            // An href beyond the tag's closing bracket belongs to a later element.
            if (href == std::string::npos || href > end) continue;
            size_t q = text.find('"', href + 6);
            // Paths are relative to the including file; 6 is the length of href=" including the
            // quote.
            visit(n.parent_path() / text.substr(href + 6, q - href - 6));
        }
    };
    visit(file);
    return out;
}

PreparedSvg prepareSvg(const fs::path& file, const Params& params, SourceCache& cache) {
    PreparedSvg out;
    out.file = file.string();
    pugi::xml_document doc;
    // Values go in before parsing, and escaped, so a caption holding "<" stays text instead of
    // becoming markup.
    parseXml(doc, expandParams(cache.read(file), params, out.file, true), out.file);
    if (std::string_view(doc.document_element().name()) != "svg") throw BakeError(out.file, "the root is not <svg>");

    // Includes first, depth-first, so that an included file may include others.
    std::set<fs::path> active{file.lexically_normal()};
    std::function<void(pugi::xml_node, const fs::path&)> resolve = [&](pugi::xml_node root, const fs::path& from) {
        // Collected first, because the loop below removes these nodes from the tree.
        std::vector<pugi::xml_node> found;
        for (pugi::xpath_node x : root.select_nodes("//*[name()='bake:include']")) found.push_back(x.node());
        for (pugi::xml_node inc : found) {
            std::string href = inc.attribute("href").value();
            fs::path target = (from.parent_path() / href).lexically_normal();
            if (href.empty()) throw BakeError(from.string(), "bake:include without href");
            if (!active.insert(target).second) throw BakeError(from.string(), "includes itself through " + href);
            pugi::xml_document sub;
            parseXml(sub, expandParams(cache.read(target), params, target.string(), true), target.string());
            // The included file is resolved in full before its children are copied out, with its
            // own path as the base for its relative links.
            resolve(sub.document_element(), target);
            pugi::xml_node source = sub.document_element().child("defs");
            if (!source) source = sub.document_element();
            // Each copy goes directly before the include element, which keeps the children in
            // order; the element itself goes last, since it marks the place. The copies belong to
            // the outer document and outlive sub.
            for (pugi::xml_node c : source.children()) inc.parent().insert_copy_before(c, inc);
            inc.parent().remove_child(inc);
            active.erase(target);
        }
    };
    resolve(doc.document_element(), file);

    // librsvg would set an SVG <text> in whatever font the machine has, unchecked.
    if (pugi::xpath_node plain = doc.select_node("//*[name()='text']"))
        throw BakeError(
            out.file, "has an SVG <text> (\"" + trim(plain.node().text().get()) + "\"); write it as a <bake:text> box");
    // The boxes leave the tree here, so a transform on an enclosing group does not apply to them;
    // their coordinates are those of the whole picture before scaling.
    std::vector<pugi::xml_node> texts;
    for (pugi::xpath_node x : doc.select_nodes("//*[name()='bake:text']")) texts.push_back(x.node());
    for (pugi::xml_node t : texts) {
        out.texts.push_back(readTextBlock(t, out.file));
        t.parent().remove_child(t);
    }
    struct Writer : pugi::xml_writer {
        std::string s;
        // pugixml may deliver the output in several chunks, hence the append.
        void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
    } w;
    doc.save(w, "", pugi::format_raw);
    out.svg = std::move(w.s);
    return out;
}

Image renderSvg(const PreparedSvg& svg, double scale) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.svg.data()), svg.svg.size(), &error);
    if (!handle) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(svg.file, "SVG does not parse: " + why);
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        throw BakeError(svg.file, "the <svg> needs a width and a height in pixels");
    }
    // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out slightly above 110
    // and would otherwise round up to 111. A true fraction still rounds up, 16.5 to 17.
    Image img(static_cast<int>(std::ceil(w * scale - 1e-6)), static_cast<int>(std::ceil(h * scale - 1e-6)));
    cairo_surface_t* surface = img.surface();
    cairo_t* cr = cairo_create(surface);
    // Uses the unrounded size, so the drawing is not stretched to fill the rounded-up canvas.
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    g_object_unref(handle);
    if (!ok) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw BakeError(svg.file, "SVG cannot be drawn: " + why);
    }
    // Only the texts need this; the viewport has already scaled the SVG, and scaling earlier would
    // enlarge it twice.
    cairo_scale(cr, scale, scale);
    try {
        for (const TextBlock& t : svg.texts) drawText(cr, t.text, t.box, t.style, svg.file);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush brings it into the surface's pixels before they are
    // read directly.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return img;
}

}  // namespace bake
