// Ready-made slides shared by the screens: a slide followed by fades, a
// bounce-in, and a picture that rises while it fades away. Static functions
// only: every effect lives in the actions and nodes they create.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

// One node that fadeFromSlide fades after its slide. Opacities run 0 to 255
// and lose their fraction.
struct FadeParam {
    eng::Node* target = nullptr;  // not owned
    float duration = 0;
    float fromOpacity = 0;  // set at once, before the slide
    float toOpacity = 255;  // faded to after the slide
};

class SlideAnimation {
public:
    // Sets every listed start opacity, slides the node to `target` (ease in
    // and out with `rate`), waits `delay`, then fades the listed nodes together.
    static void fadeFromSlide(float duration, float rate, eng::Node* node, eng::Vec2 target, float delay,
                              const std::vector<FadeParam>& fades);
    // A move to `target` that lands with a few ever smaller bounces.
    static void bounceIn(float duration, eng::Node* node, eng::Vec2 target);
    // A sprite of the frame at `position` in `parent` that rises 80 points
    // while it fades out over `duration`, then goes.
    static void popupSlideAndFade(float duration, float scale, eng::Vec2 position, const std::string& frameName,
                                  eng::Node* parent);
    // Kept for the family; it has no effect.
    static void addAnmSlideAndFade() {}
};
