/*
 * Keeps a row of nodes and derives the selection from where they stand. Touches and slides only
 * shift the row; each frame update() runs select() to find the node at the centre and then
 * drawNode() to set the looks. When the touch ends or is cancelled, snapSelected() slides the
 * selected node to x = 0.
 */
#include "ui/RollView.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"

bool RollView::init() {
    if (!Node::init()) return false;
    selectedNode = 0;
    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const eng::Touch& t) { onTouchCancelled(t); };
    addTouchListener(listener);
    scheduleUpdate();
    return true;
}

void RollView::update(float) {
    select();
    drawNode();
}

// An item is selected while its x lies within half a node width of 0: with a width of 400, items
// at -150 and 250 select the first. If none is that close, the old selection stays; if several
// are, the last one wins.
void RollView::select() {
    for (size_t i = 0; i < items.size(); ++i)
        if (std::fabs(items[i]->getPositionX()) < nodeSize.width / 2) selectedNode = static_cast<int>(i);
}

void RollView::drawNode() {
    for (size_t i = 0; i < items.size(); ++i) {
        eng::Node* item = items[i].get();
        const int index = static_cast<int>(i);
        if (index == selectedNode) {
            item->setVisible(true);
            item->setScale(1.0f);
            // With item 0 selected the left neighbour would be -1, which matches no index; the
            // signed index keeps this comparison sound.
            item->setOpacity(255);
        } else if (index == selectedNode - 1 || index == selectedNode + 1) {
            item->setVisible(true);
            item->setScale(kNeighbourScale);
            item->setOpacity(kNeighbourOpacity);
        } else {
            item->setVisible(false);
        }
    }
}

void RollView::pushContent(eng::Ptr<eng::Node> node) {
    if (!node) return;
    items.push_back(node);
    addChild(std::move(node));
    update(0);
}

void RollView::initCenterNode(int index) {
    eng::Node* centre = getContent(index);
    if (!centre) return;
    // Set by hand so that the selection is right at once, without waiting for the next update().
    selectedNode = index;
    // Read before the loop, because the loop moves the centre item too.
    const float shift = -centre->getPositionX();
    for (const auto& item : items) item->setPosition(item->getPositionX() + shift, 0);
}

// Leaves selectedNode alone: update() picks the new item up as the row slides past the centre.
void RollView::setCenterNode(int index) {
    eng::Node* centre = getContent(index);
    if (!centre) return;
    const float shift = -centre->getPositionX();
    for (const auto& item : items) item->runAction(eng::moveBy(kSnapTime, {shift, 0}));
}

eng::Node* RollView::getContent(int index) const {
    if (index < 0 || index >= getContentsNum()) return nullptr;
    return items[static_cast<size_t>(index)].get();
}

bool RollView::onTouchBegan(const eng::Touch& touch) {
    if (!touchRect.containsPoint(touch.getLocation())) return false;
    touchLast = touch.getLocation();
    return true;
}

void RollView::onTouchMoved(const eng::Touch& touch) {
    const float dx = touch.getLocation().x - touchLast.x;
    for (const auto& item : items) item->setPositionX(item->getPositionX() + kDragFactor * dx);
    // Each move is measured from the previous one, so a finger that goes 10 and then 5 shifts the
    // row by 20 and then 10.
    touchLast = touch.getLocation();
}

void RollView::onTouchEnded(const eng::Touch&) { snapSelected(); }

void RollView::onTouchCancelled(const eng::Touch&) { snapSelected(); }

void RollView::snapSelected() {
    eng::Node* selected = getContent(selectedNode);
    if (!selected) return;
    const float d = -selected->getPositionX();
    for (const auto& item : items) item->runAction(eng::moveBy(kSnapTime, {d, 0}));
}
