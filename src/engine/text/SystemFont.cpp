/*
 * Turns a font name and pixel size into a cached SDL_ttf face, then measures lines with it or
 * blends them into a caller's pixel buffer. The path runs from face(), which picks and opens the
 * file, to lineWidth, lineSkip and renderLine, which take the pointer it returned. The face cache
 * and the default file name are function-local statics shared by all callers, and nothing here
 * locks them. A null face is accepted throughout and gives zero sizes or no drawing.
 */
#include "engine/text/SystemFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Utf8.h"

namespace eng {

struct SystemFontFace {
    TTF_Font* font = nullptr;
};

namespace {

std::string& defaultFontFile() {
    static std::string name = "MTLmr3m.ttf";
    return name;
}

// The extension is compared in lower case, so "Title.TTF" counts as a font file, while "Arial" has
// no dot and falls to the default face.
bool isFontFile(const std::string& name) {
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

bool ttfReady() {
    // The lambda runs on the first call only, so a failed start is logged once and stays failed
    // for the life of the process.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log(LogLevel::error, "text", std::string("font engine failed: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// A font file by name, tried as given and inside the "fonts" folder.
std::string findFontFile(const std::string& name) {
    auto& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(name);
    if (path.empty() && name.find('/') == std::string::npos) path = files.fullPathForFilename("fonts/" + name);
    return path;
}

}  // namespace

// A change affects later face() calls; pointers already handed out keep the old font.
void SystemFont::setDefaultFontFile(const std::string& name) { defaultFontFile() = name; }
const std::string& SystemFont::getDefaultFontFile() { return defaultFontFile(); }

SystemFontFace* SystemFont::face(const std::string& fontName, int pixelSize) {
    // Never destroyed: faces stay open until the process ends. A null font remembers a miss.
    static auto& faces = *new std::map<std::pair<std::string, int>, SystemFontFace>;
    if (!ttfReady()) return nullptr;
    std::string file = isFontFile(fontName) ? fontName : defaultFontFile();
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The key holds the resolved file and the clamped size, so "" at size 0 and the default file's
    // own name at size 1 share one entry.
    auto key = std::make_pair(file, pixelSize);
    if (auto it = faces.find(key); it != faces.end()) return it->second.font ? &it->second : nullptr;

    // The entry is inserted before the file is opened, so a failure leaves a null font that the
    // lookup above answers without a second report. Map nodes don't move on later inserts, which
    // keeps returned pointers valid.
    SystemFontFace& entry = faces[key];
    std::string path = findFontFile(file);
    if (!path.empty()) entry.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!entry.font) {
        if (!path.empty()) log(LogLevel::error, "text", path + ": " + TTF_GetError());
        reportMissing("font", file);
        return nullptr;
    }
    return &entry;
}

int SystemFont::lineWidth(SystemFontFace* face, std::u32string_view line) {
    if (!face || line.empty()) return 0;
    int w = 0, h = 0;
    std::string text = utf8::encode(line);
    if (TTF_SizeUTF8(face->font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SystemFont::lineSkip(SystemFontFace* face) { return face ? TTF_FontLineSkip(face->font) : 0; }

void SystemFont::renderLine(SystemFontFace* face, std::u32string_view line, int x, int y, std::vector<uint8_t>& rgba,
                            int width, int height) {
    if (!face || line.empty()) return;
    std::string text = utf8::encode(line);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // R, G, B, A bytes
    SDL_FreeSurface(rendered);
    if (!surface) return;
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < surface->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            uint8_t a = pixels[row * surface->pitch + col * 4 + 3];
            // The buffer must already hold width * height * 4 bytes; the row and column tests
            // above only clip to that rectangle.
            uint8_t* out = &rgba[(static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)) * 4];
            out[0] = out[1] = out[2] = 255;
            out[3] = std::max(out[3], a);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace eng
