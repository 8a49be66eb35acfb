/*
 * Builds a cut-in as one container of stacked pictures and leaves its whole life to engine
 * actions. The container carries the opening, the hold and the burst, while the word and the
 * portrait run their own two-step motions inside it. CutinNormal builds and starts in init;
 * CutinFinal builds in runAnimation, where a non-null container doubles as the mark that it has
 * played. The band's last action removes the cut-in from its parent.
 */
#include "challenge/scene/CutIn.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kOpenTime = 0.1f, kHoldTime = 1.0f, kBurstTime = 0.3f, kBurstScale = 1.3f, kBurstEase = 3;
constexpr float kWordStartScale = 0.3f, kSettleTime = 1.2f, kStrikeTime = 0.2f;

eng::Ptr<eng::Node> makeContainer(eng::Node* cutin) {
    auto container = eng::Node::create();
    container->setCascadeOpacityEnabled(true);
    container->setOpacity(0);
    // Full width but no height: scaling to 1 in playBand then opens the band only vertically.
    container->setScale(1, 0);
    cutin->addChild(container);
    return container;
}

eng::Sprite* addPicture(eng::Node* container, const std::string& frame, eng::Vec2 position = {0, 0}) {
    auto sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    container->addChild(sprite);
    // The local reference ends here; the container's child list keeps the sprite alive for the
    // callers that go on using it.
    return sprite.get();
}

eng::ActionPtr burst() {
    return eng::spawn(eng::easeIn(eng::scaleTo(kBurstTime, kBurstScale), kBurstEase), eng::fadeOut(kBurstTime));
}

// The band opens vertically, holds, bursts away and takes the whole cut-in with it.
void playBand(eng::Node* cutin, eng::Node* container) {
    container->runAction(eng::sequence(eng::spawn(eng::scaleTo(kOpenTime, 1.0f), eng::fadeIn(kOpenTime)),
                                       eng::delay(kHoldTime), burst(),
                                       eng::call([cutin] { cutin->removeFromParent(); })));
}

// The word shrinks from its start size onto the band; the portrait strikes in
// and drifts back home.
void playWordAndPortrait(eng::Sprite* word, float wordStrike, eng::Sprite* portrait, eng::Vec2 portraitStrike) {
    // 0.2 s plus 1.2 s equals the band's 0.1 + 1.0 + 0.3 s, so both are still settling while the
    // band bursts. Change the two sets of times together.
    word->runAction(eng::sequence(eng::scaleTo(kStrikeTime, wordStrike), eng::scaleTo(kSettleTime, 1.0f)));
    portrait->runAction(eng::sequence(eng::moveTo(kStrikeTime, portraitStrike), eng::moveTo(kSettleTime, {0, 0})));
}
}  // namespace

bool CutinNormal::init() {
    if (!Node::init()) return false;
    auto band = makeContainer(this);
    container = band.get();
    addPicture(container, "cutin_normal_back.png");
    eng::Sprite* portrait = addPicture(container, "cutin_normal_tepo.png", {-200, -10});
    eng::Sprite* word = addPicture(container, "cutin_normal_word.png");
    word->setScale(kWordStartScale);
    addPicture(container, "cutin_normal_line.png");

    playBand(this, container);
    playWordAndPortrait(word, 0.8f, portrait, {-30, -5});
    return true;
}

void CutinNormal::resumeGameLoop() { eng::Director::getInstance()->resume(); }

bool CutinFinal::init() {
    if (!Node::init()) return false;
    setVisible(false);
    return true;
}

void CutinFinal::runAnimation() {
    // The final attack comes once a run.
    if (container) return;
    setVisible(true);
    auto band = makeContainer(this);
    container = band.get();
    // Added before the back picture so that it lies beneath it; the adding order is the stacking
    // order.
    eng::Sprite* firstLine = addPicture(container, "cutin_final_line.png");
    addPicture(container, "cutin_final_back.png");
    eng::Sprite* portrait = addPicture(container, "cutin_final_tepo.png", {-100, -10});
    effect = addPicture(container, "cutin_final_effect.png");
    addPicture(container, "cutin_final_line.png");
    eng::Sprite* word = addPicture(container, "cutin_final_word.png");
    word->setScale(kWordStartScale);

    playBand(this, container);
    // A burst behind the opening band, and a flicker for as long as the cut-in lasts.
    firstLine->runAction(burst());
    effect->runAction(eng::repeatForever(eng::sequence(eng::fadeTo(0.1f, 128), eng::fadeTo(0.15f, 255))));
    playWordAndPortrait(word, 0.7f, portrait, {-15, -5});
}
