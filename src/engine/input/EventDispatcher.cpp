#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
uint64_t nextWalk() {
    static uint64_t walk = 0;
    return ++walk;
}

}  // namespace

// Numbers the nodes that have listeners in drawing order: children below
// zero, the node itself, then the other children.
void EventDispatcher::stampDrawingOrder(Node* node, uint64_t walk, uint64_t& counter) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        stampDrawingOrder(children[i].get(), walk, counter);
    if (node->listenerCount_ > 0) {
        node->touchWalk_ = walk;
        node->touchOrder_ = ++counter;
    }
    for (; i < children.size(); ++i) stampDrawingOrder(children[i].get(), walk, counter);
}

void EventDispatcher::addTouchListener(Ptr<TouchListener> listener, Node* node) {
    if (!listener || !node) return;
    if (listener->node_) {
        logError("addTouchListener: the listener is already attached to a node");
        return;
    }
    listener->node_ = node;
    ++node->listenerCount_;
    listeners_.push_back({std::move(listener), 0});
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->listener.get() != listener) continue;
        if (Node* node = listener->node_) --node->listenerCount_;
        listener->node_ = nullptr;
        listeners_.erase(it);
        return;
    }
}

void EventDispatcher::removeListenersForNode(Node* node) {
    std::erase_if(listeners_, [node](const Entry& e) {
        if (e.listener->node_ != node) return false;
        e.listener->node_ = nullptr;
        return true;
    });
    node->listenerCount_ = 0;
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::canReceive(const TouchListener& listener) {
    const Node* node = listener.node_;
    return listener.enabled_ && node && node->running_ && !node->paused_;
}

void EventDispatcher::sortByDrawingOrder(Node* root) {
    const uint64_t walk = nextWalk();
    uint64_t counter = 0;
    if (root) stampDrawingOrder(root, walk, counter);
    for (auto& e : listeners_) {
        const Node* node = e.listener->node_;
        e.order = node && node->touchWalk_ == walk ? node->touchOrder_ : 0;
    }
    // Front-most first; listeners of one node keep the order they were added in.
    std::stable_sort(listeners_.begin(), listeners_.end(),
                     [](const Entry& a, const Entry& b) { return a.order > b.order; });
}

std::vector<const Node*> EventDispatcher::receivingModals() const {
    std::vector<const Node*> modals;
    for (const auto& e : listeners_)
        if (e.listener->modal_ && canReceive(*e.listener)) modals.push_back(e.listener->node_);
    return modals;
}

// Walks the node's tree in drawing order and tells whether one of the modal
// nodes comes after the node. A modal node's own children at z 0 and above
// come after it, so a window's buttons stand in front of its own listener.
bool EventDispatcher::drawnBeforeAny(Node* node, const std::vector<const Node*>& modals) {
    Node* root = node;
    while (root->getParent()) root = root->getParent();
    bool passed = false;
    auto walk = [node, &modals, &passed](auto& self, Node* at) -> bool {
        at->sortAllChildren();
        const auto& children = at->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            if (self(self, children[i].get())) return true;
        if (at == node)
            passed = true;
        else if (passed && std::find(modals.begin(), modals.end(), at) != modals.end())
            return true;
        for (; i < children.size(); ++i)
            if (self(self, children[i].get())) return true;
        return false;
    };
    return walk(walk, root);
}

bool EventDispatcher::isBehindModal(Node* node) const {
    if (!node) return false;
    const std::vector<const Node*> modals = receivingModals();
    return !modals.empty() && drawnBeforeAny(node, modals);
}

void EventDispatcher::takeTouchesBehindModals() {
    if (touches_.empty()) return;
    const std::vector<const Node*> modals = receivingModals();
    if (modals.empty()) return;
    std::vector<std::pair<Touch, Ptr<TouchListener>>> taken;
    for (auto& active : touches_) {
        std::erase_if(active.claimedBy, [&](const Ptr<TouchListener>& listener) {
            Node* node = listener->node_;
            if (!node || !drawnBeforeAny(node, modals)) return false;
            taken.emplace_back(active.touch, listener);
            return true;
        });
    }
    for (auto& [touch, listener] : taken) {
        if (!canReceive(*listener) || !listener->onTouchCancelled) continue;
        auto fn = listener->onTouchCancelled;  // a copy: the handler may replace itself
        const Ptr<Node> keep = listener->node_->weak_from_this().lock();
        fn(touch);
    }
}

void EventDispatcher::dispatch(Node* root, TouchPhase phase, int id, Vec2 location) {
    takeTouchesBehindModals();
    if (phase == TouchPhase::began) {
        began(root, id, location);
        return;
    }
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const ActiveTouch& t) { return t.touch.getId() == id; });
    if (it == touches_.end()) return;
    it->touch.moveTo(location);
    if (phase == TouchPhase::moved) {
        deliver(*it, phase);
        return;
    }
    // The finger is gone: forget it before the handlers run, so that they may
    // start new touches or cancel everything.
    ActiveTouch ended = std::move(*it);
    touches_.erase(it);
    deliver(ended, phase);
}

