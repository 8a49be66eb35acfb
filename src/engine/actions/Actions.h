// The actions that nodes run, and the short free functions that build them so
// that motion reads like a storyboard:
//   node->runAction(sequence(delay(0.5f), scaleTo(0.1f, {1, 0.2f}), backOut(scaleTo(0.3f, 1)),
//                            call([this] { busy = false; })));
// Durations are in seconds, positions in the parent's points, angles in
// degrees clockwise. Relative moves (moveBy, jumpBy, bezierBy) add up with
// other moves on the same node; absolute ones (moveTo, ...) set the position.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Ease.h"
#include "engine/core/Types.h"

namespace eng {

using ActionPtr = Ptr<FiniteTimeAction>;

// ---- moves -----------------------------------------------------------------

// Moves by `delta`. Each step adds only its own share, so changes to the
// position made by others meanwhile are kept.
class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_{0, 0};
    Vec2 previous_{0, 0};
};

class MoveTo : public ActionInterval {
public:
    MoveTo(float duration, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    Vec2 start_{0, 0};
};

// Parabolic hops: `jumps` arcs of `height` points while travelling by `delta`.
class JumpBy : public ActionInterval {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 offsetAt(float t) const;
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_{0, 0};
    Vec2 previous_{0, 0};
};

class JumpTo : public JumpBy {
public:
    JumpTo(float duration, Vec2 end, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
};

// A cubic curve: from the starting position through two control points to the end.
struct BezierConfig {
    Vec2 control1{0, 0};
    Vec2 control2{0, 0};
    Vec2 end{0, 0};
};

// The points are relative to the starting position.
class BezierBy : public ActionInterval {
public:
    BezierBy(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Vec2 start_{0, 0};
    Vec2 previous_{0, 0};
};

// The points are absolute (the parent's space).
class BezierTo : public ActionInterval {
public:
    BezierTo(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Vec2 start_{0, 0};
};

// The value of the cubic curve p0..p3 at t.
Vec2 bezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

// ---- scale, rotation, opacity --------------------------------------------

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Multiplies the starting scale.
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    float byX_, byY_;
};

// Turns the shorter way round to the angle.
class RotateTo : public ActionInterval {
public:
    RotateTo(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_;
    float start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float by_;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

// ---- instant ---------------------------------------------------------------

class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Calls back with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

class SetVisible : public ActionInstant {
public:
    enum class Mode { show, hide, toggle };
    explicit SetVisible(Mode mode) : mode_(mode) {}
    void update(float t) override;

private:
    Mode mode_;
};

class RemoveSelf : public ActionInstant {
public:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float t) override;

private:
    bool cleanup_;
};

class Place : public ActionInstant {
public:
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;

private:
    Vec2 position_;
};

// ---- composites ------------------------------------------------------------

// One after the other. Time left over when one ends goes to the next, so a
// sequence lasts exactly the sum of its parts.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<ActionPtr> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<double> ends_;  // cumulative end time of each part
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// All at once; lasts as long as the longest part.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<ActionPtr> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<uint8_t> finished_;
};

// The inner action `times` times in a row.
class Repeat : public ActionInterval {
public:
    Repeat(ActionPtr inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned done_ = 0;
};

// The inner action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }

private:
    ActionPtr inner_;
    ActionInterval* interval_ = nullptr;  // inner_ when it has a duration
};

// Applies an easing curve to the progress of the inner action.
class EaseAction : public ActionInterval {
public:
    EaseAction(ActionPtr inner, EaseKind kind, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    ActionPtr inner_;
    EaseKind kind_;
    float rate_;
};

// ---- builders --------------------------------------------------------------

ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionPtr bezierTo(float duration, const BezierConfig& config);
ActionPtr bezierBy(float duration, const BezierConfig& config);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, Vec2 scale);  // (x, y)
ActionPtr scaleTo(float duration, float sx, float sy);
ActionPtr scaleBy(float duration, float scale);
ActionPtr scaleBy(float duration, Vec2 scale);
ActionPtr rotateTo(float duration, float degrees);
ActionPtr rotateBy(float duration, float degrees);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, uint8_t opacity);
ActionPtr delay(float duration);

ActionPtr call(std::function<void()> fn);
ActionPtr callWithTarget(std::function<void(Node*)> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr toggleVisibility();
ActionPtr removeSelf(bool cleanup = true);
ActionPtr place(Vec2 position);

ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
template <class... A>
requires(sizeof...(A) > 0 && (std::is_convertible_v<A, ActionPtr> && ...)) ActionPtr sequence(A&&... actions) {
    return sequence(std::vector<ActionPtr>{ActionPtr(std::forward<A>(actions))...});
}
template <class... A>
requires(sizeof...(A) > 0 && (std::is_convertible_v<A, ActionPtr> && ...)) ActionPtr spawn(A&&... actions) {
    return spawn(std::vector<ActionPtr>{ActionPtr(std::forward<A>(actions))...});
}
ActionPtr repeat(ActionPtr action, unsigned times);
Ptr<Action> repeatForever(ActionPtr action);

// Easing: rate is the exponent of the curve.
ActionPtr easeIn(ActionPtr action, float rate);
ActionPtr easeOut(ActionPtr action, float rate);
ActionPtr easeInOut(ActionPtr action, float rate);
// Back: draws back a little before going (in) or overshoots and settles (out).
ActionPtr backIn(ActionPtr action);
ActionPtr backOut(ActionPtr action);
// Bounce: reaches the end and bounces back on it, ever smaller.
ActionPtr bounceOut(ActionPtr action);

}  // namespace eng
