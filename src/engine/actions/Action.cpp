/*
 * Sums frame times into progress: an interval passes update the elapsed share of its duration, an
 * instant action passes 1 at once.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {
namespace {
// Tolerance on summed frame times: 30 frames of 1/60 s end a 0.5 s action.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() { stopped_ = true; }

ActionInterval::ActionInterval(float duration) { duration_ = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Stays 1 on the last frame, so overshoot never shows, and for a zero duration, which must not
    // reach the division. At 0.25 s of 0.5 s it becomes 0.5.
    float t = 1.0f;
    if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_)
        t = std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace eng
