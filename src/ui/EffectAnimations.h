// Small effects kept beside the ready-made animations for screens that want
// them: a springy hop with blinking, a count-down number, and a cut-in that
// grows while it fades.
#pragma once

#include "engine/scene/Node.h"

class AccelerateAnimation {
public:
    // Two hops of 30 points in place over 0.5 s while squashing to (0.8, 1) and back.
    static void startAnimation(eng::Node* node);
    static void movingAnimation(eng::Node*) {}
    // Ten blinks in one second.
    static void blinkAnimation(eng::Node* node);
};

class CountDownAnimation {
public:
    // From scale 0.4: a one-second fade-out, then a scale to 2 over one second.
    static void startAnimation(eng::Node* node);
    static void countDownFade(eng::Node*) {}
};

class CutInAnimation {
public:
    // From scale 0 the node grows to 1 over 3 s while fading out over 2 s, then goes.
    static void fadeOutScaling(eng::Node* node);
};
