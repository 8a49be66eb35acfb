/*
 * Records where the touch went down and where it was last seen, and lets the gap between them
 * decide at release whether the shared press code fires the ended callback.
 */
#include "ui/TapMoveSprite.h"

void TapMoveSprite::setEndedCallback(TapCallback callback) {
    press.endedCallback = std::move(callback);
    bTouchBeganFlg = false;
}

bool TapMoveSprite::getPMoveTouchable() const {
    const eng::Vec2 tol = pMoveTouchable;
    // With a tolerance of 5 and a touch down at x 100, 95 to 105 passes and 106 fails.
    if (pTouchBegan.x - tol.x > pTouchNow.x || pTouchBegan.x + tol.x < pTouchNow.x) return false;
    if (pTouchBegan.y - tol.y > pTouchNow.y || pTouchBegan.y + tol.y < pTouchNow.y) return false;
    return true;
}

// The owner tests the touchable flag itself.
bool TapMoveSprite::onTouchBegan(const eng::Touch& touch) {
    bMoved = false;
    pTouchBegan = touch.getLocation();
    // Reset here too, so a release without any move measures no distance instead of one from the
    // previous touch.
    pTouchNow = touch.getLocation();
    tap::touchDown(*this, press, touch);
    return true;
}

void TapMoveSprite::onTouchMoved(const eng::Touch& touch) {
    bMoved = true;
    pTouchNow = touch.getLocation();
    tap::touchMove(*this, press, touch);
}

// A drag is no tap: the ended callback fires only near the touch-down point.
void TapMoveSprite::onTouchEnded(const eng::Touch& touch) { tap::touchUp(*this, press, touch, getPMoveTouchable()); }

void TapMoveSprite::onTouchCancelled(const eng::Touch& touch) { tap::touchUp(*this, press, touch, false); }
