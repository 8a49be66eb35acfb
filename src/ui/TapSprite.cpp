/*
 * Hands each touch event to the tap functions together with the button's own press state; only the
 * last argument tells a lift from a cancel.
 */
#include "ui/TapSprite.h"

bool TapSprite::onTouchBegan(const eng::Touch& touch) {
    if (!touchable) return false;
    tap::touchDown(*this, press, touch);
    return true;
}

void TapSprite::onTouchMoved(const eng::Touch& touch) { tap::touchMove(*this, press, touch); }

void TapSprite::onTouchEnded(const eng::Touch& touch) { tap::touchUp(*this, press, touch, true); }

void TapSprite::onTouchCancelled(const eng::Touch& touch) { tap::touchUp(*this, press, touch, false); }
