// The button for things the player drags (the cards of a carousel and its
// arrows): it presses and releases like TapSprite, but fires its ended
// callback only when the finger's last seen position lies within a small
// tolerance of where it went down, so a drag is never a tap. Its touchable
// flag is kept for the owner, whose callbacks test it.
#pragma once

#include <string>

#include "ui/TapPress.h"

class TapMoveSprite : public eng::Sprite {
public:
    static eng::Ptr<TapMoveSprite> create(const std::string& fileNameOff, const std::string& fileNameOn = "");
    static eng::Ptr<TapMoveSprite> createWithSpriteFrameName(const std::string& fileNameOff,
                                                             const std::string& fileNameOn = "");

    virtual bool init(const std::string& fileNameOff, const std::string& fileNameOn);
    virtual bool initWithSpriteFrameName(const std::string& fileNameOff, const std::string& fileNameOn);

    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // The system took the finger away: released without a callback.
    virtual void onTouchCancelled(const eng::Touch& touch);

    virtual void beganAnimation();
    virtual void endedAnimation();

    void setBeganCallback(TapCallback callback) { press.beganCallback = std::move(callback); }
    // Also clears the owner's flag.
    void setEndedCallback(TapCallback callback);
    void setTouchable(bool on) { touchable = on; }
    bool isTouchable() const { return touchable; }
    void setTouchableDistance(float distance) { touchableDistance = distance; }
    bool isPressed() const { return press.pressed; }

    eng::Rect getRect() const { return tap::buttonRect(*this); }

    // Whether the last seen position lies within the tolerance of the
    // touch-down point on both axes, edges included.
    bool getPMoveTouchable() const;
    void setPMoveTouchable(eng::Vec2 tolerance) { pMoveTouchable = tolerance; }
    bool getBMoved() const { return bMoved; }
    eng::Vec2 getPTouhceNow() const { return pTouchNow; }
    // The owner's flag: set from its began callback, read in its ended one.
    void setBTouchBeganFlg(bool on) { bTouchBeganFlg = on; }
    bool getBTouchBeganFlg() const { return bTouchBeganFlg; }

private:
    bool setUp(const std::string& off, const std::string& on, bool spriteFrame);

    tap::Press press;
    bool touchable = false;
    bool bMoved = false;
    eng::Vec2 pTouchBegan{0, 0};
    eng::Vec2 pTouchNow{0, 0};
    float touchableDistance = 0;
    eng::Vec2 pMoveTouchable{5, 5};
    bool bTouchBeganFlg = false;
};
