// The button for things the player drags (the cards of a carousel and its
// arrows): it presses and releases like TapSprite, but fires its ended
// callback only when the finger's last seen position lies within a small
// tolerance of where it went down, so a drag is never a tap. Its touchable
// flag is kept for the owner, whose callbacks test it.
#pragma once

#include <string>

#include "ui/TapButton.h"

class TapMoveSprite : public TapButton<TapMoveSprite> {
public:
    // Every touch is claimed, touchable or not.
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    // Also clears the owner's flag.
    void setEndedCallback(TapCallback callback);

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
    void prepare() override { pMoveTouchable = {5, 5}; }

    bool bMoved = false;
    eng::Vec2 pTouchBegan{0, 0};
    eng::Vec2 pTouchNow{0, 0};
    eng::Vec2 pMoveTouchable{5, 5};
    bool bTouchBeganFlg = false;
};
