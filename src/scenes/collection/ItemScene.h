// The item collection: every item of the game in the grid, with its owned
// count and medal, a silhouette while never collected. A cell opens the
// item's detail window; the sort button opens a window of four orders.
#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/collection/CollectionList.h"

struct Item;

class ItemScene : public CollectionList {
public:
    enum CATEGORY { CATEGORY_TREE = 0, CATEGORY_NAME = 1, CATEGORY_RARE = 2, CATEGORY_NUM = 3 };

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<ItemScene> create() { return eng::create<ItemScene>(); }
    bool init() override;

    void createList(CATEGORY category);
    // Stable: items with equal keys keep the order they came in.
    static std::vector<Item*> sortItem(std::vector<Item*> items, CATEGORY category, bool ascending);
    // The list in a category's order, from the stage order.
    static std::vector<Item*> orderedItems(CATEGORY category);
    void createSortPopup();
    void createDitailPopup(const Item* item, bool collected);

    // The sort button's picture for a category.
    static const char* sortButtonPicture(CATEGORY category);
    TapSprite* getSortButton() const { return sortButton.get(); }
    CATEGORY getCategory() const { return category; }

protected:
    void buildCells() override { createList(CATEGORY_TREE); }
    void addControls() override;

private:
    eng::Ptr<TapSprite> sortButton;
    CATEGORY category = CATEGORY_TREE;
};
