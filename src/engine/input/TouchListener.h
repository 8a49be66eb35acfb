// Receives touches one by one for the node it is attached to. onTouchBegan
// returns whether the listener claims the touch; only a claimed touch's
// moved, ended and cancelled events come back to it. With swallowing on, a
// touch this listener claims is not offered to the listeners behind it; the
// flag may be switched at any time, also inside onTouchBegan.
//
// A modal listener stands for a window that takes every touch: it swallows
// and claims each touch that begins. While it can receive, it also takes the
// touches that went down before it came up: the listeners drawn behind it get
// those cancelled instead of their next event, and
// EventDispatcher::isBehindModal tells a widget that a tap it has already
// taken must not act.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class TouchListener {
public:
    static Ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is skipped as if it were not there.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }
    // The node it is attached to; null until it is added and after its node dies.
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
    bool modal_ = false;
};

}  // namespace eng
