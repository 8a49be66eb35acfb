// Steps the actions of every node once a frame. Each node keeps its own list
// of actions; the manager keeps the nodes that have any. A node's actions
// wait while it is not in the running scene or is paused.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Node;

class ActionManager {
public:
    // Steps every running, unpaused node's actions by dt. Actions and nodes
    // added meanwhile start on the next frame; ones removed meanwhile are
    // skipped. A node is kept alive while its actions step.
    void update(float dt);

    // Number of nodes that hold actions (running or not).
    size_t targetCount() const;

    // For Node: a node enters the list when it gets its first action and
    // leaves it when it has none left or dies.
    void addTarget(Node* node);
    void removeTarget(Node* node);
    void clear();

private:
    void compact();
    std::vector<Node*> targets_;
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace eng
