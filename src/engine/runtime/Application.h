// The application object that the platform drives: one per process. The game
// derives from it; the desktop loop and the driver call its handlers.
#pragma once

#include <string>

namespace eng {

// Attributes of the GL surface that the application asks for before the view exists.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once the view exists; returns false to stop.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Called before the view is made.
    virtual void initGLContextAttrs() {}

    static Application* getInstance();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Opens a web address outside the game: http and https only.
    bool openURL(const std::string& url);
};

}  // namespace eng
