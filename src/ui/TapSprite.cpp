#include "ui/TapSprite.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"

namespace tap {
eng::Rect buttonRect(const eng::Sprite& sprite) {
    const int w = static_cast<int>(sprite.getContentSize().width);
    const int h = static_cast<int>(sprite.getContentSize().height);
    const eng::Vec2 p = sprite.getPosition();
    return {p.x - static_cast<float>(w / 2), p.y - static_cast<float>(h / 2), static_cast<float>(w),
            static_cast<float>(h)};
}

bool touchInside(const eng::Sprite& sprite, const eng::Touch& touch) {
    const eng::Rect rect = buttonRect(sprite);
    const eng::Vec2 local = sprite.convertTouchToNodeSpace(touch);
    return eng::Rect(0, 0, rect.size.width, rect.size.height).containsPoint(local);
}

void showPicture(eng::Sprite& sprite, const std::string& name, bool spriteFrame, bool keepAnchor) {
    const eng::Vec2 anchor = sprite.getAnchorPoint();
    if (spriteFrame)
        sprite.setSpriteFrame(name);
    else
        sprite.setTexture(name);
    if (keepAnchor) sprite.setAnchorPoint(anchor);
}

void runLater(eng::Sprite& button, const TapCallback& callback) {
    if (!callback) return;
    // The action keeps its own copy, so it may remove the button's parent.
    TapCallback copy = callback;
    eng::Node* sender = &button;
    button.runAction(eng::call([copy, sender] { copy(sender); }));
}
}  // namespace tap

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

eng::Rect TapSprite::getRect() const { return tap::buttonRect(*this); }

bool TapSprite::hits(const eng::Touch& touch) const { return tap::touchInside(*this, touch); }

bool TapSprite::onTouchBegan(const eng::Touch& touch) {
    if (!touchable) return false;
    if (!isVisible()) return true;
    if (hits(touch)) {
        beganAnimation();
        pressed = true;
        tap::runLater(*this, beganCallback);
    }
    return true;
}

void TapSprite::onTouchMoved(const eng::Touch& touch) {
    if (!isVisible()) return;
    const bool inside = hits(touch);
    if (!pressed && inside) {
        beganAnimation();
        pressed = true;
    } else if (pressed && !inside) {
        endedAnimation();
        pressed = false;
    }
}

void TapSprite::onTouchEnded(const eng::Touch&) {
    if (!pressed) return;
    tap::runLater(*this, endedCallback);
    endedAnimation();
    pressed = false;
}

void TapSprite::onTouchCancelled(const eng::Touch&) {
    if (!pressed) return;
    endedAnimation();
    pressed = false;
}

void TapSprite::beganAnimation() {
    if (fileNameOn.empty()) return;
    tap::showPicture(*this, fileNameOn, isSpriteFrame, true);
}

void TapSprite::endedAnimation() {
    if (fileNameOn.empty()) return;
    tap::showPicture(*this, fileNameOff, isSpriteFrame, true);
}
