/*
 * Starts the game in dependency order (saved values, window, renderer, launch handler) and then
 * loops until a quit event or the director asks to end. Each pass hands window events to the
 * application and director, turns elapsed time into whole game steps, draws the last of them and
 * swaps buffers. The store is a local of the loop function, lent out through a shared pointer that
 * is cleared before the function returns.
 */
#include "engine/runtime/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/GLRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameView.h"
#include "engine/scene/Director.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace eng {
namespace {

// Game time advances in fixed steps; a late frame runs at most this many
// steps, so a stall (a scene being built, a dragged window) is not caught up.
constexpr int kMostStepsPerFrame = 2;

TouchPhase phaseOf(PlatformEvent::Type type) {
    switch (type) {
        case PlatformEvent::Type::touchDown: return TouchPhase::began;
        case PlatformEvent::Type::touchMove: return TouchPhase::moved;
        case PlatformEvent::Type::touchUp: return TouchPhase::ended;
        default: return TouchPhase::cancelled;
    }
}

// The 1 it returns is passed on by runDesktop as the exit code.
int fail(const std::string& why) {
    std::fprintf(stderr, "tepotepo: %s\n", why.c_str());
    return 1;
}

// A failure the player must see even when the game was started from a menu:
// said in a small window as well, where a display is there to show one.
int failInWindow(const std::string& title, const std::string& why) {
    fail(why);
    // The window does not wrap its text: lines of about 70 letters, broken at spaces.
    std::string text = why;
    // Breaks at a space when the word after it would end more than 70 letters from the line's
    // start. With spaces at 66 and 75 in a first line, 75 - 0 exceeds 70, so the one at 66 becomes
    // the newline and the next line starts at 67. A single longer word stays whole.
    for (size_t lineStart = 0, space = 0; (space = text.find(' ', space + 1)) != std::string::npos;) {
        const size_t next = text.find(' ', space + 1);
        if ((next == std::string::npos ? text.size() : next) - lineStart > 70) {
            text[space] = '\n';
            lineStart = space + 1;
        }
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "tepotepo: no window for the message: %s\n", SDL_GetError());
    return 1;
}

}  // namespace

int runDesktop(Application& app, const DesktopOptions& options) {
    setUpProcessMemory();
    // The saved game first: a copy turned away opens no game window.
    auto opened = SqliteKeyValueStore::open({});
    if (!opened.store) return failInWindow(options.title, opened.error);
    app.initGLContextAttrs();

    std::string error;
    DesktopWindow::Config config;
    config.title = options.title;
    auto window = DesktopWindow::create(config, error);
    if (!window) return fail(error);

    // Declared after the window, so it is destroyed before the window is.
    GLRenderer renderer;
    if (!renderer.init()) return fail("OpenGL ES 2 could not be set up on this display");

    // Shared before the launch handler runs, so that the handler can already reach the saved
    // values.
    KeyValueStore::setShared(opened.store.get());
    FileUtils::instance().setWritablePath(opened.store->folder());

    Director* director = Director::getInstance();
    auto drawable = window->drawableSize();
    director->setFrameSize({static_cast<float>(drawable.width), static_cast<float>(drawable.height)});

    if (!app.applicationDidFinishLaunching()) {
        // The store is destroyed on return, so the shared pointer must not outlive it.
        KeyValueStore::setShared(nullptr);
        return fail("the game could not start");
    }
    opened.store->commitFrame();

    const double frameTime = Director::kFrameTime;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    double owed = 0;
    bool quit = false;
    bool background = false;

    while (!quit) {
        for (const PlatformEvent& e : window->pollEvents()) {
            switch (e.type) {
                // This leaves only the switch: the rest of the batch is still handled before the
                // loop ends.
                case PlatformEvent::Type::quit: quit = true; break;
                case PlatformEvent::Type::background:
                    // The flag pairs the two handlers: a repeated background event, or a
                    // foreground event without a background one before it, calls neither.
                    if (!background) app.applicationDidEnterBackground();
                    background = true;
                    break;
                case PlatformEvent::Type::foreground:
                    if (background) app.applicationWillEnterForeground();
                    background = false;
                    // Restarting the clock keeps the time spent away from being owed as game
                    // steps.
                    last = SDL_GetPerformanceCounter();
                    owed = 0;
                    break;
                case PlatformEvent::Type::resized:
                    director->setFrameSize({static_cast<float>(e.width), static_cast<float>(e.height)});
                    break;
                case PlatformEvent::Type::touchCancel:
                    director->queueTouchInPixels(TouchPhase::cancelled, e.finger, {e.x, e.y});
                    break;
                default: director->queueTouchInPixels(phaseOf(e.type), e.finger, {e.x, e.y}); break;
            }
        }
        if (quit || director->isEndRequested()) break;

        // Events are still polled while nothing moves, about every 30 ms, and the clock is
        // restarted so that the pause adds no steps.
        if (!director->isAnimating() || background) {
            SDL_Delay(30);
            last = SDL_GetPerformanceCounter();
            owed = 0;
            continue;
        }

        uint64_t now = SDL_GetPerformanceCounter();
        // At 60 steps a second, 25 ms gives one step and leaves about 8.3 ms owed; 100 ms is cut
        // to 33.3 ms, two steps, and the rest is dropped.
        owed = std::min(owed + static_cast<double>(now - last) / ticksPerSecond, kMostStepsPerFrame * frameTime);
        last = now;
        int steps = static_cast<int>(owed / frameTime);
        // Less than a step has passed: `owed` keeps the fraction, so short passes add up to a
        // step.
        if (steps == 0) {
            SDL_Delay(1);
            continue;
        }
        owed -= steps * frameTime;

        for (int i = 0; i < steps; ++i) {
            // Only the last step is drawn, as one swap shows one picture; an earlier step passes a
            // null renderer but still commits its saved values.
            bool draws = i == steps - 1;
            if (!draws) {
                director->stepFrame(nullptr);
                opened.store->commitFrame();
                continue;
            }
            // Set again for each drawn frame, since a resize event may have changed the frame
            // size.
            applyFrameView(renderer, *director);
            renderer.beginFrame();
            director->stepFrame(&renderer);
            if (options.drawOverlay) {
                options.drawOverlay(renderer);
                renderer.flush();
            }
            renderer.endFrame();
            opened.store->commitFrame();
        }
        if (std::string notice = opened.store->takeNotice(); !notice.empty()) {
            if (options.showNotice) options.showNotice(notice);
        }
        window->swapBuffers();
    }

    // The reset comes before the last commit, while the store is still shared, so values saved as
    // the scenes go are included.
    director->reset();
    opened.store->commitFrame();
    KeyValueStore::setShared(nullptr);
    return 0;
}

}  // namespace eng
