// The tree that the sheep rams. It draws nothing itself: it stands above the
// stage's two leaf layers, passes them the challenge's two commands (show a
// face, shake), and carries the item layer on which the items and the
// droplet shaken loose lie until they are picked up.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

class DropItem;

class Tree : public eng::Node {
public:
    ~Tree() override = default;
    virtual void setFace(int) {}
    virtual void shake(int) {}
    virtual void anmGetItem() {}

    // Drops the items, in list order, from random heights onto the tree.
    void anmItemFall(const std::vector<eng::Ptr<DropItem>>& items);
    // The stage's droplet falls onto the tree like an item.
    void anmSizukuFall();
    // Takes every unlocked item under the touch (scene coordinates), the most
    // recently added first, each waiting a little longer before it rises.
    bool getItem(eng::Vec2 touch);
    // Items falling, lying or leaving, the droplet included.
    int countItem() const { return static_cast<int>(dropItems.size()); }
    void deleteItem(DropItem* item);
    void deleteAllItem();
    eng::Node* getNodeItem() const { return nodeItem; }
    const std::vector<DropItem*>& getDropItems() const { return dropItems; }

protected:
    // The item layer, at (700, -800) of the tree: (50, -800) of the field.
    void addItemLayer();

    std::vector<DropItem*> dropItems;  // children of nodeItem
    eng::Node* nodeItem = nullptr;

private:
    void lay(DropItem* item);
};

// How a tree passes a shake of `count` on to its layers: the trunk jolts
// `count` pairs, the back leaves flutter count x 0.7 times, the front leaves
// count x 0.9 times.
int shakeShare(int count, double share);

// The tree of one stage over its own pair of leaf layers.
template <class Self, class Back, class Front>
class LeafTree : public Tree {
public:
    using BackLayer = Back;
    using FrontLayer = Front;

    static eng::Ptr<Self> create() { return eng::create<Self>(); }
    bool init() override {
        if (!Node::init()) return false;
        addItemLayer();
        return true;
    }
    void setFace(int face) override {
        if (backTree) backTree->setFace(face);
    }
    void shake(int count) override {
        if (!backTree || !frontTree) return;
        backTree->shakeTree(count);
        backTree->shakeLeaf0(shakeShare(count, 0.7));
        frontTree->shakeLeaf1(shakeShare(count, 0.9));
    }
    Front* getFrontTree() const { return frontTree; }
    void setFrontTree(Front* layer) { frontTree = layer; }
    Back* getBackTree() const { return backTree; }
    void setBackTree(Back* layer) { backTree = layer; }

protected:
    Front* frontTree = nullptr;  // children of the stage's base node
    Back* backTree = nullptr;
};
