/*
 * Tests DesktopWindow in four areas: opening a window with a working GL context, fitting the
 * design's proportions into an area, turning SDL events into platform events, and failing with a
 * usable message. Windows are opened through the fixture's open(), which uses SDL's offscreen
 * driver unless the environment names another. For translation, SDL events are built by hand and
 * passed straight to translate(), and expectSeen() compares the outcome step by step. The failure
 * cases run in a child process because they shut SDL down and change the environment.
 */
#include "engine/platform/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/support/Scratch.h"

namespace eng {
namespace {

using Type = PlatformEvent::Type;

class Window : public ::testing::Test {
protected:
    // A failure is recorded here, but a null window is still returned, so callers must check it
    // with ASSERT_TRUE before use.
    static std::unique_ptr<DesktopWindow> open(DesktopWindow::Config config = {}) {
        // Must come before video is initialised, since SDL reads the variable when it picks a
        // driver. The final 0 keeps a choice made outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Video and the GL driver stay loaded for the whole run: a driver
        // unloaded between tests hides its allocations from the leak
        // checker's suppressions.
        static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        (void)held;
        std::string error;
        auto window = DesktopWindow::create(config, error);
        EXPECT_TRUE(window) << error;
        return window;
    }
};

TEST_F(Window, OpensWithAStencilInTheDesignsProportions) {
    auto window = open();
    ASSERT_TRUE(window);
    DesktopWindow::PixelSize drawable = window->drawableSize();
    ASSERT_GT(drawable.width, 0);
    // 640 / 1136 is about 0.563. The tolerance absorbs rounding to whole pixels.
    EXPECT_NEAR(static_cast<double>(drawable.width) / drawable.height, 640.0 / 1136.0, 0.01);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // The usable bounds are in screen points, so they are compared with windowSize() and not with
    // the drawable's pixels.
    DesktopWindow::PixelSize points = window->windowSize();
    EXPECT_LE(points.height, usable.h);
    // With no size given, the window grows until one side meets the usable area.
    EXPECT_TRUE(points.height == usable.h || points.width == usable.w) << "as large as fits";

    DesktopWindow::ContextBits bits = window->contextBits();
    EXPECT_EQ(bits.stencil, 8);
    // A driver may offer more depth than asked for, so this is a lower bound, while stencil and
    // colours must match exactly.
    EXPECT_GE(bits.depth, 24);
    EXPECT_EQ(bits.red, 8);
    EXPECT_EQ(bits.green, 8);
    EXPECT_EQ(bits.blue, 8);
    EXPECT_EQ(bits.alpha, 8);

    // The context draws: clear to a colour and read it back.
    glClearColor(1.f, 0.5f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Read before swapBuffers(), because the back buffer's content is undefined after a swap.
    glReadPixels(drawable.width / 2, drawable.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // 0.5 * 255 = 127.5, which a driver may round to 127 or 128.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    window->swapBuffers();
}

TEST_F(Window, AGivenSizeAndItsChangesAreReported) {
    auto window = open({.width = 320, .height = 568});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->drawableSize(), (DesktopWindow::PixelSize{320, 568}));
    // Empties the queue of events from opening the window, so that only the change below is
    // counted.
    window->pollEvents();
    // Resizes through SDL directly, so the wrapper has to learn of it from its events.
    SDL_SetWindowSize(window->sdlWindow(), 300, 500);
    std::vector<PlatformEvent> events = window->pollEvents();
    int resizes = 0;
    for (const PlatformEvent& e : events) {
        if (e.type != Type::resized) continue;
        ++resizes;
        EXPECT_EQ(e.width, 300);
        EXPECT_EQ(e.height, 500);
    }
    // SDL has two window events for a size change, resized and size changed; together they must
    // not be reported twice.
    EXPECT_EQ(resizes, 1) << "one event for one new size";
}

TEST(WindowFit, KeepsTheProportionsInsideAnyArea) {
    using P = DesktopWindow::PixelSize;
    // Here the height limits: 1080 * 640 / 1136 = 608.45, and the fraction is dropped. In the next
    // case the width limits: 1080 * 1136 / 640 = 1917. In the last, 300 * 1.775 = 532.5 becomes
    // 532.
    EXPECT_EQ(DesktopWindow::fitInside(1920, 1080, 640, 1136), (P{608, 1080}));
    EXPECT_EQ(DesktopWindow::fitInside(1080, 1920, 640, 1136), (P{1080, 1917}));
    EXPECT_EQ(DesktopWindow::fitInside(640, 1136, 640, 1136), (P{640, 1136}));
    EXPECT_EQ(DesktopWindow::fitInside(300, 2000, 640, 1136), (P{300, 532}));
}

// Events built by hand, as the window system would send them.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse helpers
// above, which take points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The parts of a PlatformEvent that the translation cases compare; width and height are left out.
struct Seen {
    Type type;
    int finger;
    float x, y;
};

// The window remembers which fingers are down between calls, so the events of a case depend on one
// another and must be passed in order.
std::vector<Seen> translateAll(DesktopWindow& window, const std::vector<SDL_Event>& events) {
    std::vector<PlatformEvent> out;
    for (const SDL_Event& e : events) window.translate(e, out);
    std::vector<Seen> seen;
    for (const PlatformEvent& e : out) seen.push_back({e.type, e.finger, e.x, e.y});
    return seen;
}

void expectSeen(const std::vector<Seen>& got, const std::vector<Seen>& want, const char* label) {
    // Stops this helper when the counts differ, so the loop cannot index past the end of want. The
    // caller goes on with its next case.
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << label << " #" << i;
        EXPECT_EQ(got[i].finger, want[i].finger) << label << " #" << i;
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << label << " #" << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << label << " #" << i;
    }
}

TEST_F(Window, TranslatesTheMouseAndTouchesIntoFingers) {
    // The size matters for the expected values: a touch at (0.5, 0.25) becomes (0.5 * 320, 0.25 *
    // 568) = (160, 142).
    auto window = open({.width = 320, .height = 568, .hidden = true});
    ASSERT_TRUE(window);
    struct Case {
        const char* label;
        std::vector<SDL_Event> events;
        std::vector<Seen> want;
    };
    // All cases share one window, so each must leave no finger down for the next. In the touch
    // case, 1000 becomes finger 1 and 2000 finger 2; when 1000 lifts, 1 is free again and goes to
    // 3000. Cancels carry no position and are expected at (0, 0). Minimised followed by hidden
    // gives one background event, restored followed by shown one foreground event.
    const std::vector<Case> cases = {
        {"the left button is finger 0",
         {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
          mouseButton(SDL_MOUSEBUTTONUP, 16, 26), mouseMotion(30, 30)},
         {{Type::touchDown, 0, 10, 20}, {Type::touchMove, 0, 15, 25}, {Type::touchUp, 0, 16, 26}}},
        {"other buttons are not fingers",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), mouseMotion(6, 6),
          mouseButton(SDL_MOUSEBUTTONUP, 6, 6, SDL_BUTTON_RIGHT)},
         {}},
        {"mouse events made up from touches are ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(6, 6, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 6, 6, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"touches count from 1 and free ids are reused",
         {finger(SDL_FINGERDOWN, 1000, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 2000, 0.f, 1.f),
          finger(SDL_FINGERMOTION, 1000, 0.25f, 0.5f), finger(SDL_FINGERUP, 1000, 0.25f, 0.5f),
          finger(SDL_FINGERDOWN, 3000, 1.f, 0.f), finger(SDL_FINGERUP, 2000, 0.f, 1.f),
          finger(SDL_FINGERUP, 3000, 1.f, 0.f)},
         {{Type::touchDown, 1, 160, 142},
          {Type::touchDown, 2, 0, 568},
          {Type::touchMove, 1, 80, 284},
          {Type::touchUp, 1, 80, 284},
          {Type::touchDown, 1, 320, 0},
          {Type::touchUp, 2, 0, 568},
          {Type::touchUp, 1, 320, 0}}},
        {"losing focus cancels every touch, and their ends are dropped",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseMotion(3, 3), mouseButton(SDL_MOUSEBUTTONUP, 3, 3),
          finger(SDL_FINGERMOTION, 5, 0.6f, 0.6f), finger(SDL_FINGERUP, 5, 0.6f, 0.6f)},
         {{Type::touchDown, 0, 1, 2},
          {Type::touchDown, 1, 160, 284},
          {Type::touchCancel, 0, 0, 0},
          {Type::touchCancel, 1, 0, 0}}},
        {"minimised is the background once, restored the foreground once",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_RESTORED),
          windowEvent(SDL_WINDOWEVENT_SHOWN)},
         {{Type::touchDown, 0, 1, 2},
          {Type::touchCancel, 0, 0, 0},
          {Type::background, 0, 0, 0},
          {Type::foreground, 0, 0, 0}}},
        {"quit",
         {[] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             return e;
         }()},
         {{Type::quit, 0, 0, 0}}},
    };
    for (const Case& c : cases) expectSeen(translateAll(*window, c.events), c.want, c.label);
}

TEST(WindowFailure, NoDisplayGivesAOneLineReason) {
    for (bool unknownDriver : {true, false}) {
        // SDL_Quit() and the changed variables would spoil later window tests, so they are
        // confined to a child.
        int code = test::runInChild([&] {
            SDL_Quit();  // start from nothing, whatever earlier tests opened
            if (unknownDriver) {
                // Overwrites, because open() may already have put the offscreen driver in the
                // environment.
                setenv("SDL_VIDEODRIVER", "no_such_display", 1);
            } else {
                // Nothing to show a window on: the offscreen fallback must not pass for a display.
                unsetenv("SDL_VIDEODRIVER");
                // With both display variables gone, neither X11 nor Wayland is named as a place to
                // show a window.
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
            }
            std::string error;
            auto window = DesktopWindow::create({}, error);
            // Code 1 means a window opened after all, code 2 that the reason was empty or ran over
            // several lines.
            if (window) return 1;
            if (error.empty() || error.find('\n') != std::string::npos) return 2;
            return 0;
        });
        EXPECT_EQ(code, 0) << (unknownDriver ? "unknown driver" : "no display");
    }
}

}  // namespace
}  // namespace eng
