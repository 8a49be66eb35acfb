/*
 * Moves a container node inside a fixed view in response to one finger, a timed animation or a
 * decaying glide. Touch callbacks move the content directly, while update() measures the finger's
 * speed and, after release, advances the animation or the glide. These paths all end in
 * applyOffset, which clamps when bouncing is off and tells the delegate. The offset is not stored
 * separately: it is read back from the container's position, so moving the container by other
 * means also scrolls the view. Touches arrive only between onEnter and onExit.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

Vec2 applyTransform(const Mat4& m, Vec2 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// All four corners are transformed because a rotation or negative scale can make any of them the
// extreme one; the result is the upright box around them.
Rect boundsOf(const Mat4& m, Size size) {
    Vec2 corners[4] = {applyTransform(m, {0, 0}), applyTransform(m, {size.width, 0}),
                       applyTransform(m, {0, size.height}), applyTransform(m, {size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A node's own flag says nothing about a hidden ancestor, so the whole parent chain is checked.
bool isShownInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// One axis of a drag: the part of the move that goes past an end counts half.
// The range is [lo, max(lo, hi)], as clampOffset makes it.
float resist(float offset, float delta, float lo, float hi) {
    hi = std::max(lo, hi);
    float next = offset + delta;
    if (delta > 0 && next > hi) {
        // The distance still free before the end counts in full and only the rest is halved:
        // offset -10, delta 30 and hi 0 give -10 + 10 + 10 = 10. When already past the end, inside
        // is 0 and the whole delta is halved.
        float inside = std::max(0.0f, hi - offset);
        return offset + inside + (delta - inside) * 0.5f;
    }
    if (delta < 0 && next < lo) {
        float inside = std::min(0.0f, lo - offset);
        return offset + inside + (delta - inside) * 0.5f;
    }
    return next;
}

}  // namespace

Ptr<ScrollView> ScrollView::create(Size viewSize, Ptr<Node> container) {
    return createWith<ScrollView>([&](ScrollView& v) { return v.init(viewSize, std::move(container)); });
}

bool ScrollView::init(Size viewSize, Ptr<Node> container) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    // The view size comes first, because setContainer gives it to the empty node it makes when the
    // container is null.
    setViewSize(viewSize);
    setContainer(std::move(container));
    listener_ = TouchListener::create();
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchCancelled(t); };
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    Director::getInstance()->getEventDispatcher().addTouchListener(listener_, this);
    scheduleUpdate();
}

void ScrollView::onExit() {
    Director::getInstance()->getEventDispatcher().removeTouchListener(listener_.get());
    // Without this reset a view removed in mid-touch would still hold the old id, and touchBegan
    // would refuse every finger after it returned.
    touchId_ = -1;
    dragging_ = false;
    listener_->setSwallowTouches(false);
    Node::onExit();
}

// ---- sizes and container --------------------------------------------------------

void ScrollView::setContainer(Ptr<Node> container) {
    if (container_ && container_ == container) return;
    if (container_) removeChild(container_.get());
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize_);
    }
    container_ = std::move(container);
    container_->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the lower-left corner and in use, the container's position is that
    // corner, which is what lets the position serve as the scroll offset.
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // The base version is called by name, as this class's override would resize the container
    // instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

void ScrollView::setBounceable(bool bounce) {
    bounceable_ = bounce;
    if (!bounce) {
        // A running animation may be heading past an end, so its target is brought into range
        // along with the current offset.
        animTo_ = clampOffset(animTo_);
        applyOffset(getContentOffset());
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // Disabling in mid-drag lets go of the finger without a glide, but still springs back if the
    // content is past an end.
    if (!enabled && dragging_) releaseTouch(false);
}

// ---- offsets --------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(0, 0); }

// A view 300 high over a container 1000 high gives -700 at scale 1 and -200 at scale 0.5. A
// container 200 high gives +100, above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {0, 0};
    Size c = container_->getContentSize();
    return {viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY()};
}

// A container smaller than the view rests at the minimum: its top at the view's top.
Vec2 ScrollView::clampOffset(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // The outer max lets the minimum win when the range is inverted: with lo 100 and hi 0, every
    // offset becomes 100. std::clamp requires lo <= hi and could not be used here.
    return {std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y))};
}

bool ScrollView::isOutOfBounds(Vec2 offset) const {
    Vec2 c = clampOffset(offset);
    return c.x != offset.x || c.y != offset.y;
}

void ScrollView::applyOffset(Vec2 offset) {
    if (!container_) return;
    if (!bounceable_) offset = clampOffset(offset);
    // An unchanged offset returns before the delegate is called, so a delegate that sets the same
    // offset again does not recurse.
    if (container_->getPosition() == offset) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A glide or animation left running would move the content away again on the next update.
    stopMotion();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    stopMotion();
    startAnimation(offset, duration);
}

void ScrollView::startAnimation(Vec2 to, float duration) {
    if (!bounceable_) to = clampOffset(to);
    // Applying at once also keeps a zero duration from reaching the division in update().
    if (duration <= 0) {
        animating_ = false;
        applyOffset(to);
        return;
    }
    animFrom_ = getContentOffset();
    animTo_ = to;
    animTime_ = 0;
    animDuration_ = duration;
    animating_ = true;
}

void ScrollView::stopMotion() {
    gliding_ = false;
    animating_ = false;
    velocity_ = {0, 0};
}

void ScrollView::springBackIfNeeded() {
    Vec2 offset = getContentOffset();
    if (bounceable_ && isOutOfBounds(offset)) startAnimation(clampOffset(offset), kAnimationDuration);
}

void ScrollView::setZoomScale(float scale) {
    if (!container_ || scale <= 0) return;
    float old = container_->getScaleX();
    if (old == scale) return;
    // Keep the point under the view's middle where it is.
    Vec2 middle(viewSize_.width * 0.5f, viewSize_.height * 0.5f);
    // The container point under the middle is found at the old scale and put back at the new one.
    // With the middle at 100, offset -50 and scale 1 it is 150; at scale 2 the offset becomes 100
    // - 300 = -200.
    Vec2 inContainer = (middle - getContentOffset()) / old;
    container_->setScale(scale);
    // The delegate is called with the new scale but the old offset; a scroll call follows if the
    // offset then changes.
    if (delegate_) delegate_->scrollViewDidZoom(this);
    applyOffset(middle - inContainer * scale);
}

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1.0f; }

Rect ScrollView::getViewRect() const { return boundsOf(getNodeToWorldTransform(), viewSize_); }

// ---- touches --------------------------------------------------------------------

bool ScrollView::touchBegan(const Touch& touch) {
    // One finger at a time: a second one is refused until releaseTouch sets the id back to -1.
    if (!touchEnabled_ || touchId_ != -1 || !isShownInTree(this)) return false;
    Vec2 local = convertToNodeSpace(touch.getLocation());
    if (!Rect({0, 0}, viewSize_).containsPoint(local)) return false;
    stopMotion();  // a finger catches a gliding list
    touchId_ = touch.getId();
    dragging_ = true;
    // Cleared here and not on release, so isTouchMoved() still tells a tap from a drag after the
    // finger lifts.
    touchMoved_ = false;
    touchStart_ = lastPoint_ = local;
    movedSinceFrame_ = {0, 0};
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (touch.getId() != touchId_) return;
    Vec2 local = convertToNodeSpace(touch.getLocation());
    if (!touchMoved_) {
        // lastPoint_ is left at the start until the threshold is passed, so the first delta covers
        // the whole distance and the content catches up with the finger.
        if (length(local - touchStart_) < kDragThreshold) return;
        touchMoved_ = true;
        // Other fingers that land while the content is dragged stay with it.
        listener_->setSwallowTouches(true);
    }
    Vec2 delta = local - lastPoint_;
    lastPoint_ = local;
    // Locked axes are zeroed before the distance is added up, which keeps them out of the glide
    // speed too.
    if (direction_ == Direction::vertical || direction_ == Direction::none) delta.x = 0;
    if (direction_ == Direction::horizontal || direction_ == Direction::none) delta.y = 0;
    movedSinceFrame_ += delta;

    Vec2 offset = getContentOffset();
    Vec2 next = offset + delta;
    if (bounceable_) {
        // Past an end the content follows the finger at half speed.
        Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        next.x = resist(offset.x, delta.x, lo.x, hi.x);
        next.y = resist(offset.y, delta.y, lo.y, hi.y);
    }
    applyOffset(next);
}

void ScrollView::touchEnded(const Touch& touch) {
    if (touch.getId() != touchId_) return;
    releaseTouch(true);
}

void ScrollView::touchCancelled(const Touch& touch) {
    if (touch.getId() != touchId_) return;
    releaseTouch(false);
}

void ScrollView::releaseTouch(bool allowGlide) {
    touchId_ = -1;
    dragging_ = false;
    listener_->setSwallowTouches(false);
    if (allowGlide && touchMoved_ && length(velocity_) > kStopSpeed) {
        // No spring back is started here, even past an end; update() starts it once the glide has
        // slowed down.
        gliding_ = true;
        return;
    }
    velocity_ = {0, 0};
    springBackIfNeeded();
}

// ---- per frame --------------------------------------------------------------------

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed finger speed, so that the glide starts at the speed of the last frames.
        Vec2 instant = movedSinceFrame_ / dt;
        // A finger that rests before lifting loses its speed: 100 falls to 30, 9 and then 2.7 over
        // three still frames, which is below kStopSpeed, so no glide follows.
        velocity_ = instant * 0.7f + velocity_ * 0.3f;
        movedSinceFrame_ = {0, 0};
        return;
    }
    if (animating_) {
        animTime_ += dt;
        float t = std::min(1.0f, animTime_ / animDuration_);
        // Fast at first and slowing towards the target: halfway through the time, 0.75 of the
        // distance is covered.
        float eased = 1 - (1 - t) * (1 - t);
        // Cleared before applyOffset, so a delegate called from there can start a new animation
        // without having it switched off.
        if (t >= 1) animating_ = false;
        applyOffset(animFrom_ + (animTo_ - animFrom_) * eased);
        return;
    }
    if (!gliding_) return;

    Vec2 offset = getContentOffset() + velocity_ * dt;
    float frames = dt * 60.0f;
    // Raising to the number of 1/60 s frames makes the braking independent of the frame rate: a
    // step of 1/30 s keeps 0.95 * 0.95 = 0.9025.
    float keep = std::pow(kDecelerationPerFrame, frames);
    if (bounceable_) {
        // Past an end the glide brakes hard, then springs back.
        if (isOutOfBounds(offset)) keep *= std::pow(0.5f, frames);
    } else {
        Vec2 clamped = clampOffset(offset);
        // The axes are stopped separately, so hitting a side edge does not end a vertical glide.
        if (clamped.x != offset.x) velocity_.x = 0;
        if (clamped.y != offset.y) velocity_.y = 0;
        offset = clamped;
    }
    velocity_ *= keep;
    applyOffset(offset);
    if (length(velocity_) < kStopSpeed) {
        gliding_ = false;
        velocity_ = {0, 0};
        springBackIfNeeded();
    }
}

void ScrollView::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!visible_) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The scissor is an upright rectangle, so a rotated view is clipped to the box around it. The
    // pop below must match this push, or the clip would carry over to nodes drawn later.
    renderer.pushScissor(boundsOf(parentTransform * getNodeToParentTransform(), viewSize_));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace eng
