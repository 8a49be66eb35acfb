// What the desktop window reports to the game each frame, in terms that do
// not depend on the window system: touches by finger id in drawable pixels
// (top-left origin, y down), going to and coming back from the background,
// a new drawable size, and the request to quit.
#pragma once

namespace eng {

struct PlatformEvent {
    enum class Type { touchDown, touchMove, touchUp, touchCancel, background, foreground, resized, quit };
    Type type = Type::quit;
    int finger = 0;      // touches: 0 is the mouse, real touches count from 1
    float x = 0, y = 0;  // touches: drawable pixels
    int width = 0;       // resized: drawable pixels
    int height = 0;
};

}  // namespace eng
