#include "challenge/scene/HoldOnPrompt.h"

#include "engine/actions/Actions.h"

namespace {
constexpr float kPulseTime = 0.4f, kPulseScale = 1.2f;
constexpr float kBlinkTime = 0.6f, kHandOffset = 100;
}  // namespace

bool HoldonMessage::init() {
    if (!Node::init()) return false;
    // A fade of the prompt reaches the pictures through the holder.
    auto holder = eng::Node::create();
    holder->setCascadeOpacityEnabled(true);
    addChild(holder);
    setCascadeOpacityEnabled(true);

    auto pulsing = eng::Sprite::createWithSpriteFrameName("holdon_word.png");
    pulsing->runAction(
        eng::repeatForever(eng::sequence(eng::scaleTo(kPulseTime, kPulseScale), eng::scaleTo(kPulseTime, 1.0f))));
    word = pulsing.get();
    holder->addChild(pulsing);

    // The hand jumps, it does not slide: it blinks above and below the word.
    auto tapping = eng::Sprite::createWithSpriteFrameName("holdon_tap.png");
    tapping->runAction(eng::repeatForever(eng::sequence(eng::place({0, kHandOffset}), eng::delay(kBlinkTime),
                                                        eng::place({0, -kHandOffset}), eng::delay(kBlinkTime))));
    hand = tapping.get();
    holder->addChild(tapping);
    return true;
}
