// Hands touches to the listeners attached to nodes. A new touch is offered
// front-most first: in the reverse of the drawing order of the running scene,
// so children drawn above their parent come before it, and invisible nodes
// take part too. Listeners of nodes that are not running or are paused get
// nothing. Several fingers are told apart by id.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

namespace eng {

class Node;

class EventDispatcher {
public:
    // Attaches the listener to the node ("scene-graph priority"). The
    // listener is removed when the node dies.
    void addTouchListener(Ptr<TouchListener> listener, Node* node);
    void removeTouchListener(TouchListener* listener);
    void removeListenersForNode(Node* node);
    size_t listenerCount() const;

    // One raw event, in design points, delivered at once. `root` is the tree
    // whose drawing order decides who comes first (the running scene).
    void dispatch(Node* root, TouchPhase phase, int id, Vec2 location);
    // Sends cancelled to every claimed touch and forgets all fingers (focus loss).
    void cancelAllTouches();
    // A window that takes every touch takes those already down too: each
    // listener drawn behind a modal one that can receive gets its claimed
    // touches cancelled and hears no more of them. Run before each event and
    // after each frame's actions, where windows come up.
    void takeTouchesBehindModals();
    // Whether a modal listener that can receive is drawn in front of the node,
    // in the tree the node belongs to: a tap that the node took before the
    // window came up must not act.
    bool isBehindModal(Node* node) const;
    size_t activeTouchCount() const { return touches_.size(); }

    void clear();

private:
    struct Entry {
        Ptr<TouchListener> listener;
        uint64_t order = 0;  // drawing order in the last walk of the tree
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Ptr<TouchListener>> claimedBy;  // in the order they claimed
    };
    void began(Node* root, int id, Vec2 location);
    void deliver(ActiveTouch& active, TouchPhase phase);
    void sortByDrawingOrder(Node* root);
    static void stampDrawingOrder(Node* node, uint64_t walk, uint64_t& counter);
    static bool canReceive(const TouchListener& listener);
    std::vector<const Node*> receivingModals() const;
    static bool drawnBeforeAny(Node* node, const std::vector<const Node*>& modals);

    std::vector<Entry> listeners_;
    std::vector<ActiveTouch> touches_;
    std::vector<Ptr<TouchListener>> scratch_;
};

}  // namespace eng
