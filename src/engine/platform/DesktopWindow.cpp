/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's event queue into PlatformEvents.
 * create() builds everything in a fixed order, and the destructor undoes it in reverse, also when
 * creation stops halfway. After that, pollEvents() passes each SDL event to translate(), which
 * reports the mouse as finger 0 and real fingers under small ids from 1, with positions in
 * drawable pixels. The mouse flag, the finger map, the background flag and the last drawable size
 * carry over between events, so that downs, ups and state changes stay paired.
 */
#include "engine/platform/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <string>

namespace eng {
namespace {

// SDL's error text is empty when no error was recorded, so a message built from it would otherwise
// end in nothing.
std::string sdlError() {
    std::string error = SDL_GetError();
    return error.empty() ? "unknown reason" : error;
}

}  // namespace

// Gives the largest size with the design's proportions that fits the area, rounded down. An area
// of 1920x1080 with a 640x960 design is limited by height: 1080 * 640 / 960 = 720, so the result
// is 720x1080.
DesktopWindow::PixelSize DesktopWindow::fitInside(int areaWidth, int areaHeight, int designWidth, int designHeight) {
    // With no usable area or design there is no ratio to work with, so the design size comes back
    // unchanged.
    if (areaWidth <= 0 || areaHeight <= 0 || designWidth <= 0 || designHeight <= 0) return {designWidth, designHeight};
    // Whichever side runs out first decides.
    if (static_cast<long long>(areaWidth) * designHeight <= static_cast<long long>(areaHeight) * designWidth) {
        // Width is the limit here: 600x1200 with a 640x960 design gives 600x900. The products are
        // taken in 64 bits because two large ints could overflow.
        return {areaWidth, static_cast<int>(static_cast<long long>(areaWidth) * designHeight / designWidth)};
    }
    return {static_cast<int>(static_cast<long long>(areaHeight) * designWidth / designHeight), areaHeight};
}

// Has to run before SDL_CreateWindow, since SDL chooses the window's pixel format from these
// attributes. The channel, depth and stencil sizes are minimums, so contextBits() may report more.
void DesktopWindow::requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Returns null and fills `error` on failure. `error` is left untouched on success, so test the
// pointer and not the text.
std::unique_ptr<DesktopWindow> DesktopWindow::create(const Config& config, std::string& error) {
    // Touches are handled as touches and the mouse as finger 0, so neither
    // should be imitated by the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = "cannot open a window: " + sdlError();
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere; that is only
    // wanted when asked for by name (tests, the driver).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string chosen = driver ? driver : "";
    // An "offscreen" driver with SDL_VIDEODRIVER unset is refused, while the same driver named in
    // the variable is accepted. Searching for the name also accepts it inside a list such as
    // "x11,dummy".
    if ((chosen == "offscreen" || chosen == "dummy") &&
        !(asked && std::string(asked).find(chosen) != std::string::npos)) {
        // No DesktopWindow exists yet to do this in its destructor, so the subsystems are released
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "cannot open a window: no display was found (DISPLAY and WAYLAND_DISPLAY are not usable)";
        return nullptr;
    }
    // From here on the destructor owns the clean-up: a later early return frees the context, the
    // window and the subsystems as far as they were made.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());

    requestContextAttributes();

    // The design size is the starting value for when neither query can describe the display. The
    // usable bounds are preferred because they leave out taskbars and docks.
    SDL_Rect usable{0, 0, config.designWidth, config.designHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // One missing side is enough: a width of 800 with a height of 0 ignores the 800 and fits both
    // sides to the screen.
    bool autoSize = config.width <= 0 || config.height <= 0;
    PixelSize size = autoSize ? fitInside(usable.w, usable.h, config.designWidth, config.designHeight)
                              : PixelSize{config.width, config.height};
    // With high DPI allowed the drawable may have more pixels than the window has points, which is
    // why toDrawable() is needed.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                   (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                       size.height, flags);
    if (!window->window_) {
        error = "cannot open an OpenGL ES 2 window: " + sdlError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = "no OpenGL ES 2 context (RGBA 8-8-8-8, depth 24, stencil 8): " + sdlError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    if (config.vsync) SDL_GL_SetSwapInterval(1);  // without vsync the frame clock still paces the game

    // The frame's borders are known only once the window exists: shrink to
    // keep the whole window, title bar included, on the screen.
    int top = 0, left = 0, bottom = 0, right = 0;
    // A size given in the config is kept as asked. Without reported borders the first fit already
    // holds, and the window stays centred.
    if (autoSize && SDL_GetWindowBordersSize(window->window_, &top, &left, &bottom, &right) == 0 &&
        top + bottom + left + right > 0) {
        // For a usable area of 1920x1080 at (0, 0), a 30-point title bar and a 640x960 design, the
        // fit is within 1920x1050 and gives 700x1050. The position becomes x = (1920 - 700) / 2 =
        // 610 and y = 30, which leaves room above for the title bar.
        PixelSize inner =
            fitInside(usable.w - left - right, usable.h - top - bottom, config.designWidth, config.designHeight);
        SDL_SetWindowSize(window->window_, inner.width, inner.height);
        SDL_SetWindowPosition(window->window_, usable.x + left + (usable.w - left - right - inner.width) / 2,
                              usable.y + top);
    }
    // The floor of 1 matters for designs under 4 points a side, as SDL rejects a minimum size of
    // zero.
    SDL_SetWindowMinimumSize(window->window_, std::max(1, config.designWidth / 4),
                             std::max(1, config.designHeight / 4));
    // Sets the baseline for resize events: the starting size is not announced, so the caller reads
    // it from drawableSize().
    window->lastDrawable_ = window->drawableSize();
    return window;
}

// The context goes before its window, and both before the video subsystem they depend on. Either
// pointer may be null when create() gave up early.
DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Measured in pixels, while windowSize() is in the window's own points.
DesktopWindow::PixelSize DesktopWindow::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

DesktopWindow::PixelSize DesktopWindow::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

// Reports what the driver granted, not what was requested. glGetIntegerv reads the current
// context, so this one is made current first and stays so afterwards.
DesktopWindow::ContextBits DesktopWindow::contextBits() const {
    SDL_GL_MakeCurrent(window_, context_);
    ContextBits bits;
    glGetIntegerv(GL_RED_BITS, &bits.red);
    glGetIntegerv(GL_GREEN_BITS, &bits.green);
    glGetIntegerv(GL_BLUE_BITS, &bits.blue);
    glGetIntegerv(GL_ALPHA_BITS, &bits.alpha);
    glGetIntegerv(GL_DEPTH_BITS, &bits.depth);
    glGetIntegerv(GL_STENCIL_BITS, &bits.stencil);
    return bits;
}

void DesktopWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

// Empties the queue in arrival order. One SDL event may add nothing, or several entries, as when
// losing focus cancels several fingers.
std::vector<PlatformEvent> DesktopWindow::pollEvents() {
    std::vector<PlatformEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
    return out;
}

// Scales window points to drawable pixels: in a 400x600 window with an 800x1200 drawable, (100,
// 50) becomes (200, 100). The origin stays at the top left, without a flip to y-up. A side of zero
// uses a factor of 1 to avoid dividing by zero.
std::pair<float, float> DesktopWindow::toDrawable(int windowX, int windowY) const {
    PixelSize points = windowSize();
    PixelSize pixels = drawableSize();
    float sx = points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.f;
    float sy = points.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(points.height) : 1.f;
    return {static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy};
}

// Fingers are keyed by device and finger together, so two devices may use the same finger number.
// Ids start at 1 because 0 is the mouse. With 1, 2 and 3 down, lifting 2 makes the next new finger
// 2 again. An unknown finger gives -1 unless `create` is set.
int DesktopWindow::fingerIdFor(long long touchDevice, long long finger, bool create) {
    auto key = std::make_pair(touchDevice, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so ids stay small however many touches come and go.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[key] = id;
    return id;
}

// Also forgets what is down, so later moves and releases of those same presses are dropped: no
// touchUp can follow a touchCancel until a new press.
void DesktopWindow::cancelAllTouches(std::vector<PlatformEvent>& out) {
    if (mouseDown_) {
        out.push_back({PlatformEvent::Type::touchCancel, 0});
        mouseDown_ = false;
    }
    for (const auto& [key, id] : fingers_) out.push_back({PlatformEvent::Type::touchCancel, id});
    fingers_.clear();
}

void DesktopWindow::translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    using Type = PlatformEvent::Type;
    auto touch = [&](Type type, int finger, float x, float y) { out.push_back({type, finger, x, y}); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL derives from a touch are skipped, or one finger would be
            // reported twice. The mouseDown_ test keeps a second down from coming before an up.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            {
                auto [x, y] = toDrawable(event.button.x, event.button.y);
                touch(Type::touchDown, 0, x, y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse without the button held is no touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                auto [x, y] = toDrawable(event.motion.x, event.motion.y);
                touch(Type::touchMove, 0, x, y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            {
                auto [x, y] = toDrawable(event.button.x, event.button.y);
                touch(Type::touchUp, 0, x, y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim an id; a move or release has to find an existing
            // one.
            int id = fingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;  // a finger that went down before focus was lost
            PixelSize pixels = drawableSize();
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size directly and not sent through toDrawable(): 0.5 across an 800-pixel
            // drawable is 400.
            float x = event.tfinger.x * static_cast<float>(pixels.width);
            float y = event.tfinger.y * static_cast<float>(pixels.height);
            if (event.type == SDL_FINGERDOWN) {
                touch(Type::touchDown, id, x, y);
            } else if (event.type == SDL_FINGERMOTION) {
                touch(Type::touchMove, id, x, y);
            } else {
                touch(Type::touchUp, id, x, y);
                // The id becomes free for the next finger only now, after its touchUp has been
                // queued.
                fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelAllTouches(out); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Touches are cancelled first, so their cancels come ahead of the background
                    // event in the list.
                    cancelAllTouches(out);
                    // The flag merges repeated reasons: minimised and then hidden gives a single
                    // background event.
                    if (!background_) out.push_back({Type::background});
                    background_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Sent only to answer an earlier background event, so maximising a visible
                    // window reports nothing.
                    if (background_) out.push_back({Type::foreground});
                    background_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: {
                    PixelSize now = drawableSize();
                    // SDL can send both size events for one change; the second finds the same
                    // pixel size and is dropped.
                    if (now == lastDrawable_) break;
                    lastDrawable_ = now;
                    PlatformEvent resized{Type::resized};
                    resized.width = now.width;
                    resized.height = now.height;
                    out.push_back(resized);
                    break;
                }
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Shares background_ with the window events, so an app event and a minimise together
            // still give one background event.
            cancelAllTouches(out);
            if (!background_) out.push_back({Type::background});
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (background_) out.push_back({Type::foreground});
            background_ = false;
            break;
        // Closing the window ends in this too.
        case SDL_QUIT: out.push_back({Type::quit}); break;
        default: break;
    }
}

}  // namespace eng
