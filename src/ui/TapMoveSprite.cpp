#include "ui/TapMoveSprite.h"

eng::Ptr<TapMoveSprite> TapMoveSprite::create(const std::string& fileNameOff, const std::string& fileNameOn) {
    return eng::createWith<TapMoveSprite>([&](TapMoveSprite& s) { return s.init(fileNameOff, fileNameOn); });
}

eng::Ptr<TapMoveSprite> TapMoveSprite::createWithSpriteFrameName(const std::string& fileNameOff,
                                                                 const std::string& fileNameOn) {
    return eng::createWith<TapMoveSprite>(
        [&](TapMoveSprite& s) { return s.initWithSpriteFrameName(fileNameOff, fileNameOn); });
}

bool TapMoveSprite::init(const std::string& off, const std::string& on) { return setUp(off, on, false); }

bool TapMoveSprite::initWithSpriteFrameName(const std::string& off, const std::string& on) {
    return setUp(off, on, true);
}

bool TapMoveSprite::setUp(const std::string& off, const std::string& on, bool spriteFrame) {
    pMoveTouchable = {5, 5};
    press.setUp(*this, off, on, spriteFrame);
    tap::listenToTouches(*this);
    return true;
}

void TapMoveSprite::setEndedCallback(TapCallback callback) {
    press.endedCallback = std::move(callback);
    bTouchBeganFlg = false;
}

bool TapMoveSprite::getPMoveTouchable() const {
    const eng::Vec2 tol = pMoveTouchable;
    if (pTouchBegan.x - tol.x > pTouchNow.x || pTouchBegan.x + tol.x < pTouchNow.x) return false;
    if (pTouchBegan.y - tol.y > pTouchNow.y || pTouchBegan.y + tol.y < pTouchNow.y) return false;
    return true;
}

// Every touch is claimed, touchable or not: the owner tests the flag.
bool TapMoveSprite::onTouchBegan(const eng::Touch& touch) {
    bMoved = false;
    pTouchBegan = touch.getLocation();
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
void TapMoveSprite::onTouchEnded(const eng::Touch&) { tap::touchUp(*this, press, getPMoveTouchable()); }

void TapMoveSprite::onTouchCancelled(const eng::Touch&) { tap::touchUp(*this, press, false); }

void TapMoveSprite::beganAnimation() { press.show(*this, true); }

void TapMoveSprite::endedAnimation() { press.show(*this, false); }
