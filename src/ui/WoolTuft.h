// One tuft of wool thrown off a sheep: its colour picture tinted in the
// sheep's colour with the line picture on top, flying from its parent's
// origin on a parabola computed from the summed frame times. It never stops
// by itself; whoever threw it removes it.
#pragma once

#include "engine/scene/Node.h"

class WoolTuft : public eng::Node {
public:
    static constexpr float kHalfGravity = 700;  // points per second squared, halved

    // Type 1 to 3 picks the pictures; velocity in points per second. The
    // tuft moves at once.
    bool init(int type, eng::Color3B colour, eng::Vec2 velocity);
    void update(float dt) override;

private:
    float elapsed = 0;
    eng::Vec2 velocity{0, 0};
};
