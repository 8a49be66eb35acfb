// A clipped window of a given view size onto a larger container node that
// the finger drags around, with inertia after release and, when bouncing is
// on, a spring back from beyond the ends.
//
// The content offset is the container's position in the view: the offset
// ranges from minContainerOffset() = (viewWidth - containerWidth * scale,
// viewHeight - containerHeight * scale) to maxContainerOffset() = (0, 0). So
// with a tall container, y = minContainerOffset().y shows its top and y = 0
// its bottom. With bouncing off every offset is clamped to that range.
//
// The node's own content size is the view size, so its bounding box is the
// view; setContentSize sizes the container. Like a layer, its origin sits at
// its position unless setIgnoreAnchorPointForPosition(false) is called.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace eng {

class ScrollView;

// Told about every change of the offset (dragging, inertia, animation or a
// direct set) and of the zoom.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

class ScrollView : public Node {
public:
    enum class Direction { none, horizontal, vertical, both };

    // Seconds of an animated setContentOffset and of the spring back.
    static constexpr float kAnimationDuration = 0.15f;
    // Share of the speed kept per 1/60 s while gliding.
    static constexpr float kDecelerationPerFrame = 0.95f;
    // Gliding stops below this speed, in points per second.
    static constexpr float kStopSpeed = 6.0f;
    // A finger must move this far (points) before the content follows.
    static constexpr float kDragThreshold = 4.0f;

    // container null: an empty node of the view size.
    static Ptr<ScrollView> create(Size viewSize, Ptr<Node> container = nullptr);
    bool init(Size viewSize, Ptr<Node> container);

    void setContainer(Ptr<Node> container);
    Node* getContainer() const { return container_.get(); }

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // Sizes the container (the scrolled area); the offset is left as it is.
    void setContentSize(Size size) override;
    Size getContainerSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounce);
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    // Not owned; the owner (usually the parent) clears it before it dies.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    Vec2 getContentOffset() const;
    // Moves the container to `offset` (clamped when bouncing is off), at once
    // or in kAnimationDuration. Stops any glide.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }

    // The container's scale; offsets follow so that the view's middle stays put.
    void setZoomScale(float scale);
    float getZoomScale() const;

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Gliding, springing back or animating.
    bool isMoving() const { return gliding_ || animating_; }
    Vec2 getScrollVelocity() const { return velocity_; }
    void stopMotion();

    // The view in world points, for touches and clipping.
    Rect getViewRect() const;
    const Ptr<TouchListener>& getTouchListener() const { return listener_; }

    void update(float dt) override;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;
    void onEnter() override;
    void onExit() override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void releaseTouch(bool allowGlide);

    Vec2 clampOffset(Vec2 offset) const;
    bool isOutOfBounds(Vec2 offset) const;
    void applyOffset(Vec2 offset);
    void startAnimation(Vec2 to, float duration);
    void springBackIfNeeded();

    Ptr<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    Ptr<TouchListener> listener_;

    // the finger
    int touchId_ = -1;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_{0, 0};
    Vec2 lastPoint_{0, 0};        // in this node's space
    Vec2 movedSinceFrame_{0, 0};  // drag distance since the last update
    Vec2 velocity_{0, 0};         // points per second

    // motion after release
    bool gliding_ = false;
    bool animating_ = false;
    Vec2 animFrom_{0, 0}, animTo_{0, 0};
    float animTime_ = 0, animDuration_ = 0;
};

}  // namespace eng
