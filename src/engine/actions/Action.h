// Timed changes to a node (moves, fades, sequences, ...). An action is a value
// built by the free functions of Actions.h and handed to Node::runAction; it
// then belongs to that node until it ends or is stopped. One action value runs
// on one node at a time: build a new one for each node.
#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action {
public:
    static constexpr int kInvalidTag = -1;

    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to its node and takes the starting values it needs.
    // Called by runAction, and again by sequences and repeats each time the
    // action begins anew.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1 (composite and eased actions call this directly).
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Stopped actions are skipped and dropped by the action manager; composite
    // actions check it after every child so that a callback may stop its parent.
    bool isStopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool stopped_ = false;
};

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0;
};

// Runs over its duration; update(t) receives the progress 0..1.
class ActionInterval : public FiniteTimeAction {
public:
    explicit ActionInterval(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    // Game time is summed in double so that n frames of 1/60 s end an action
    // of n/60 s exactly on the n-th frame.
    double elapsed_ = 0;
};

// Does its work once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace eng
