/*
 * Implements the scene tree: parents own their children through Ptr, and children point back with
 * a plain parent_. Lifecycle calls, displayed colour and opacity, and drawing travel from a node
 * down to its children, while world transforms are built by walking up through parent_. Transforms
 * and child order are recomputed lazily behind dirty flags that the setters raise. Callbacks may
 * change the tree or the action list while it is being walked, so the loops hold extra references,
 * use indices or postpone removal. Updates, timers and touch listeners are registered with the
 * Director's services, and the destructor withdraws them.
 */
#include "engine/scene/Node.h"

#include <atomic>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// One counter serves the whole program, so arrival numbers are unique and a later arrival has a
// higher one. This settles the order of siblings at equal depth.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// Treats 255 as one: 128 times 255 stays 128, and 128 times 128 gives 16384 / 255 = 64, rounded
// down.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((static_cast<unsigned>(a) * b) / 255u); }
Color3B multiply(Color3B a, Color3B b) { return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)}; }
Director& director() { return *Director::getInstance(); }
}  // namespace

namespace {
std::atomic<long> g_liveNodes{0};
}

long Node::liveCount() { return g_liveNodes.load(); }

Node::Node() { ++g_liveNodes; }

Node::~Node() {
    --g_liveNodes;
    Director& d = director();
    // The counts and slots tell whether this node is registered with a service, so a node that
    // used none of them skips the calls.
    if (listenerCount_ > 0) d.getEventDispatcher().removeListenersForNode(this);
    if (timerCount_ > 0) d.getScheduler().unscheduleAll(this);
    if (updateSlot_ >= 0) d.getScheduler().unscheduleUpdate(this);
    if (actionSlot_ >= 0) d.getActionManager().removeTarget(this);
    for (auto& action : actions_) action->stop();
    // A child can outlive its parent if someone else holds a Ptr to it, and must not be left
    // pointing at freed memory.
    for (auto& child : children_) child->parent_ = nullptr;
}

bool Node::init() { return true; }

// ---- hierarchy -------------------------------------------------------------

void Node::addChild(Ptr<Node> child) {
    // Read before the move: as arguments of one call, the read and the move would have no
    // guaranteed order.
    const int z = child ? child->localZOrder_ : 0;
    addChild(std::move(child), z);
}

void Node::addChild(Ptr<Node> child, int localZOrder) {
    if (!child) {
        logError("addChild: null child");
        return;
    }
    // A node has one parent at most, because removal and the world transform follow the single
    // parent_ pointer; it must be removed before it is added elsewhere.
    if (child->parent_ || child.get() == this) {
        logError("addChild: the node already has a parent");
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    raw->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(std::move(child));
    childrenNeedSort_ = true;
    if (cascadeOpacity_) raw->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) raw->updateDisplayedColor(displayedColor_);
    // Under a running parent the child enters at once; otherwise it enters with the parent later.
    // The extra Ptr keeps it alive if its own onEnter removes it. During a transition the second
    // callback is held back, and the child gets it together with the rest of the tree.
    if (running_) {
        Ptr<Node> keep = children_.back();
        raw->onEnter();
        if (transitionFinished_) raw->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Ptr<Node> child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(std::move(child), localZOrder);
}

void Node::addChild(Ptr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(std::move(child), localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    Ptr<Node> keep;
    for (auto& c : children_)
        if (c.get() == child) keep = c;
    // Null when removeAllChildren has already taken the child out of the list but has not yet
    // cleared its parent_; that call finishes the removal itself.
    if (!keep) return;
    if (running_) {
        // The exit callbacks run while the child is still attached, so they can still reach the
        // parent and the scene.
        keep->onExitTransitionDidStart();
        keep->onExit();
    }
    if (cleanup) keep->cleanup();
    // Callbacks above may have moved things around; look again.
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            children_.erase(it);
            break;
        }
    }
    // A callback may already have given the child to another parent, and that link must be kept.
    if (keep->parent_ == this) keep->parent_ = nullptr;
    // Without a cascading parent the child shows its own values again, since 255 and white leave
    // them unchanged.
    if (cascadeOpacity_) keep->updateDisplayedOpacity(255);
    if (cascadeColor_) keep->updateDisplayedColor(colors::white);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr<Node>> old;
    // The list is emptied before any callback runs, so children added by a callback land in the
    // new list and are not removed by this loop.
    old.swap(children_);
    for (auto& child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        if (child->parent_ == this) child->parent_ = nullptr;
        if (cascadeOpacity_) child->updateDisplayedOpacity(255);
        if (cascadeColor_) child->updateDisplayedColor(colors::white);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // A tree that is not running has no scene, even if its root is a Scene object.
    if (!root->running_) return nullptr;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    // Setting the same depth again changes nothing, so it does not bring the node in front of its
    // siblings.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) {
        // A node that changes depth goes in front of the others at its new depth.
        orderOfArrival_ = nextOrderOfArrival();
        parent_->childrenNeedSort_ = true;
    }
}

