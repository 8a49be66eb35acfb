// What the two sprite buttons have in common as classes: their creators, the
// set-up from a normal and an optional pressed picture, the swap of pictures,
// the began callback, the touchable flag and the press. Button is the kind
// made (TapSprite or TapMoveSprite); each kind has its own touch handlers and
// its own ended callback's setter, and the two kinds are unrelated classes.
#pragma once

#include <string>

#include "ui/TapPress.h"

template <class Button>
class TapButton : public eng::Sprite {
public:
    // From picture files; "" for no pressed picture.
    static eng::Ptr<Button> create(const std::string& fileNameOff, const std::string& fileNameOn = "") {
        return eng::createWith<Button>([&](Button& b) { return b.init(fileNameOff, fileNameOn); });
    }
    // From frames of a loaded sheet.
    static eng::Ptr<Button> createWithSpriteFrameName(const std::string& fileNameOff,
                                                      const std::string& fileNameOn = "") {
        return eng::createWith<Button>([&](Button& b) { return b.initWithSpriteFrameName(fileNameOff, fileNameOn); });
    }

    // Both return true, also when the picture is missing (the button then has
    // no size and cannot be pressed).
    virtual bool init(const std::string& off, const std::string& on) { return setUp(off, on, false); }
    virtual bool initWithSpriteFrameName(const std::string& off, const std::string& on) { return setUp(off, on, true); }

    virtual bool onTouchBegan(const eng::Touch& touch) = 0;
    virtual void onTouchMoved(const eng::Touch& touch) = 0;
    virtual void onTouchEnded(const eng::Touch& touch) = 0;
    // The system took the finger away: the button lets go without a callback.
    virtual void onTouchCancelled(const eng::Touch& touch) = 0;

    // Show the pressed or the normal picture; the anchor point is kept.
    virtual void beganAnimation() { press.show(*this, true); }
    virtual void endedAnimation() { press.show(*this, false); }

    void setBeganCallback(TapCallback callback) { press.beganCallback = std::move(callback); }
    void setTouchable(bool on) { touchable = on; }
    bool isTouchable() const { return touchable; }
    // Kept for the owner; the button never reads it.
    void setTouchableDistance(float distance) { touchableDistance = distance; }
    bool isPressed() const { return press.pressed; }
    // The content size cut to whole points, centred on the position.
    eng::Rect getRect() const { return tap::buttonRect(*this); }

protected:
    // The kind's own fields, set first at each set-up.
    virtual void prepare() {}

    tap::Press press;
    bool touchable = false;
    float touchableDistance = 0;

private:
    bool setUp(const std::string& off, const std::string& on, bool spriteFrame) {
        prepare();
        press.setUp(*this, off, on, spriteFrame);
        tap::listenToTouches(*this);
        return true;
    }
};
