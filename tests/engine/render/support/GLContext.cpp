/*
 * Sets up a hidden SDL window with a GL context and a renderer for the tests, and provides the
 * helpers they use for pixels, PNG files and scratch folders. The constructor stops at the first
 * step that fails, leaving the reason in error_; ok_ becomes true only after the last step. On the
 * way out the shared caches are emptied before the context goes.
 */
#include "engine/render/support/GLContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/DesktopWindow.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng::test {

GLContext::GLContext(int width, int height) : width_(width), height_(height) {
    // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
    // during initialisation, so it is set first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    // Held for the whole process (see the destructor).
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverLoaded;
    // SDL applies GL attributes when the window is created; set later, they would not affect it.
    DesktopWindow::requestContextAttributes();
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no GL context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!renderer_.init()) {
        error_ = "the renderer did not start";
        return;
    }
    renderer_.setView(width, height);
    ok_ = true;
}

GLContext::~GLContext() {
    // Cached textures belong to this context.
    SpriteFrameCache::instance().removeSpriteFrames();
    TextureCache::instance().removeAllTextures();
    // After the caches, because their textures can only be deleted while the context exists.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem and the GL driver stay loaded: unloading the driver
    // between tests would hide its own allocations from the leak checker's
    // suppressions above.
}

PixelImage GLContext::drawDirector(Color4B clear) {
    Director* director = Director::getInstance();
    renderer_.setView(director->getVisibleRect(), director->getViewportInPixels(), width_, height_);
    renderer_.beginFrame(clear);
    director->drawFrame(renderer_);
    // Sends out quads still waiting in a batch, which read() would otherwise miss.
    renderer_.flush();
    return read();
}

int GLContext::stencilBits() const {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

// The tolerance is inclusive and applies to each channel, alpha too: 127 matches 128 at a
// tolerance of 1.
bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // SDL wants writable memory and the surface only borrows it, so the copy must outlive the
    // surface. The input needs width * height * 4 bytes.
    std::vector<uint8_t> copy = rgba;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<uint8_t> solidPixels(int width, int height, Color4B fill) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        out[i] = fill.r;
        out[i + 1] = fill.g;
        out[i + 2] = fill.b;
        out[i + 3] = fill.a;
    }
    return out;
}

std::string scratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    // One folder per process, removed when the process ends.
    struct ProcessFolder {
        // The process id keeps test programs running side by side out of each other's files.
        fs::path path = fs::temp_directory_path() / ("tepo-render-" + std::to_string(getpid()));
        ~ProcessFolder() {
            // With an error code remove_all reports failure without throwing, which a destructor
            // must not do.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static ProcessFolder root;
    fs::path dir = root.path / name;
    // A second call with the same name wipes what the first one left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

}  // namespace eng::test
