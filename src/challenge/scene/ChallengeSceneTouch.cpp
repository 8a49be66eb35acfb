// One finger plays the challenge: a long press charges and its release
// attacks, taps help the sheep hold on, and touches take the fallen items
// and the landed rare character. When items wait untouched, a finger shows
// how to sweep them up.
#include "challenge/scene/ChallengeScene.h"
#include "data/TemporaryChallengeData.h"
#include "engine/scene/Director.h"

bool ChallengeScene::onTouchBegan(const eng::Touch& touch) {
    // Reset before the checks below, so even a touch that is then refused postpones the sweeping
    // hint.
    idleTime = 0;
    const eng::Vec2 at = touch.getLocation();
    if (at.y > kTouchHeightLimit * eng::Director::getInstance()->getWinSize().height) return false;
    // A negative touchId means that no finger is being followed. While one is, further fingers are
    // refused, and the other handlers ignore ids that differ.
    if (touchId >= 0) return false;
    touchId = touch.getId();
    if (!stage) return true;
    Tree* tree = stage->getTree();
    Rare* rare = stage->getRare();
    switch (phase) {
        // Only notes the press; activateChargeFromJudge measures it and decides whether it becomes
        // a charge.
        case CHALLENGE_PHASE_READY: pressState = PRESS_BEGAN; break;
        case CHALLENGE_PHASE_HOLDON:
            if (stage->getSheep() && stage->getSheep()->getActivatableFlg()) {
                animeTap(at);
                TemporaryChallengeData* run = TemporaryChallengeData::getInstance();
                // The old count is compared, not the new one. Starting from 2, the taps see 2, 1
                // and 0, and the third wins; the count is then -1, so a further tap does not call
                // endHoldon() again.
                const int left = run->getReboundNum();
                run->setReboundNum(left - 1);
                // The tap that finds the count at 0 wins: a shock of s takes s + 1 taps.
                if (left == 0) endHoldon();
            }
            break;
        case CHALLENGE_PHASE_DIRECTING:
        case CHALLENGE_PHASE_COLLECT:
            if (rare && rare->getState() == RARE_STATE_LANDED) rare->anmGet(at);
            // getItem() comes before the rare character's state in the condition, so an item under
            // the finger is taken even when the phase does not change.
            if (tree && tree->getItem(at) && rare && rare->getState() == RARE_STATE_TAKEN)
                phase = CHALLENGE_PHASE_ITEM_TOUCHED;
            break;
        case CHALLENGE_PHASE_BONUS:
            if (tree && tree->getItem(at)) phase = CHALLENGE_PHASE_BONUS_TOUCHED;
            break;
        default: break;
    }
    return true;
}

void ChallengeScene::onTouchMoved(const eng::Touch& touch) {
    if (touch.getId() != touchId) return;
    idleTime = 0;
    if (!stage) return;
    const eng::Vec2 at = touch.getLocation();
    Tree* tree = stage->getTree();
    Rare* rare = stage->getRare();
    switch (phase) {
        case CHALLENGE_PHASE_DIRECTING:
        case CHALLENGE_PHASE_COLLECT: {
            // The first drag dismisses the item guide opened by guideGetItemFromjudge.
            removeChildByName("itemGetTutorial");
            if (rare && rare->getState() == RARE_STATE_LANDED) rare->anmGet(at);
            const bool took = tree && tree->getItem(at);
            // Read after anmGet(), so a character caught by this same movement counts with its new
            // state. A missing one counts as hidden and does not hold the phase back; a falling or
            // landed one does.
            const RARE_STATE state = rare ? rare->getState() : RARE_STATE_HIDDEN;
            if (took && state != RARE_STATE_FALLING && state != RARE_STATE_LANDED) phase = CHALLENGE_PHASE_ITEM_TOUCHED;
            break;
        }
        case CHALLENGE_PHASE_BONUS:
            if (tree && tree->getItem(at)) phase = CHALLENGE_PHASE_BONUS_TOUCHED;
            break;
        default: break;
    }
}

void ChallengeScene::onTouchEnded(const eng::Touch& touch) {
    if (touch.getId() != touchId) return;
    // Freed before the phase is looked at, so the next touch can begin whatever the phase is.
    touchId = -1;
    idleTime = 0;
    switch (phase) {
        case CHALLENGE_PHASE_READY: pressState = PRESS_RELEASED; break;
        case CHALLENGE_PHASE_CHARGE:
            // Everything belonging to the charge is stopped before actionTail() starts the attack;
            // the other way round, the stops could cut off actions the attack had just begun. The
            // scene's stopAllActions() also drops guides still waiting out their delay.
            phase = CHALLENGE_PHASE_ATTACK;
            stopAllActions();
            if (stage) {
                if (stage->getSheep()) stage->getSheep()->stopAllActions();
                stage->stopZoom();
            }
            actionTail(0);
            break;
        case CHALLENGE_PHASE_ITEM_TOUCHED:
            // Items can be touched during the directing phase too; letting go leads to the
            // collecting phase from there as well.
            itemCooldown = 0;
            phase = CHALLENGE_PHASE_COLLECT;
            break;
        default: break;
    }
}

void ChallengeScene::onTouchCancelled(const eng::Touch& touch) {
    if (touch.getId() == touchId) touchId = -1;
}

void ChallengeScene::activateChargeFromJudge(float dt) {
    switch (pressState) {
        case PRESS_BEGAN:
            // The start is set to this frame's dt, so the first holding frame adds nothing: with
            // steady frames of 0.1 s the held time reads 0, then 0.1, then 0.2.
            pressStartTime = dt;
            pressTime = 0;
            pressState = PRESS_HOLDING;
            break;
        case PRESS_HOLDING:
            pressTime += dt;
            if (pressTime - pressStartTime >= kLongPress) {
                phase = CHALLENGE_PHASE_CHARGE;
                chargeStep = 1;
                pressState = PRESS_CHARGING;
                removeChildByName("spLongTapMessage");
            }
            break;
        case PRESS_RELEASED:
            // Going idle makes the hint appear once per short press; staying in PRESS_RELEASED
            // would restart it on each call.
            if (pressTime - pressStartTime < kLongPress) {
                showTheLongTap();
                pressState = PRESS_IDLE;
            }
            break;
        default: break;
    }
}

void ChallengeScene::activateIndexFromJudge(float dt) {
    // Idle time counts only while the finger is part of a scene.
    if (!indexFinger || !indexFinger->getIndexFinger() || !indexFinger->getIndexFinger()->getScene()) return;
    idleTime += dt;
    if (idleTime < kHintDelay) return;
    // Starting the count again makes the hint repeat after each further kHintDelay without a
    // touch.
    idleTime = 0;
    indexFinger->setVisible(true);
    indexFinger->setHorizontalSlideOnes();
}
