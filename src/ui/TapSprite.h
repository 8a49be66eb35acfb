// The button of every screen: a sprite with a normal and an optional pressed
// picture that handles its own touches. A press begins when a touch goes down
// on it (or a claimed touch slides onto it) and ends when the touch lifts;
// the began and ended callbacks run on the next frame, through an action on
// the button, after the touch handling is over. The listener does not
// swallow, so the touch also reaches what lies below.
#pragma once

#include <functional>
#include <string>

#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"

// Button callbacks get the button that sent them.
using TapCallback = std::function<void(eng::Node* sender)>;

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
    virtual std::string getFileNameOff() const { return fileNameOff; }
    virtual std::string getFileNameOn() const { return fileNameOn; }

    void setBeganCallback(TapCallback callback) { beganCallback = std::move(callback); }
    void setEndedCallback(TapCallback callback) { endedCallback = std::move(callback); }
    // A button that is not touchable refuses touches, which go on to others.
    void setTouchable(bool on) { touchable = on; }
    bool isTouchable() const { return touchable; }
    void setTouchableDistance(float distance) { touchableDistance = distance; }
    bool isPressed() const { return pressed; }

    // The content size cut to whole points, centred on the position.
    eng::Rect getRect() const;

private:
    bool setUp(const std::string& off, const std::string& on, bool spriteFrame);
    bool hits(const eng::Touch& touch) const;

    bool pressed = false;
    TapCallback beganCallback;
    TapCallback endedCallback;
    std::string fileNameOff;
    std::string fileNameOn;
    bool isSpriteFrame = false;
    bool touchable = false;
    float touchableDistance = 0;
};

// Shared by both buttons: the rectangle and hit test of a sprite button, and
// the swap of its picture that keeps the anchor point.
namespace tap {
eng::Rect buttonRect(const eng::Sprite& sprite);
bool touchInside(const eng::Sprite& sprite, const eng::Touch& touch);
void showPicture(eng::Sprite& sprite, const std::string& name, bool spriteFrame, bool keepAnchor);
// Runs the callback with the button as sender on the button's next action step.
void runLater(eng::Sprite& button, const TapCallback& callback);
}  // namespace tap
