/*
 * Decides when a stage's hidden character arrives, falls and can be taken, and keeps those steps
 * in one state value. canEncount moves it to encountered, fallDecision to falling, the character's
 * own fall motion to landed, and anmDecision to taken. The limits and odds come from the played
 * stage's data, and setInitPos is the common way back to hidden at the home point.
 */
#include "challenge/field/Rare.h"

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/SlideAnimation.h"

namespace {
constexpr int kLastStageIndex = 9;
constexpr float kHitHalfSide = 100;

StageState* playedStage() { return StageData::get(PlayData::getInstance()->getiNowStageNum()); }
}  // namespace

bool rollOneIn(int rate) {
    // The number is drawn before the rate is tested, so even a rate of 0 uses up one draw. With a
    // rate of 4, draws of 0, 4 and 8 win; with a rate of 1 every draw wins.
    const uint32_t r = eng::Random::uniform32();
    return rate >= 1 && r % static_cast<uint32_t>(rate) == 0;
}

bool Rare::onLastStage() { return PlayData::getInstance()->getiNowStageNum() == kLastStageIndex; }

void Rare::setPosition(const eng::Vec2& p) {
    Node::setPosition(p);
    initPos = p;
}

bool Rare::canEncount() {
    const StageState* stage = playedStage();
    // The limit comes before the debug flag, so even a forced arrival respects it.
    if (encountCount >= stage->RareMaxEncount) return false;
    if (!onLastStage()) setVisible(false);
    if (StageData::getInstance()->getRareDebugFlg()) {
        state = RARE_STATE_ENCOUNTERED;
        return true;
    }
    // No rare character arrives before the first result has been explained.
    if (!GameData::getInstance()->getProgress(PROGRESS_RESULT)) return false;
    state = RARE_STATE_HIDDEN;
    if (!rollOneIn(stage->RareArrivalRate)) return false;
    state = RARE_STATE_ENCOUNTERED;
    return true;
}

bool Rare::fallDecision() {
    const StageState* stage = playedStage();
    if (encountCount >= stage->RareMaxEncount) return false;
    auto fall = [this] {
        // Falls are counted here, not arrivals: a character that peeks out and goes home again
        // uses up none of the stage's limit.
        ++encountCount;
        state = RARE_STATE_FALLING;
        return true;
    };
    if (StageData::getInstance()->getRareDebugFlg()) return fall();
    if (state != RARE_STATE_ENCOUNTERED) {
        setInitPos();
        return false;
    }
    // A cut-in always shakes an arrived character loose.
    if (TemporaryChallengeData::getInstance()->getAttackStyle() == ATTACK_STYLE_CUT_IN) return fall();
    if (rollOneIn(stage->RareFallRate)) return fall();
    setInitPos();
    return false;
}

void Rare::setInitPos() {
    if (!onLastStage()) {
        setVisible(false);
    } else {
        if (normalSprite) normalSprite->setVisible(true);
        if (actionSprite) actionSprite->setVisible(false);
        setFaceRare(0, 1.0f);
    }
    state = RARE_STATE_HIDDEN;
    Rare::setPosition(initPos);
}

void Rare::messagePopup() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const eng::Vec2 at = scene->convertToNodeSpace(convertToWorldSpace({0, 0}));
    SlideAnimation::popupSlideAndFade(1.0f, 0.75f, at, "message_rare_arrival.png", scene);
}

bool Rare::anmDecision() {
    // Only a landed character can be taken, so a second touch during the take returns false.
    if (state != RARE_STATE_LANDED) return false;
    state = RARE_STATE_TAKEN;
    return true;
}

bool Rare::hits(eng::Vec2 touch) const {
    const eng::Vec2 local = convertToNodeSpace(touch);
    return eng::Rect(-kHitHalfSide, -kHitHalfSide, 2 * kHitHalfSide, 2 * kHitHalfSide).containsPoint(local);
}