void EventDispatcher::began(Node* root, int id, Vec2 location) {
    // The same id going down again means we missed its end: cancel the old finger.
    auto old =
        std::find_if(touches_.begin(), touches_.end(), [id](const ActiveTouch& t) { return t.touch.getId() == id; });
    if (old != touches_.end()) {
        ActiveTouch stale = std::move(*old);
        touches_.erase(old);
        deliver(stale, TouchPhase::cancelled);
    }
    sortByDrawingOrder(root);
    // Handlers may add or remove listeners; walk a copy.
    std::vector<Ptr<TouchListener>> order;
    order.swap(scratch_);
    order.clear();
    for (auto& e : listeners_)
        if (e.order > 0) order.push_back(e.listener);
    ActiveTouch active{Touch(id, location), {}};
    for (auto& listener : order) {
        if (!canReceive(*listener) || !listener->onTouchBegan) continue;
        const Touch touch = active.touch;
        auto fn = listener->onTouchBegan;  // a copy: the handler may replace itself
        // The node stays alive while its handler runs, even if the handler removes it.
        const Ptr<Node> keep = listener->node_->weak_from_this().lock();
        if (!fn(touch)) continue;
        active.claimedBy.push_back(listener);
        // Read after the handler: it may switch swallowing for this very touch.
        if (listener->swallow_) break;
    }
    order.clear();
    scratch_.swap(order);
    if (!active.claimedBy.empty()) touches_.push_back(std::move(active));
}

void EventDispatcher::deliver(ActiveTouch& active, TouchPhase phase) {
    const Touch touch = active.touch;
    const std::vector<Ptr<TouchListener>> claimed = active.claimedBy;
    for (auto& listener : claimed) {
        if (!canReceive(*listener)) continue;
        const std::function<void(const Touch&)>* handler = nullptr;
        switch (phase) {
            case TouchPhase::moved: handler = &listener->onTouchMoved; break;
            case TouchPhase::ended: handler = &listener->onTouchEnded; break;
            case TouchPhase::cancelled: handler = &listener->onTouchCancelled; break;
            case TouchPhase::began: break;
        }
        if (handler && *handler) {
            // A copy: the handler may replace itself.
            auto fn = *handler;
            const Ptr<Node> keep = listener->node_->weak_from_this().lock();
            fn(touch);
        }
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<ActiveTouch> old = std::move(touches_);
    touches_.clear();
    for (auto& active : old) deliver(active, TouchPhase::cancelled);
}

void EventDispatcher::clear() {
    touches_.clear();
    for (auto& e : listeners_) {
        if (Node* node = e.listener->node_) node->listenerCount_ = 0;
        e.listener->node_ = nullptr;
    }
    listeners_.clear();
}

}  // namespace eng
