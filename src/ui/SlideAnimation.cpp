/*
 * Builds engine actions and hands them to nodes, keeping no state of its own: the effects play on
 * after the call returns, and a null node or parent makes the call do nothing.
 */
#include "ui/SlideAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace {
// Clamped first, because casting an out-of-range float is undefined: 300 gives 255, 127.9 gives
// 127.
uint8_t opacityOf(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }
constexpr float kPopupRise = 80;
constexpr float kPopupEaseRate = 3.5f;
}  // namespace

void SlideAnimation::fadeFromSlide(float duration, float rate, eng::Node* node, eng::Vec2 target, float delay,
                                   const std::vector<FadeParam>& fades) {
    if (!node) return;
    for (const FadeParam& fade : fades)
        if (fade.target) fade.target->setOpacity(opacityOf(fade.fromOpacity));
    // The fades start after the slide and the delay, when the caller's list may be gone, so the
    // action holds a copy. The targets in it stay plain pointers and must outlive that wait.
    std::vector<FadeParam> copy = fades;
    node->runAction(
        eng::sequence(eng::easeInOut(eng::moveTo(duration, target), rate), eng::delay(delay), eng::call([copy] {
                          for (const FadeParam& fade : copy)
                              if (fade.target)
                                  fade.target->runAction(eng::fadeTo(fade.duration, opacityOf(fade.toOpacity)));
                      })));
}

void SlideAnimation::bounceIn(float duration, eng::Node* node, eng::Vec2 target) {
    if (node) node->runAction(eng::bounceOut(eng::moveTo(duration, target)));
}

void SlideAnimation::popupSlideAndFade(float duration, float scale, eng::Vec2 position, const std::string& frameName,
                                       eng::Node* parent) {
    if (!parent) return;
    auto sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    sprite->setScale(scale);
    sprite->setPosition(position);
    parent->addChild(sprite);
    // Both spawned actions last `duration`, so removal follows both; from y 200 the sprite rises
    // to 280.
    sprite->runAction(eng::sequence(
        eng::spawn(eng::fadeOut(duration),
                   eng::easeOut(eng::moveTo(duration, position + eng::Vec2(0, kPopupRise)), kPopupEaseRate)),
        eng::removeSelf()));
}