void Node::sortAllChildren() {
    if (!childrenNeedSort_) return;
    // Insertion sort: stable, allocates nothing, and the list is nearly sorted.
    for (size_t i = 1; i < children_.size(); ++i) {
        Ptr<Node> item = std::move(children_[i]);
        size_t j = i;
        // Compares depth first, then arrival. With depths 0, 1, 0 in arrival order, the last node
        // moves past the 1 and stops after the first 0.
        while (j > 0 && (children_[j - 1]->localZOrder_ > item->localZOrder_ ||
                         (children_[j - 1]->localZOrder_ == item->localZOrder_ &&
                          children_[j - 1]->orderOfArrival_ > item->orderOfArrival_))) {
            children_[j] = std::move(children_[j - 1]);
            --j;
        }
        children_[j] = std::move(item);
    }
    childrenNeedSort_ = false;
}

// ---- transform -------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

const Mat4& Node::getNodeToParentTransform() const {
    // The matrix is relative to the parent, so it depends on this node's own fields alone; moving
    // an ancestor does not make it stale.
    if (!transformDirty_) return transform_;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Shifting the position by the anchor cancels the anchor term below when there is no scale or
    // rotation. With the anchor at (50, 25) and position (0, 0), the translation is 50 - 50 = 0
    // and 25 - 25 = 0, so the origin sits at the position.
    if (ignoreAnchor_) pos += anchor;
    // Clockwise degrees in a y-up space turn by a negative angle.
    const float radians = -rotation_ * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // The columns are the node's axes as seen in the parent. At 90 degrees and scale 1, the x axis
    // becomes (0, -1) and the y axis (1, 0), a clockwise quarter turn.
    const float a = c * scaleX_, b = s * scaleX_, cc = -s * scaleY_, d = c * scaleY_;
    transform_ = Mat4(1.0f);
    transform_[0][0] = a;
    transform_[0][1] = b;
    transform_[1][0] = cc;
    transform_[1][1] = d;
    // Scale and rotate about the anchor, then put the anchor at the position.
    transform_[3][0] = pos.x - (a * anchor.x + cc * anchor.y);
    transform_[3][1] = pos.y - (b * anchor.x + d * anchor.y);
    transformDirty_ = false;
    return transform_;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

// Needs a nonzero scale on the node and its ancestors, since a flattened matrix has no inverse.
Mat4 Node::getWorldToNodeTransform() const { return glm::inverse(getNodeToWorldTransform()); }

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    glm::vec4 p = getWorldToNodeTransform() * glm::vec4(world.x, world.y, 0, 1);
    return {p.x, p.y};
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    glm::vec4 p = getNodeToWorldTransform() * glm::vec4(local.x, local.y, 0, 1);
    return {p.x, p.y};
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }

// Gives the upright box, in the parent's space, around the four transformed corners. A 100x50 node
// with anchor and position (0, 0), turned 90 degrees, yields origin (0, -100) and size 50x100.
Rect Node::getBoundingBox() const {
    const Mat4& m = getNodeToParentTransform();
    const Vec2 corners[4] = {
        {0, 0}, {contentSize_.width, 0}, {0, contentSize_.height}, {contentSize_.width, contentSize_.height}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        glm::vec4 p = m * glm::vec4(corners[i].x, corners[i].y, 0, 1);
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- colour and opacity ------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // The parent's displayed value already includes its own ancestors, so looking one level up is
    // enough. An opacity of 128 under a cascading parent displayed at 128 shows as 64.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::setColor(Color3B c) {
    color_ = c;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::white);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    // A node that does not cascade still updates itself but stops the walk, so its descendants
    // keep their values.
    if (cascadeOpacity_)
        for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = multiply(color_, parentColor);
    if (cascadeColor_)
        for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    // Switching off hands the children 255, which removes this node's share from their displayed
    // opacity.
    for (auto& child : children_) child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    for (auto& child : children_) child->updateDisplayedColor(on ? displayedColor_ : colors::white);
}

// ---- actions -------------------------------------------------------------------

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    actions_.push_back(std::move(action));
    raw->startWithTarget(this);
    // The slot is negative while the node is not registered for action steps, so further actions
    // do not register it twice. The returned pointer stays owned by actions_ and is good until the
    // action is dropped.
    if (actionSlot_ < 0) director().getActionManager().addTarget(this);
    return raw;
}

