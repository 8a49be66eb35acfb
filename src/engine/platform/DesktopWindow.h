// The game's window on a desktop: an SDL window with an OpenGL ES 2 context
// (RGBA 8-8-8-8, depth 24, stencil 8) that opens as large as the display
// allows in the design's portrait proportions, and turns window-system events
// into PlatformEvents. The mouse's left button acts as finger 0.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformEvent.h"

typedef union SDL_Event SDL_Event;
struct SDL_Window;

namespace eng {

class DesktopWindow {
public:
    struct Config {
        std::string title = "TepoTepo";
        // The proportions the window keeps when it picks its own size.
        int designWidth = 640;
        int designHeight = 1136;
        // A size in window points; 0 picks the largest that fits the display.
        int width = 0;
        int height = 0;
        bool vsync = true;
        bool hidden = false;
    };
    // Asks the video subsystem for the context the game draws with (OpenGL
    // ES 2, RGBA 8-8-8-8, depth 24, stencil 8, double-buffered) for the
    // windows made from now on. Every other context that draws the game's
    // pictures, an offscreen one too, asks for the same.
    static void requestContextAttributes();
    // The window, or null with a one-line reason in `error` (no display, no GL).
    static std::unique_ptr<DesktopWindow> create(const Config& config, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    struct PixelSize {
        int width = 0;
        int height = 0;
        bool operator==(const PixelSize&) const = default;
    };
    PixelSize drawableSize() const;  // pixels, what GL draws into
    PixelSize windowSize() const;    // window points (smaller on a HiDPI screen)

    // The bits the context really got, read back from GL.
    struct ContextBits {
        int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    };
    ContextBits contextBits() const;

    // Every event since the last call, translated.
    std::vector<PlatformEvent> pollEvents();
    // Translates one event, appending what it means to `out`.
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

    void swapBuffers();
    SDL_Window* sdlWindow() const { return window_; }

    // The largest size in the given proportions inside an area.
    static PixelSize fitInside(int areaWidth, int areaHeight, int designWidth, int designHeight);

private:
    DesktopWindow() = default;
    std::pair<float, float> toDrawable(int windowX, int windowY) const;
    void cancelAllTouches(std::vector<PlatformEvent>& out);
    int fingerIdFor(long long touchDevice, long long finger, bool create);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool mouseDown_ = false;
    bool background_ = false;
    PixelSize lastDrawable_;
    std::map<std::pair<long long, long long>, int> fingers_;  // (device, SDL finger) -> our id
};

}  // namespace eng
