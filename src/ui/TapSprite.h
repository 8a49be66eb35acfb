// The button of every screen: a sprite with a normal and an optional pressed
// picture that handles its own touches. A press begins when a touch goes down
// on it (or a claimed touch slides onto it) and ends when the touch lifts;
// the began and ended callbacks run on the next frame, through an action on
// the button, after the touch handling is over. The listener does not
// swallow, so the touch also reaches what lies below.
#pragma once

#include <string>

#include "ui/TapPress.h"

class TapSprite : public eng::Sprite {
public:
    // From picture files; "" for no pressed picture.
    static eng::Ptr<TapSprite> create(const std::string& fileNameOff, const std::string& fileNameOn = "");
    // From frames of a loaded sheet.
    static eng::Ptr<TapSprite> createWithSpriteFrameName(const std::string& fileNameOff,
                                                         const std::string& fileNameOn = "");

    // Both return true, also when the picture is missing (the button then has
    // no size and cannot be pressed).
    virtual bool init(const std::string& fileNameOff, const std::string& fileNameOn);
    virtual bool initWithSpriteFrameName(const std::string& fileNameOff, const std::string& fileNameOn);

    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // The system took the finger away: the button lets go without a callback.
    virtual void onTouchCancelled(const eng::Touch& touch);

    // Show the pressed or the normal picture; the anchor point is kept.
    virtual void beganAnimation();
    virtual void endedAnimation();
    virtual std::string getFileNameOff() const { return press.fileNameOff; }
    virtual std::string getFileNameOn() const { return press.fileNameOn; }

    void setBeganCallback(TapCallback callback) { press.beganCallback = std::move(callback); }
    void setEndedCallback(TapCallback callback) { press.endedCallback = std::move(callback); }
    // A button that is not touchable refuses touches, which go on to others.
    void setTouchable(bool on) { touchable = on; }
    bool isTouchable() const { return touchable; }
    void setTouchableDistance(float distance) { touchableDistance = distance; }
    bool isPressed() const { return press.pressed; }

    // The content size cut to whole points, centred on the position.
    eng::Rect getRect() const { return tap::buttonRect(*this); }

private:
    bool setUp(const std::string& off, const std::string& on, bool spriteFrame);

    tap::Press press;
    bool touchable = false;
    float touchableDistance = 0;
};
