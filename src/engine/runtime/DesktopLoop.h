// The desktop program's main loop: opens the window, sets up the renderer,
// the saved values, the sound and the asset folders, runs the application's
// launch handler, and then steps the game at 60 frames per second of game
// time whatever the monitor's rate, committing each frame's saved values
// before the frame is shown.
#pragma once

#include <functional>
#include <string>

namespace eng {

class Application;
class Renderer;
class Node;

struct DesktopOptions {
    std::string title = "TepoTepo";
    // Called after each frame's scene is drawn and before it is shown, to draw
    // what lies above every scene (the host's cards).
    std::function<void(Renderer&)> drawOverlay;
    // Told each message about the saved values that the player should see
    // (the file was damaged and recovered, saving does not work), once each.
    std::function<void(const std::string&)> showNotice;
};

// Returns the process's exit code. Failures to start (no display, no GL, the
// save folder in use by another copy) print one line and return non-zero;
// the saved game's (in use, or no folder for it) are shown in a small window
// too.
int runDesktop(Application& app, const DesktopOptions& options = {});

}  // namespace eng
