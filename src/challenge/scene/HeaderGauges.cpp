// The header's self-animating widgets: the two stamina gauges and the item
// counter. Each moves its display by a fixed step per frame, whatever the
// frame's duration.
#include <algorithm>
#include <string>

#include "challenge/scene/HeaderGame.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"

namespace {
constexpr eng::Vec2 kBarAnchor{0.66f, 0.46f};
constexpr eng::Vec2 kSheepIconAnchor{0.73f, 0.5f}, kTreeIconAnchor{0.19f, 0.45f};
// A gauge with anything left never looks empty.
constexpr float kLeastFraction = 0.03f;
constexpr float kLowFraction = 0.3f, kMidFraction = 0.6f;
constexpr eng::Color3B kLowTint{255, 128, 128}, kMidTint{255, 255, 128}, kHighTint{128, 255, 128};

// One unit toward the live value.
int stepToward(int shown, int live) { return shown > live ? shown - 1 : shown < live ? shown + 1 : shown; }

// A live value below zero is written back as zero.
int liveValue(int value, void (TemporaryChallengeData::*store)(int)) {
    // The setter comes in as a member pointer so that both gauges can share this. A stamina of -3
    // becomes 0 in the run state too, so a gauge's update can change what other readers see.
    if (value >= 0) return value;
    (TemporaryChallengeData::getInstance()->*store)(0);
    return 0;
}

}  // namespace

// ---- both gauges ------------------------------------------------------------

void HeaderGauge::addPictures(const std::string& icon, eng::Vec2 iconAnchor) {
    // Stacks the pictures in calling order at one origin. The frame, the bar and the outline line
    // up because they share an anchor and a mirror sign; the icon passes 1 and is never flipped.
    auto layer = [this](const std::string& frame, float scaleX, eng::Vec2 anchor) {
        auto picture = eng::Sprite::createWithSpriteFrameName(frame);
        picture->setScaleX(scaleX);
        picture->setAnchorPoint(anchor);
        addChild(picture);
        return picture.get();
    };
    setContentSize(layer("stamina_frame.png", mirror, kBarAnchor)->getContentSize());
    // drawBar and setGauge use this pointer unchecked, so a gauge's init calls addPictures before
    // it schedules updates.
    bar = layer("stamina_gauge.png", mirror, kBarAnchor);
    layer("stamina_line.png", mirror, kBarAnchor);
    layer(icon, 1, iconAnchor);
}

void HeaderGauge::drawBar(float fraction, bool anythingLeft) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // A stamina of 1 out of 100 is drawn as 0.03 instead of 0.01. With nothing left the small
    // fraction stands, so the bar can shrink to zero.
    if (fraction < kLeastFraction && anythingLeft) fraction = kLeastFraction;
    bar->setScaleX(mirror * fraction);
    // The bounds belong to the upper band: exactly 0.3 gets the middle tint and exactly 0.6 the
    // high one.
    bar->setColor(fraction < kLowFraction ? kLowTint : fraction < kMidFraction ? kMidTint : kHighTint);
}

void HeaderGauge::setGauge(float fraction) {
    // Without this the next update would draw over the given fraction. The fraction is used as it
    // is, with no clamping or least width, and the tint stays as last drawn.
    unscheduleUpdate();
    bar->setScaleX(mirror * fraction);
}

// ---- the sheep's stamina ---------------------------------------------------

bool StaminaGauge::init() {
    if (!Node::init()) return false;
    addPictures("stamina_icon.png", kSheepIconAnchor);
    value = TemporaryChallengeData::getInstance()->getStamina();
    shown = 0;
    phase = 0;
    scheduleUpdate();
    return true;
}

void StaminaGauge::update(float) {
    TemporaryChallengeData* run = TemporaryChallengeData::getInstance();
    // Stays 1 on the frame that switches phase. Frames 1 to 100 fill the bar, frame 101 takes over
    // the real stamina but still draws a full bar, and from frame 102 the true fraction shows: 80
    // of 120 drops to about 0.67.
    float fraction = 1;
    if (phase == 0) {
        // The bar fills in first, whatever the stamina.
        if (shown < kFillFrames) {
            ++shown;
            fraction = static_cast<float>(shown) / kFillFrames;
        } else {
            shown = run->getStamina();
            phase = 1;
        }
    } else {
        value = liveValue(run->getStamina(), &TemporaryChallengeData::setStamina);
        shown = stepToward(shown, value);
        fraction = static_cast<float>(shown) / static_cast<float>(GameData::getInstance()->getLifePoint());
    }
    // Judged by the live stamina, not the shown one, so the least width holds until the run's
    // stamina is really gone, even while the display lags behind.
    drawBar(fraction, run->getStamina() > 0);
}

// ---- the tree's life -----------------------------------------------------------

bool EnemyStaminaGauge::init() {
    if (!Node::init()) return false;
    addPictures("tree_stamina_icon" + std::to_string(PlayData::getInstance()->getiNowStageNum() + 1) + ".png",
                kTreeIconAnchor);
    // The full life goes by GameData's previous stage and the icon above by PlayData's current
    // one; both must be set before the gauge is created.
    value = StageData::get(GameData::getInstance()->getPrevStage())->Durable;
    shown = 0;
    scheduleUpdate();
    return true;
}

void EnemyStaminaGauge::update(float) {
    TemporaryChallengeData* run = TemporaryChallengeData::getInstance();
    value = liveValue(run->getTreeLife(), &TemporaryChallengeData::setTreeLife);
    // One unit a frame in either direction: a hit of 20 takes 20 frames to show.
    shown = stepToward(shown, value);
    const int full = StageData::get(GameData::getInstance()->getPrevStage())->Durable;
    // A full life of 0 would divide by zero, so the bar is then either full or empty.
    const float fraction = full > 0 ? static_cast<float>(shown) / static_cast<float>(full) : (shown > 0 ? 1.0f : 0.0f);
    drawBar(fraction, run->getTreeLife() > 0);
}

// ---- the item counter ------------------------------------------------------------

bool ItemCounter::init() {
    if (!Node::init()) return false;
    auto label = Number::create(0, "ui_num.png", 23, 34, 48);
    label->setAligned({1, 0.5f});
    label->setPosition(50, 0);
    number = label.get();
    addChild(label);
    auto picture = eng::Sprite::createWithSpriteFrameName("ui_btn_bag.png");
    picture->setPosition(-30, -5);
    bag = picture.get();
    addChild(picture);
    // The number node itself has no size; its label's drawn width counts.
    const eng::Label* digits = number->getLabelNum();
    // Measured while the number reads 0 and not again, so the counter's size does not grow with
    // the digits.
    const float numberWidth = digits->getContentSize().width * digits->getScaleX();
    setContentSize({bag->getContentSize().width + numberWidth, bag->getContentSize().height});
    shown = 0;
    scheduleUpdate();
    return true;
}

void ItemCounter::update(float) {
    count = TemporaryChallengeData::getInstance()->getiGetItemCount();
    const int diff = count - shown;
    int step = diff / 3;
    // Below 3 the division gives 0 and the display would never arrive, so the rest is taken at
    // once. From 0 to 10 it shows 3, 5, 6, 7, 8, 10. A falling count works the same way, as the
    // division cuts toward zero.
    if (step == 0) step = diff;
    shown += step;
    number->setNum(shown);
}
