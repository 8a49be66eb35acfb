#include "ui/TapSprite.h"

eng::Ptr<TapSprite> TapSprite::create(const std::string& fileNameOff, const std::string& fileNameOn) {
    return eng::createWith<TapSprite>([&](TapSprite& s) { return s.init(fileNameOff, fileNameOn); });
}

eng::Ptr<TapSprite> TapSprite::createWithSpriteFrameName(const std::string& fileNameOff,
                                                         const std::string& fileNameOn) {
    return eng::createWith<TapSprite>([&](TapSprite& s) { return s.initWithSpriteFrameName(fileNameOff, fileNameOn); });
}

bool TapSprite::init(const std::string& off, const std::string& on) { return setUp(off, on, false); }

bool TapSprite::initWithSpriteFrameName(const std::string& off, const std::string& on) { return setUp(off, on, true); }

bool TapSprite::setUp(const std::string& off, const std::string& on, bool spriteFrame) {
    touchable = true;
    press.setUp(*this, off, on, spriteFrame);
    tap::listenToTouches(*this);
    return true;
}

bool TapSprite::onTouchBegan(const eng::Touch& touch) {
    if (!touchable) return false;
    tap::touchDown(*this, press, touch);
    return true;
}

void TapSprite::onTouchMoved(const eng::Touch& touch) { tap::touchMove(*this, press, touch); }

void TapSprite::onTouchEnded(const eng::Touch&) { tap::touchUp(*this, press, true); }

void TapSprite::onTouchCancelled(const eng::Touch&) { tap::touchUp(*this, press, false); }

void TapSprite::beganAnimation() { press.show(*this, true); }

void TapSprite::endedAnimation() { press.show(*this, false); }