void Node::stepActions(float dt) {
    steppingActions_ = true;
    // The count is fixed up front, so an action started by a callback is appended beyond it and
    // gets its first step next time.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count && i < actions_.size(); ++i) {
        // A plain pointer holds even if actions_ grows during the step: the list moves its Ptrs,
        // not the actions, and stopped ones are not dropped until the loop is over.
        Action* action = actions_[i].get();
        if (action->isStopped()) continue;
        action->step(dt);
        if (!action->isStopped() && action->isDone()) action->stop();
        if (action->isStopped()) actionsToDrop_ = true;
        // A step may have taken the node off the running tree or paused it; the remaining actions
        // then wait.
        if (!running_ || paused_) break;
    }
    steppingActions_ = false;
    if (actionsToDrop_) compactActions();
}

void Node::compactActions() {
    actionsToDrop_ = false;
    // Finished actions are destroyed only after the list is consistent again,
    // since their callbacks may own things whose destruction reaches back here.
    std::vector<Ptr<Action>> dropped;
    // Running actions slide forward in order: with the first and third of four stopped, the second
    // and fourth end up at 0 and 1, and the list shrinks to 2.
    size_t kept = 0;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]->isStopped())
            dropped.push_back(std::move(actions_[i]));
        else
            actions_[kept++] = std::move(actions_[i]);
    }
    actions_.resize(kept);
}

void Node::stopAllActions() {
    for (auto& action : actions_) action->stop();
    // Called from within an action's step, the list has to keep its entries; stepActions compacts
    // it after its loop.
    if (steppingActions_) {
        actionsToDrop_ = !actions_.empty() || actionsToDrop_;
        return;
    }
    // Moved out first, so actions_ is already empty if destroying an action leads back to this
    // node.
    std::vector<Ptr<Action>> dropped = std::move(actions_);
    actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_) {
        if (a.get() != action || a->isStopped()) continue;
        a->stop();
        if (steppingActions_)
            actionsToDrop_ = true;
        else
            compactActions();
        return;
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActionsByTag(int tag) {
    bool any = false;
    for (auto& a : actions_) {
        if (a->isStopped() || a->getTag() != tag) continue;
        a->stop();
        any = true;
    }
    if (!any) return;
    if (steppingActions_)
        actionsToDrop_ = true;
    else
        compactActions();
}

Action* Node::getActionByTag(int tag) const {
    // Stopped actions can linger in the list until it is compacted, so lookups pass over them.
    for (auto& a : actions_)
        if (!a->isStopped() && a->getTag() == tag) return a.get();
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    int n = 0;
    for (auto& a : actions_)
        if (!a->isStopped()) ++n;
    return n;
}

// ---- scheduling --------------------------------------------------------------

void Node::scheduleUpdate() { director().getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { director().getScheduler().unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    director().getScheduler().schedule(this, std::move(callback), interval, repeat, delay, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero repeats means a single call once the delay is over.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { director().getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() {
    if (timerCount_ > 0) director().getScheduler().unscheduleAll(this);
    if (updateSlot_ >= 0) unscheduleUpdate();
}

bool Node::isScheduled(const std::string& key) const {
    return timerCount_ > 0 && director().getScheduler().isScheduled(this, key);
}

// Sets the flag on this node alone; children keep their own. stepActions checks it after each
// action, so pausing from a callback takes effect at once.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// ---- touches -------------------------------------------------------------------

void Node::addTouchListener(Ptr<TouchListener> listener) {
    director().getEventDispatcher().addTouchListener(std::move(listener), this);
}

void Node::removeTouchListener(TouchListener* listener) {
    // A listener that belongs to another node is left alone.
    if (listener && listener->getNode() == this) director().getEventDispatcher().removeTouchListener(listener);
}

// ---- lifecycle -------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, because getScene asks the root whether it is running, and a
    // child may call it from its onEnter.
    running_ = true;
    transitionFinished_ = false;
    // An index and a fresh size check are used because a callback may change children_, which
    // would break iterators; the Ptr copy keeps the child alive through its own callback.
    for (size_t i = 0; i < children_.size(); ++i) {
        Ptr<Node> child = children_[i];
        child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // From now on addChild sends a new child both enter callbacks together.
    transitionFinished_ = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        Ptr<Node> child = children_[i];
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) {
        Ptr<Node> child = children_[i];
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Cleared before the children exit, so when a whole scene leaves, getScene already returns
    // null in their onExit.
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        Ptr<Node> child = children_[i];
        child->onExit();
    }
}

void Node::cleanup() {
    // onExit does not stop actions or timers; this does. A node removed without cleanup therefore
    // keeps them and can be added again. Touch listeners are not dropped here but in the
    // destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) {
        Ptr<Node> child = children_[i];
        child->cleanup();
    }
}

// ---- drawing -----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Mat4& parentTransform) {
    // Hides the whole subtree, since children are visited from here.
    if (!visible_) return;
    const Mat4 world = parentTransform * getNodeToParentTransform();
    // Must come before the loops, which rely on negative depths being at the front. With depths
    // -1, 0 and 2, the drawing order is -1, this node, 0, 2.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const Mat4&) {}

}  // namespace eng
