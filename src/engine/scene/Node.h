// The scene-graph node: transform, hierarchy, colour and opacity, and the
// node's own actions, timers and per-frame update, which wait until the node
// is in the running scene. Everything drawn or touched in the game is a Node.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Action;
class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class Touch;
class TouchListener;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init();
    static Ptr<Node> create() { return eng::create<Node>(); }
    // Nodes alive now, of every kind: what a scene change leaves behind shows here.
    static long liveCount();

    // ---- hierarchy -------------------------------------------------------
    // Children of equal z order draw in the order they were added; later in front.
    virtual void addChild(Ptr<Node> child);
    virtual void addChild(Ptr<Node> child, int localZOrder);
    virtual void addChild(Ptr<Node> child, int localZOrder, int tag);
    virtual void addChild(Ptr<Node> child, int localZOrder, const std::string& name);
    // Safe from inside a callback of this node, a child or the parent.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);

    Node* getParent() const { return parent_; }
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Ptr<Node> self() { return shared_from_this(); }
    Weak<Node> weak() { return weak_from_this(); }
    // The running scene this node is in, if any.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- transform ---------------------------------------------------------
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) bottom-left .. (1, 1) top-right of the content.
    virtual void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    // Layers and scenes place their origin, not their anchor, at the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Parent space <- node space.
    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The touch's location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // ---- colour and opacity --------------------------------------------------
    // With cascading on, this node's opacity (colour) multiplies into every
    // descendant's displayed value.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

    // ---- actions ---------------------------------------------------------------
    // The action takes its starting values now and waits until the node is
    // running; it is stopped when the node leaves the scene with cleanup.
    Action* runAction(Ptr<Action> action);
    Action* run(Ptr<Action> action) { return runAction(std::move(action)); }
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // ---- scheduling ------------------------------------------------------------
    // update(dt) every frame after the actions, until unscheduleUpdate.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers: repeat = kRepeatForever or the number of extra runs after the first.
    // The first run comes after `delay`, or after `interval` when delay is 0;
    // the callback gets the seconds since the timer last ran. A key that this
    // node already uses is replaced, also from inside that timer's callback.
    static constexpr unsigned kRepeatForever = 0xfffffffeu;
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // timers and the per-frame update
    bool isScheduled(const std::string& key) const;

    // ---- touches ------------------------------------------------------------------
    // Attaches a listener at this node's place in the drawing order; it goes
    // when the node dies.
    void addTouchListener(Ptr<TouchListener> listener);
    void removeTouchListener(TouchListener* listener);

    // Pauses this node's actions, timers, update and touch listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // ---- lifecycle --------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- drawing ------------------------------------------------------------------
    // Sorts children, draws those below z 0, then itself, then the rest.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform);
    // Draws this node's own content with its world transform.
    virtual void draw(Renderer& renderer, const Mat4& transform);

    // Insertion order, for stable z sorting and touch priority.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    void sortAllChildren();

protected:
    void markTransformDirty();
    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    bool childrenNeedSort_ = false;

    Vec2 position_{0, 0};
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    mutable Mat4 transform_{1.0f};
    mutable bool transformDirty_ = true;

    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    uint64_t orderOfArrival_ = 0;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;

private:
    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;
    void stepActions(float dt);
    void compactActions();
    // This node's actions, stepped by the action manager. While they step,
    // stopped ones are only marked and dropped afterwards.
    std::vector<Ptr<Action>> actions_;
    int actionSlot_ = -1;  // index in the action manager's list
    int updateSlot_ = -1;  // index in the scheduler's update list
    bool steppingActions_ = false;
    bool actionsToDrop_ = false;
    bool transitionFinished_ = false;
    unsigned timerCount_ = 0;
    unsigned listenerCount_ = 0;
    uint64_t touchWalk_ = 0, touchOrder_ = 0;  // stamped by the event dispatcher's walk
};

}  // namespace eng
