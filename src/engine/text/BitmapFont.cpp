/*
 * Loads each bitmap font once per name and answers questions about its pages and line widths. The
 * text is found, read and parsed, then each page picture is requested from the texture cache. The
 * outcome, null included, goes into one map shared by every caller, so a failed name is not
 * searched for or reported again until the cache is purged.
 */
#include "engine/text/BitmapFont.h"

#include <map>

#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

std::map<std::string, Ptr<BitmapFont>>& cache() {
    static std::map<std::string, Ptr<BitmapFont>> fonts;  // a null entry remembers a miss
    return fonts;
}

// Keeps the slash so a page name can be appended directly: "fonts/a.fnt" gives "fonts/", and a
// bare name gives "".
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Ptr<BitmapFont> BitmapFont::get(const std::string& fntName) {
    auto& fonts = cache();
    if (auto it = fonts.find(fntName); it != fonts.end()) return it->second;

    Ptr<BitmapFont> font;
    std::string fullPath = FileUtils::instance().fullPathForFilename(fntName);
    auto text = fullPath.empty() ? std::nullopt : FileUtils::instance().getStringFromFile(fullPath);
    std::string error;
    auto parsed = text ? parseFnt(*text, &error) : std::nullopt;
    if (parsed) {
        font = std::make_shared<BitmapFont>();
        font->name_ = fntName;
        font->file_ = std::move(*parsed);
        std::string dir = directoryOf(fullPath);
        // An unused page id still gets a null entry, so the index in pages_ stays equal to the
        // page id that glyphs carry.
        for (const auto& page : font->file_.pages) {
            // Pages sit beside the .fnt; addImage reports a missing picture itself.
            font->pages_.push_back(page.empty() ? nullptr : TextureCache::instance().addImage(dir + page));
        }
    } else {
        if (text) log(LogLevel::error, "text", fntName + ": " + error);
        reportMissing("font", fntName);
    }
    fonts[fntName] = font;
    return font;
}

void BitmapFont::purgeCache() { cache().clear(); }

const Ptr<Texture>& BitmapFont::getPage(int page) const {
    static const Ptr<Texture> none;
    if (page < 0 || page >= static_cast<int>(pages_.size())) return none;
    return pages_[static_cast<size_t>(page)];
}

float BitmapFont::measure(std::u32string_view line) const {
    float width = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
        // A character without a glyph leaves previous alone, so its neighbours are kerned as if
        // they were adjacent.
        const FntGlyph* g = file_.glyph(c);
        if (!g) continue;
        if (previous) width += static_cast<float>(file_.kerningBetween(previous, c));
        width += static_cast<float>(g->xAdvance);
        previous = c;
    }
    return width;
}

}  // namespace eng
