/*
 * Walks the nodes that hold actions while their callbacks may add or remove nodes. Each node
 * stores its index in targets_ as actionSlot_, -1 when absent, so removal needs no search. A
 * removal during the walk leaves a null, which compact closes afterwards.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

void ActionManager::update(float dt) {
    updating_ = true;
    // Fixed before the loop, so nodes appended by callbacks wait for the next frame.
    const size_t count = targets_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* node = targets_[i];
        if (!node) continue;
        if (node->actions_.empty()) {
            removeTarget(node);
            continue;
        }
        if (!node->running_ || node->paused_) continue;
        // Keeps the node alive if one of its own callbacks removes it.
        Ptr<Node> keep = node->weak_from_this().lock();
        node->stepActions(dt);
        if (targets_[i] == node && node->actions_.empty()) removeTarget(node);
    }
    updating_ = false;
    if (holes_) compact();
}

size_t ActionManager::targetCount() const {
    size_t n = 0;
    for (Node* node : targets_)
        if (node) ++n;
    return n;
}

void ActionManager::addTarget(Node* node) {
    if (node->actionSlot_ >= 0) return;
    node->actionSlot_ = static_cast<int>(targets_.size());
    targets_.push_back(node);
}

void ActionManager::removeTarget(Node* node) {
    if (node->actionSlot_ < 0) return;
    targets_[static_cast<size_t>(node->actionSlot_)] = nullptr;
    node->actionSlot_ = -1;
    // Shifting the entries during update would make its index skip a node, hence the null.
    holes_ = true;
    if (!updating_) compact();
}

void ActionManager::clear() {
    std::vector<Node*> old;
    old.swap(targets_);
    holes_ = false;
    for (Node* node : old) {
        if (!node) continue;
        node->actionSlot_ = -1;
        for (auto& action : node->actions_) action->stop();
        std::vector<Ptr<Action>> dropped = std::move(node->actions_);
        node->actions_.clear();
    }
}

void ActionManager::compact() {
    size_t kept = 0;
    for (Node* node : targets_) {
        if (!node) continue;
        // Slots must follow the entries: when the middle one of three is null, the last node's
        // slot goes from 2 to 1.
        node->actionSlot_ = static_cast<int>(kept);
        targets_[kept++] = node;
    }
    targets_.resize(kept);
    holes_ = false;
}

}  // namespace eng
