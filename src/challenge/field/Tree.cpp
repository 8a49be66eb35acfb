/*
 * Keeps the items that lie on the tree, from their fall to their removal. The fall methods put
 * items into the item layer and register them through lay(), whose callback leads back to
 * deleteItem(). The layer's children and the dropItems list must stay in step, because the list
 * holds bare pointers to those children. addItemLayer() has to run first: without the layer, the
 * fall methods do nothing.
 */
#include "challenge/field/Tree.h"

#include <algorithm>
#include <cmath>

#include "challenge/field/DropItem.h"
#include "challenge/field/FieldSupport.h"

namespace {
const eng::Vec2 kItemLayerAt{700, -800};
constexpr float kFirstWait = 0.2f;
constexpr float kWaitShrink = 0.85f;
}  // namespace

// The fraction is cut, not rounded: a count of 5 with share 0.7 gives 3.5 and so 3.
int shakeShare(int count, double share) { return static_cast<int>(std::trunc(count * share)); }

void Tree::addItemLayer() {
    auto layer = eng::Node::create();
    layer->setPosition(kItemLayerAt);
    nodeItem = layer.get();
    addChild(layer, 0);
}

namespace {
// A start point above the tree, in the item layer's coordinates.
eng::Vec2 fallStart() {
    const int x = field::draw(500) - 250;
    const int y = field::draw(800) + 800;
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

void Tree::lay(DropItem* item) {
    item->setDeleteCallback([this](DropItem* leaving) { deleteItem(leaving); });
    dropItems.push_back(item);
}

void Tree::anmItemFall(const std::vector<eng::Ptr<DropItem>>& items) {
    if (!nodeItem) return;
    for (const auto& item : items) {
        if (!item) continue;
        const eng::Vec2 start = fallStart();
        nodeItem->addChild(item);
        item->setPosition(start);
        item->anmFall();
        lay(item.get());
    }
}

void Tree::anmSizukuFall() {
    if (!nodeItem) return;
    const eng::Vec2 start = fallStart();
    auto droplet = Sizuku::create();
    if (!droplet) return;
    droplet->setPosition(start);
    droplet->anmFall();
    nodeItem->addChild(droplet);
    lay(droplet.get());
}

bool Tree::getItem(eng::Vec2 touch) {
    float wait = kFirstWait;
    float step = kFirstWait;
    bool took = false;
    // A copy: a pick-up never removes an item at once, but be safe.
    const std::vector<DropItem*> items = dropItems;
    // The waits run 0.2, 0.4, 0.57, 0.7145; the shrinking step keeps them below about 1.54 however
    // many items are taken.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->getItem(touch, wait)) {
            took = true;
            wait += step;
            step *= kWaitShrink;
        }
    }
    return took;
}

void Tree::deleteItem(DropItem* item) {
    auto found = std::find(dropItems.begin(), dropItems.end(), item);
    if (found == dropItems.end()) return;
    // Unlisting first makes a repeated call for this item return above.
    dropItems.erase(found);
    item->removeSpriteNew();
    item->removeFromParent();
}

void Tree::deleteAllItem() {
    // The list is emptied before the loop, so a delete callback arriving meanwhile finds nothing
    // to erase.
    const std::vector<DropItem*> items = std::move(dropItems);
    dropItems.clear();
    for (DropItem* item : items) {
        item->removeSpriteNew();
        item->removeFromParent();
    }
}
