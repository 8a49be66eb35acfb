/*
 * Stacks the tinted sprite and the line sprite, then places the node anew each frame from the time
 * since launch.
 */
#include "ui/WoolTuft.h"

#include <string>

#include "engine/render/Sprite.h"

bool WoolTuft::init(int type, eng::Color3B colour, eng::Vec2 launch) {
    if (!Node::init()) return false;
    velocity = launch;
    auto tint = eng::Sprite::createWithSpriteFrameName("wool_color_" + std::to_string(type) + ".png");
    tint->setColor(colour);
    addChild(tint);
    addChild(eng::Sprite::createWithSpriteFrameName("wool_line_" + std::to_string(type) + ".png"));
    scheduleUpdate();
    return true;
}

// The position comes from the total time, not from the last position: launched upwards at 1400,
// the tuft is 700 up after 1 s and back at 0 after 2 s.
void WoolTuft::update(float dt) {
    elapsed += dt;
    const float t = elapsed;
    setPosition(velocity.x * t, velocity.y * t - kHalfGravity * t * t);
}
