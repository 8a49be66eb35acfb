// The coin that hops and then flies along a curve to the coin counter: when
// it lands it goes, tells the menu header to pulse its coin icon and calls
// the caller back.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class BezierAnimation {
public:
    // From the node's position P: a hop by `jump` (0.5 s), then a curve to
    // the absolute `target` (1.3 s) through P + 2 jump and P + 2 jump + (0, 50).
    static void bezierFromJump(eng::Node* node, eng::Vec2 jump, eng::Vec2 target, std::function<void()> callback);
};
