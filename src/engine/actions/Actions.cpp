/*
 * Interval actions turn progress t into changes on a node: startWithTarget records the node's
 * present state and update works out the new value from that record. Relative moves also compare
 * the node's position with the one they wrote last. Composites pass start, update and stop on to
 * their children and bypass the children's step, so a child's own elapsed time and isDone play no
 * part there; RepeatForever is the exception and steps its inner action. A child must be started
 * before its first update.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
// Absorbs rounding where composites compare elapsed time, rebuilt from a float fraction, with the
// end of a part.
constexpr double kTimeEpsilon = 1e-6;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// ---- moves -----------------------------------------------------------------

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever moved the node since our last step moves our path with it.
    const Vec2 current = target_->getPosition();
    // With delta 100 and a last written position of 50, a node found at 60 shifts start_ from 0 to
    // 10, so t = 0.6 gives 70 instead of 60.
    start_ += current - previous_;
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo::MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Works from the fixed start, so a position set by others between two steps is overwritten.
void MoveTo::update(float t) { target_->setPosition(start_ + (end_ - start_) * t); }

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(std::max(1, jumps)) {}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// frac is the progress within the present hop, and 4 * frac * (1 - frac) rises from 0 to 1 at its
// middle and back. With 2 jumps, t = 0.25 gives frac 0.5: full height plus a quarter of delta_.y.
Vec2 JumpBy::offsetAt(float t) const {
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // An easing curve may carry t past 1; the node then stays on the line of travel instead of
    // beginning another hop.
    if (t >= 1.0f) frac = 0;
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    return {delta_.x * t, y};
}

void JumpBy::update(float t) {
    const Vec2 current = target_->getPosition();
    start_ += current - previous_;
    const Vec2 next = start_ + offsetAt(t);
    target_->setPosition(next);
    previous_ = next;
}

JumpTo::JumpTo(float duration, Vec2 end, float height, int jumps)
    : JumpBy(duration, {0, 0}, height, jumps), end_(end) {}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The constructor could not know the start, so it passed a zero delta. It is worked out anew
    // at each start: a repeat that begins at end_ gets delta 0 and hops in place.
    delta_ = end_ - start_;
}

// Leaves out the correction by previous_ that JumpBy makes, because the landing point is absolute.
void JumpTo::update(float t) { target_->setPosition(start_ + offsetAt(t)); }

Vec2 bezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float u = 1 - t;
    // The four weights add up to 1 for every t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the
    // curve is drawn towards p1 and p2 without having to pass through them.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

BezierBy::BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    const Vec2 current = target_->getPosition();
    start_ += current - previous_;
    // The first point is zero, so the curve yields an offset from start_, which may itself have
    // shifted.
    const Vec2 next = start_ + bezierPoint({0, 0}, config_.control1, config_.control2, config_.end, t);
    target_->setPosition(next);
    previous_ = next;
}

BezierTo::BezierTo(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    target_->setPosition(bezierPoint(start_, config_.control1, config_.control2, config_.end, t));
}

// ---- scale, rotation, opacity --------------------------------------------

ScaleTo::ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

ScaleBy::ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs startX_ and startY_ from the base call above. The factor applies to the scale found at
    // each start, so scaling by 2 from 1 in a repeat reaches 2, then 4.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped, so 730 is taken as 10. From 350 to 10 the difference is -340, which
    // becomes 20: the node turns on to 370 rather than back through 340 degrees.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_, 360.0f) - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) { target_->setRotation(start_ + diff_ * t); }

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept unreduced, unlike in RotateTo, so by_ = 720 makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(start_ + by_ * t); }

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float value = lerp(static_cast<float>(start_), static_cast<float>(end_), t);
    // An easing curve that overshoots can push the value outside 0..255, where the conversion to
    // uint8_t would be undefined. Fractions are cut off: 127.5 becomes 127.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

// ---- instant ---------------------------------------------------------------

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (fn_) fn_();
}

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

void SetVisible::update(float) {
    switch (mode_) {
        case Mode::show: target_->setVisible(true); break;
        case Mode::hide: target_->setVisible(false); break;
        case Mode::toggle: target_->setVisible(!target_->isVisible()); break;
    }
}

// This may drop the last owner of the node; the reference held by ActionManager::update keeps
// target_ valid until the step is over.
void RemoveSelf::update(float) { target_->removeFromParent(cleanup_); }

void Place::update(float) { target_->setPosition(position_); }

// ---- composites ------------------------------------------------------------

namespace {
float totalDuration(const std::vector<ActionPtr>& actions) {
    // Summed in double, as ends_ is, so that many short parts do not pile up float rounding.
    double sum = 0;
    for (auto& a : actions) sum += a->getDuration();
    return static_cast<float>(sum);
}
float longestDuration(const std::vector<ActionPtr>& actions) {
    float longest = 0;
    for (auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}
// Lets a caller pass null for a part it does not want; the composites dereference their parts
// without checking.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions) {
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    return actions;
}
}  // namespace

// The base class is initialised before actions_, so the parameter is filtered and measured first
// and moved into the member afterwards. Reading actions after that move would find it emptied.
Sequence::Sequence(std::vector<ActionPtr> actions)
    : ActionInterval(totalDuration(actions = withoutNulls(std::move(actions)))), actions_(std::move(actions)) {
    double end = 0;
    // Parts of 0.5, 0 and 0.25 s give ends of 0.5, 0.5 and 0.75.
    for (auto& a : actions_) ends_.push_back(end += a->getDuration());
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Parts before current_ were stopped when they ended, and later ones have not been started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

// One call may finish several parts. With parts of 0.1 s, a callback and 0.3 s, an elapsed time of
// 0.2 s ends the first, runs the callback and gives the third (0.2 - 0.1) / 0.3, a third of its
// way.
void Sequence::update(float t) {
    const double elapsed = t >= 1.0f ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction& part = *actions_[current_];
        const double begin = ends_[current_] - part.getDuration();
        // Elapsed time can fall back when an easing curve reverses t. Parts already finished are
        // not undone; the sequence waits until the time reaches the next part again.
        if (elapsed + kTimeEpsilon < begin) break;
        if (!currentStarted_) {
            // Started only now, so that the part takes its starting values from where the earlier
            // parts left the node.
            part.startWithTarget(target_);
            currentStarted_ = true;
        }
        // The test on t finishes all remaining parts at the end whatever the rounding. A part of
        // zero length has begin equal to its end and so lands here, never at the division below.
        if (elapsed + kTimeEpsilon >= ends_[current_] || t >= 1.0f) {
            part.update(1.0f);
            if (stopped_) return;  // a callback stopped us
            part.stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        part.update(static_cast<float>((elapsed - begin) / part.getDuration()));
        break;
    }
}

Spawn::Spawn(std::vector<ActionPtr> actions)
    : ActionInterval(longestDuration(actions = withoutNulls(std::move(actions)))), actions_(std::move(actions)) {
    finished_.assign(actions_.size(), 0);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    // Every part takes its starting values before any of them changes the node.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// Parts of 0.5 and 2 s at t = 0.25 have 0.5 s elapsed: the first gets 1 and is finished, the
// second gets 0.25. A finished part gets no more updates, so it no longer writes to the node.
void Spawn::update(float t) {
    const double elapsed = t >= 1.0f ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& part = *actions_[i];
        const double d = part.getDuration();
        const bool ends = t >= 1.0f || elapsed + kTimeEpsilon >= d;
        part.update(ends ? 1.0f : static_cast<float>(elapsed / d));
        // The flag of this part is still 0 here, so stop() has already reached it along with the
        // other unfinished ones.
        if (stopped_) return;
        if (ends) {
            part.stop();
            finished_[i] = 1;
        }
    }
}

// The duration is read from the parameter before inner_ takes it over, while times_ tests the
// member. A null action gives no length and no rounds.
Repeat::Repeat(ActionPtr inner, unsigned times)
    : ActionInterval(inner ? inner->getDuration() * static_cast<float>(times) : 0),
      inner_(std::move(inner)),
      times_(inner_ ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // While done_ is below times_ the inner action is started and not yet stopped; update keeps
    // this true between rounds.
    if (inner_ && done_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner_) return;
    const double d = inner_->getDuration();
    const double elapsed = t >= 1.0f ? d * times_ : static_cast<double>(t) * duration_;
    // Catches up on all rounds that have ended. Four rounds of 0.5 s at t = 0.6 have 1.2 s
    // elapsed: two rounds finish and the third gets (1.2 - 1.0) / 0.5 = 0.4.
    while (done_ < times_) {
        const double end = d * (done_ + 1);
        if (t >= 1.0f || elapsed + kTimeEpsilon >= end) {
            inner_->update(1.0f);
            if (stopped_) return;
            inner_->stop();
            // Starting anew makes a relative inner action go on from where the last round left the
            // node. No start follows the last round.
            if (++done_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>((elapsed - d * done_) / d));
        break;
    }
}

// The cast yields null for an instant or null action, which then has no time left over. interval_
// does not own the action; inner_ keeps it alive.
RepeatForever::RepeatForever(ActionPtr inner)
    : inner_(std::move(inner)), interval_(dynamic_cast<ActionInterval*>(inner_.get())) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// An inner action of 0.1 s with dt = 0.25 ends with 0.15 s over, runs a full second round, and
// begins a third with 0.05 s. The limit of 64 rounds keeps a very short action from holding up the
// frame.
void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    // Each round that ends starts the next, which gets the time left over.
    for (int rounds = 0; !stopped_ && inner_->isDone() && rounds < 64; ++rounds) {
        // Must be read before the restart below, which sets the elapsed time back to 0.
        double over = 0;
        if (interval_ && interval_->getDuration() > 0)
            over = static_cast<double>(interval_->getElapsed()) - interval_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // An action without length leaves nothing over and so runs once per step.
        if (over <= kTimeEpsilon) break;
        inner_->step(static_cast<float>(over));
    }
}

EaseAction::EaseAction(ActionPtr inner, EaseKind kind, float rate)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(std::move(inner)), kind_(kind), rate_(rate) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    // The curve bends only the progress; the end comes from this action's own elapsed time. The
    // back curves may hand the inner action a t outside 0..1.
    if (inner_) inner_->update(ease::apply(kind_, t, rate_));
}

// ---- builders --------------------------------------------------------------

ActionPtr moveTo(float duration, Vec2 position) { return std::make_shared<MoveTo>(duration, position); }
ActionPtr moveBy(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
ActionPtr bezierTo(float duration, const BezierConfig& config) { return std::make_shared<BezierTo>(duration, config); }
ActionPtr bezierBy(float duration, const BezierConfig& config) { return std::make_shared<BezierBy>(duration, config); }
ActionPtr scaleTo(float duration, float scale) { return std::make_shared<ScaleTo>(duration, scale, scale); }
ActionPtr scaleTo(float duration, Vec2 scale) { return std::make_shared<ScaleTo>(duration, scale.x, scale.y); }
ActionPtr scaleTo(float duration, float sx, float sy) { return std::make_shared<ScaleTo>(duration, sx, sy); }
ActionPtr scaleBy(float duration, float scale) { return std::make_shared<ScaleBy>(duration, scale, scale); }
ActionPtr scaleBy(float duration, Vec2 scale) { return std::make_shared<ScaleBy>(duration, scale.x, scale.y); }
ActionPtr rotateTo(float duration, float degrees) { return std::make_shared<RotateTo>(duration, degrees); }
ActionPtr rotateBy(float duration, float degrees) { return std::make_shared<RotateBy>(duration, degrees); }
// Fades from the opacity the node has at the start, so a node already at 255 shows no change.
ActionPtr fadeIn(float duration) { return std::make_shared<FadeTo>(duration, 255); }
ActionPtr fadeOut(float duration) { return std::make_shared<FadeTo>(duration, 0); }
ActionPtr fadeTo(float duration, uint8_t opacity) { return std::make_shared<FadeTo>(duration, opacity); }
ActionPtr delay(float duration) { return std::make_shared<DelayTime>(duration); }

// The action holds fn for as long as it lives, and a repeat calls it in each round, so whatever fn
// refers to must last that long.
ActionPtr call(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
ActionPtr callWithTarget(std::function<void(Node*)> fn) { return std::make_shared<CallFuncN>(std::move(fn)); }
ActionPtr show() { return std::make_shared<SetVisible>(SetVisible::Mode::show); }
ActionPtr hide() { return std::make_shared<SetVisible>(SetVisible::Mode::hide); }
ActionPtr toggleVisibility() { return std::make_shared<SetVisible>(SetVisible::Mode::toggle); }
ActionPtr removeSelf(bool cleanup) { return std::make_shared<RemoveSelf>(cleanup); }
ActionPtr place(Vec2 position) { return std::make_shared<Place>(position); }

ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_shared<Sequence>(std::move(actions)); }
ActionPtr spawn(std::vector<ActionPtr> actions) { return std::make_shared<Spawn>(std::move(actions)); }
ActionPtr repeat(ActionPtr action, unsigned times) { return std::make_shared<Repeat>(std::move(action), times); }
// Returns a plain Action because it has no duration, so it cannot be a part of a sequence or
// spawn. With a null action the result does nothing at each step and still never ends.
Ptr<Action> repeatForever(ActionPtr action) {
    if (!action) logError("repeatForever: null action");
    return std::make_shared<RepeatForever>(std::move(action));
}

// Eases the action as a whole: a sequence given here has its entire timeline bent, not each part
// separately.
ActionPtr easeIn(ActionPtr action, float rate) {
    return std::make_shared<EaseAction>(std::move(action), EaseKind::in, rate);
}
ActionPtr easeOut(ActionPtr action, float rate) {
    return std::make_shared<EaseAction>(std::move(action), EaseKind::out, rate);
}
ActionPtr easeInOut(ActionPtr action, float rate) {
    return std::make_shared<EaseAction>(std::move(action), EaseKind::inOut, rate);
}
ActionPtr backIn(ActionPtr action) { return std::make_shared<EaseAction>(std::move(action), EaseKind::backIn, 1); }
ActionPtr backOut(ActionPtr action) { return std::make_shared<EaseAction>(std::move(action), EaseKind::backOut, 1); }
ActionPtr bounceOut(ActionPtr action) {
    return std::make_shared<EaseAction>(std::move(action), EaseKind::bounceOut, 1);
}

}  // namespace eng
