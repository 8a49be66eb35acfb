#include "ui/TapMoveSprite.h"

#include "engine/input/TouchListener.h"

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
    fileNameOff = off;
    fileNameOn = on;
    const bool made = spriteFrame ? Sprite::initWithSpriteFrameName(off) : Sprite::initWithFile(off);
    if (made) {
        beganCallback = nullptr;
        endedCallback = nullptr;
        pressed = false;
    }
    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const eng::Touch& t) { onTouchCancelled(t); };
    addTouchListener(listener);
    isSpriteFrame = spriteFrame;
    return true;
}

void TapMoveSprite::setEndedCallback(TapCallback callback) {
    endedCallback = std::move(callback);
    bTouchBeganFlg = false;
}

bool TapMoveSprite::getPMoveTouchable() const {
    const eng::Vec2 tol = pMoveTouchable;
    if (pTouchBegan.x - tol.x > pTouchNow.x || pTouchBegan.x + tol.x < pTouchNow.x) return false;
    if (pTouchBegan.y - tol.y > pTouchNow.y || pTouchBegan.y + tol.y < pTouchNow.y) return false;
    return true;
}

bool TapMoveSprite::onTouchBegan(const eng::Touch& touch) {
    bMoved = false;
    pTouchBegan = touch.getLocation();
    pTouchNow = touch.getLocation();
    if (!isVisible()) return true;
    if (tap::touchInside(*this, touch)) {
        beganAnimation();
        pressed = true;
        tap::runLater(*this, beganCallback);
    }
    return true;
}

void TapMoveSprite::onTouchMoved(const eng::Touch& touch) {
    bMoved = true;
    pTouchNow = touch.getLocation();
    if (!isVisible()) return;
    const bool inside = tap::touchInside(*this, touch);
    if (!pressed && inside) {
        beganAnimation();
        pressed = true;
    } else if (pressed && !inside) {
        endedAnimation();
        pressed = false;
    }
}

void TapMoveSprite::onTouchEnded(const eng::Touch&) {
    if (!pressed) return;
    if (getPMoveTouchable()) tap::runLater(*this, endedCallback);
    endedAnimation();
    pressed = false;
}

void TapMoveSprite::onTouchCancelled(const eng::Touch&) {
    if (!pressed) return;
    endedAnimation();
    pressed = false;
}

// Frame pictures keep their anchor point too: nothing gives a card a pressed
// frame, and keeping it is the safer choice should one be added.
void TapMoveSprite::beganAnimation() {
    if (fileNameOn.empty()) return;
    tap::showPicture(*this, fileNameOn, isSpriteFrame, true);
}

void TapMoveSprite::endedAnimation() {
    if (fileNameOn.empty()) return;
    tap::showPicture(*this, fileNameOff, isSpriteFrame, true);
}
