// The press mechanism that both sprite buttons share: their pictures and
// callbacks, the hit test, the press and release as the finger comes and
// goes, and the callbacks run on the button's next action step. Each button
// keeps its own touch handlers and decides there what it tests first and
// whether the ended callback fires.
#pragma once

#include <functional>
#include <string>

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"

// Button callbacks get the button that sent them.
using TapCallback = std::function<void(eng::Node* sender)>;

namespace tap {

// The content size cut to whole points, centred on the position.
eng::Rect buttonRect(const eng::Sprite& sprite);
// Whether the touch lies on the button's rectangle, edges included.
bool touchInside(const eng::Sprite& sprite, const eng::Touch& touch);
// Swaps the sprite's picture, keeping the anchor point when asked.
void showPicture(eng::Sprite& sprite, const std::string& name, bool spriteFrame, bool keepAnchor);
// Runs the callback with the button as sender on the button's next action step.
void runLater(eng::Sprite& button, const TapCallback& callback);

// What a sprite button keeps about its pictures, callbacks and press.
struct Press {
    bool pressed = false;
    // The finger that presses the button: only its move, end or cancel lets
    // go, so a second finger lifted elsewhere neither fires nor releases it.
    int finger = -1;
    TapCallback beganCallback;
    TapCallback endedCallback;
    std::string fileNameOff;
    std::string fileNameOn;
    bool isSpriteFrame = false;

    // Stores the names and initialises the sprite from the normal picture;
    // when that works the callbacks are emptied and the button is released.
    // A missing picture leaves a button of no size that nothing can press.
    void setUp(eng::Sprite& button, const std::string& off, const std::string& on, bool spriteFrame);
    // The pressed (down) or the normal picture; nothing without a pressed one.
    void show(eng::Sprite& button, bool down) const;
};

// Gives the button a listener whose handlers call the button's own. The
// listener does not swallow, so the touch also reaches what lies below.
template <class Button>
void listenToTouches(Button& button) {
    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [&button](const eng::Touch& t) { return button.onTouchBegan(t); };
    listener->onTouchMoved = [&button](const eng::Touch& t) { button.onTouchMoved(t); };
    listener->onTouchEnded = [&button](const eng::Touch& t) { button.onTouchEnded(t); };
    listener->onTouchCancelled = [&button](const eng::Touch& t) { button.onTouchCancelled(t); };
    button.addTouchListener(listener);
}

// A touch went down: a visible button under it is pressed by that finger,
// and its began callback follows.
template <class Button>
void touchDown(Button& button, Press& press, const eng::Touch& touch) {
    if (!button.isVisible() || !touchInside(button, touch)) return;
    button.beganAnimation();
    press.pressed = true;
    press.finger = touch.getId();
    runLater(button, press.beganCallback);
}

// The touch moved: a finger that leaves a visible button releases it, one
// that comes onto it presses it, without callbacks.
template <class Button>
void touchMove(Button& button, Press& press, const eng::Touch& touch) {
    if (!button.isVisible() || (press.pressed && press.finger != touch.getId())) return;
    const bool inside = touchInside(button, touch);
    if (!press.pressed && inside) {
        button.beganAnimation();
        press.pressed = true;
        press.finger = touch.getId();
    } else if (press.pressed && !inside) {
        button.endedAnimation();
        press.pressed = false;
    }
}

// The pressing finger ended or was taken away: the button lets go, its ended
// callback following when fire is set.
template <class Button>
void touchUp(Button& button, Press& press, const eng::Touch& touch, bool fire) {
    if (!press.pressed || press.finger != touch.getId()) return;
    if (fire) runLater(button, press.endedCallback);
    button.endedAnimation();
    press.pressed = false;
}

}  // namespace tap
