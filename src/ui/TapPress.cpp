#include "ui/TapPress.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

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
    // A window that takes every touch may have come up over the button since
    // the touch, or another tap of the same frame may have asked for a scene
    // change (two fingers on two buttons): then the press does not act.
    button.runAction(eng::call([copy, sender] {
        eng::Director* director = eng::Director::getInstance();
        if (director->isChangingScene() || director->getEventDispatcher().isBehindModal(sender)) return;
        copy(sender);
    }));
}

void Press::setUp(eng::Sprite& button, const std::string& off, const std::string& on, bool spriteFrame) {
    fileNameOff = off;
    fileNameOn = on;
    const bool made = spriteFrame ? button.initWithSpriteFrameName(off) : button.initWithFile(off);
    if (made) {
        beganCallback = nullptr;
        endedCallback = nullptr;
        pressed = false;
    }
    isSpriteFrame = spriteFrame;
}

// Frame pictures keep their anchor point too: no button that the player drags
// has a pressed frame today, and keeping it is the safer choice should one be
// given one.
void Press::show(eng::Sprite& button, bool down) const {
    if (fileNameOn.empty()) return;
    showPicture(button, down ? fileNameOn : fileNameOff, isSpriteFrame, true);
}

}  // namespace tap
