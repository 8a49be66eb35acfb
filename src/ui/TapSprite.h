// The button of every screen: a sprite with a normal and an optional pressed
// picture that handles its own touches. A press begins when a touch goes down
// on it (or a claimed touch slides onto it) and ends when the touch lifts;
// the began and ended callbacks run on the next frame, through an action on
// the button, after the touch handling is over. The listener does not
// swallow, so the touch also reaches what lies below. A button is touchable
// once set up; one that is not refuses touches, which go on to others.
#pragma once

#include <string>

#include "ui/TapButton.h"

class TapSprite : public TapButton<TapSprite> {
public:
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    virtual std::string getFileNameOff() const { return press.fileNameOff; }
    virtual std::string getFileNameOn() const { return press.fileNameOn; }

    void setEndedCallback(TapCallback callback) { press.endedCallback = std::move(callback); }

private:
    void prepare() override { touchable = true; }
};
