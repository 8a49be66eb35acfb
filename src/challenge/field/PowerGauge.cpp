/*
 * Stacks a frame, a radial sweep and an outline as child nodes, then sets the sweep's percentage
 * from the run's shared gauge on each scheduled update. The sprite pointers stay usable because
 * the node tree owns the children.
 */
#include "challenge/field/PowerGauge.h"

#include "data/TemporaryChallengeData.h"
#include "ui/SlideAnimation.h"

bool PowerGauge::init() {
    if (!Node::init()) return false;
    addChild(eng::Sprite::createWithSpriteFrameName("power_frame.png"));
    auto sweep = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("power_gauge.png"));
    sweep->setType(eng::ProgressTimer::Type::radial);
    sweep->setRotation(65);
    sweep->setMidpoint({0.6f, 0.5f});
    sweep->setPercentage(0);
    ring = sweep.get();
    addChild(sweep);
    auto line = eng::Sprite::createWithSpriteFrameName("power_line.png");
    outline = line.get();
    addChild(line);
    setContentSize(line->getContentSize());
    scheduleUpdate();
    return true;
}

void PowerGauge::update(float) {
    // Scales the run's gauge to percent: a gauge of 1.5 gives 1.5 / 3 * 100 = 50.
    ring->setPercentage(TemporaryChallengeData::getInstance()->getGauge() / kFullGauge * 100);
}

void PowerGauge::resetGauge() { ring->setPercentage(0); }

void PowerGauge::popupGood() {
    const eng::Size size = outline->getContentSize();
    SlideAnimation::popupSlideAndFade(1.0f, 1.0f, {size.width * 0.5f, size.height * 0.9f}, "message_good.png", outline);
}
