// The horizontal carousel of the stage select: a row of nodes that the
// player drags sideways at twice the finger's speed. The node nearest the
// centre (x = 0 in the carousel's space) is the selected one, drawn at full
// size and opacity between two smaller, half transparent neighbours; the
// rest are hidden. When the finger lifts, the selected node slides to the
// centre. The carousel does not swallow the touch, so its cards see it too.
#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

class RollView : public eng::Node {
public:
    static constexpr float kSnapTime = 0.05f;
    static constexpr float kDragFactor = 2;
    static constexpr float kNeighbourScale = 0.8f;
    static constexpr uint8_t kNeighbourOpacity = 127;

    static eng::Ptr<RollView> create() { return eng::create<RollView>(); }
    bool init() override;
    void update(float dt) override;

    // Appends the node and applies the selection and looks at once.
    void pushContent(eng::Ptr<eng::Node> node);
    // Selects the item and shifts the row at once so that it sits at x = 0.
    void initCenterNode(int index);
    // Slides the row so that the item reaches x = 0 in 0.05 s.
    void setCenterNode(int index);
    int getSelectedNode() const { return selectedNode; }
    eng::Node* getContent(int index) const;
    int getContentsNum() const { return static_cast<int>(items.size()); }
    // Applies the looks for the current selection.
    void drawNode();
    // Freezes the selection and the looks (dragging still moves the row).
    void stopDrawNode() { unscheduleUpdate(); }

    virtual eng::Size getNodeSize() const { return nodeSize; }
    virtual void setNodeSize(eng::Size size) { nodeSize = size; }
    virtual eng::Rect getTouchRect() const { return touchRect; }
    // In scene coordinates; touches that begin outside are refused.
    virtual void setTouchRect(eng::Rect rect) { touchRect = rect; }

    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // The system took the finger away: let go as on a release.
    virtual void onTouchCancelled(const eng::Touch& touch);

private:
    void select();
    void snapSelected();

    eng::Size nodeSize;
    eng::Rect touchRect;
    int selectedNode = 0;
    eng::Vec2 touchLast{0, 0};
    std::vector<eng::Ptr<eng::Node>> items;  // also children
};
