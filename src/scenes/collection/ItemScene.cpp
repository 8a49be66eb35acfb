/*
 * Orders the item records, turns them into cells and lets the player switch the order.
 * orderedItems starts from the stage order and sorts it through sortItem; createList then builds
 * one cell per record and remembers the category. A choice in the sort window runs removeCells,
 * then createList, then changes the sort button's picture. The first grid is built before the sort
 * button exists, so createList must not touch that button.
 */
#include "scenes/collection/ItemScene.h"

#include <algorithm>
#include <cstring>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/StageData.h"
#include "scenes/ItemGrid.h"
#include "scenes/SceneKit.h"
#include "ui/CollectionPopup.h"
#include "ui/Number.h"
#include "ui/Popup.h"
#include "ui/ViewPoint.h"

namespace {
struct SortChoice {
    ItemScene::CATEGORY category;
    const char* up;
    const char* down;
    eng::Vec2 offset;  // from the centre, in the button's width and height
    const char* picture;
};

// The first row doubles as the fallback of sortButtonPicture when a category has no row.
constexpr SortChoice kChoices[] = {
    {ItemScene::CATEGORY_TREE,
     "sort_btn_tree_up.png",
     "sort_btn_tree_down.png",
     {0.55f, 0.57f},
     "collect_tab_sort_tree.png"},
    {ItemScene::CATEGORY_NAME,
     "sort_btn_name_up.png",
     "sort_btn_name_down.png",
     {-0.55f, 0.57f},
     "collect_tab_sort_name.png"},
    {ItemScene::CATEGORY_RARE,
     "sort_btn_rare_up.png",
     "sort_btn_rare_down.png",
     {0.55f, -0.57f},
     "collect_tab_sort_rare.png"},
    {ItemScene::CATEGORY_NUM,
     "sort_btn_num_up.png",
     "sort_btn_num_down.png",
     {-0.55f, -0.57f},
     "collect_tab_sort_num.png"},
};

// The count label's place in a cell.
constexpr eng::Vec2 kCountAt{163, 60};
}  // namespace

eng::Ptr<eng::Scene> ItemScene::createScene() { return scenekit::sceneOf<ItemScene>(); }

bool ItemScene::init() {
    return initList({"tex_item.plist", "tex_item.png", "heading_btn_item_up.png", "heading_btn_item_down.png"});
}

const char* ItemScene::sortButtonPicture(CATEGORY category) {
    for (const SortChoice& c : kChoices)
        if (c.category == category) return c.picture;
    return kChoices[0].picture;
}

void ItemScene::addControls() {
    // Starts on the tree picture to match the CATEGORY_TREE order that buildCells has just used.
    sortButton = TapSprite::createWithSpriteFrameName(sortButtonPicture(CATEGORY_TREE));
    sortButton->setAnchorPoint({1, 0.5f});
    sortButton->setPosition(ViewPoint::topRight(30, -150));
    sortButton->setEndedCallback([this](eng::Node*) {
        if (scrollList->isMakeScroll()) return;
        createSortPopup();
    });
    addChild(sortButton);
}

// Sorts its own copy of the vector, so the caller's order stays as it was, while the pointers
// still lead to the same records. Names compare by the bytes of readName, not by a language's
// collation; the other orders compare numbers.
std::vector<Item*> ItemScene::sortItem(std::vector<Item*> items, CATEGORY by, bool ascending) {
    auto key = [by](const Item* item) -> long long {
        switch (by) {
            case CATEGORY_RARE: return item->itemRarity;
            case CATEGORY_NUM: return GameData::getInstance()->getItemNum(item->itemNumber);
            default: return item->itemNumber;
        }
    };
    auto before = [&](const Item* a, const Item* b) {
        if (by == CATEGORY_NAME) {
            const int c = std::strcmp(a->readName.c_str(), b->readName.c_str());
            return ascending ? c < 0 : c > 0;
        }
        // Descending uses a strict greater-than instead of reversing the result, so equal keys
        // keep their incoming order in both directions.
        return ascending ? key(a) < key(b) : key(a) > key(b);
    };
    std::stable_sort(items.begin(), items.end(), before);
    return items;
}

// The rarity order takes two passes and relies on the stable sort: numbers 3, 7, 9 with rarities
// 1, 2, 1 first become 9, 7, 3, then 7, 9, 3. Items with equal names or equal counts stay in stage
// order.
std::vector<Item*> ItemScene::orderedItems(CATEGORY by) {
    std::vector<Item*> items = ItemData::getAllItemSortByStage(false);
    switch (by) {
        case CATEGORY_NAME: return sortItem(items, CATEGORY_NAME, true);
        case CATEGORY_RARE:
            // Within one rarity the higher item number comes first.
            return sortItem(sortItem(items, CATEGORY_TREE, false), CATEGORY_RARE, false);
        case CATEGORY_NUM: return sortItem(items, CATEGORY_NUM, false);
        default: return sortItem(items, CATEGORY_TREE, true);
    }
}

// Appends to the container and to the cell vector without clearing either, so an earlier grid has
// to be removed first.
void ItemScene::createList(CATEGORY by) {
    category = by;
    const std::vector<Item*> items = orderedItems(by);
    GameData* data = GameData::getInstance();
    ItemGrid grid(static_cast<int>(items.size()));
    for (int i = 0; i < grid.count(); ++i) {
        const Item* item = items[static_cast<size_t>(i)];
        auto cell = grid.addCell(*container, i);
        cells.push_back(cell);
        auto picture = grid.addPicture(*cell, item->fileName, 1, {0, 0});
        // Whether the item is collected is asked at the tap, not when the cell is built. The
        // callback holds the bare record pointer, so the record must live as long as the cell.
        picture->setEndedCallback([this, item](eng::Node*) {
            if (!cellTapCounts()) return;
            createDitailPopup(item, GameData::getInstance()->isItemGet(item->itemNumber));
        });
        // Owned and collected are separate states: an item collected once but with none left shows
        // in colour and without a number.
        if (const int owned = data->getItemNum(item->itemNumber); owned != 0) {
            auto count = Number::create(owned, "ui_num.png", 23, 34, 48);
            count->setPosition(kCountAt);
            cell->addChild(count);
        }
        if (!data->isItemGet(item->itemNumber)) picture->setColor(eng::colors::black);
        grid.addMedal(*cell, item->itemRarity);
    }
    grid.sizeContainer(*container);
}

void ItemScene::createSortPopup() {
    auto popup = Popup::createWhithSprite(eng::Sprite::createWithSpriteFrameName("sort_window.png"), {0, 0, 0, 127});
    if (!popup) return;
    popup->show();
    popup->setHideByTouchFlg(true);
    addChild(popup);
    // The buttons are children of the popup, so a strong pointer in their callbacks would form a
    // cycle and keep the popup alive for good.
    eng::Weak<eng::Node> weakPopup = popup->weak();
    for (const SortChoice& choice : kChoices) {
        auto button = TapSprite::createWithSpriteFrameName(choice.up, choice.down);
        const eng::Size size = button->getContentSize();
        // For a button of 200 by 100 the offset {0.55, 0.57} gives (110, 57). Neighbours then
        // stand 220 apart across and 114 apart upward, which leaves gaps of 20 and 14.
        button->setPosition(ViewPoint::center(choice.offset.x * size.width, choice.offset.y * size.height));
        const CATEGORY by = choice.category;
        const char* picture = choice.picture;
        button->setEndedCallback([this, by, picture, weakPopup](eng::Node*) {
            // The old cells go before the new ones come; otherwise two grids would lie on top of
            // each other.
            removeCells();
            createList(by);
            tap::showPicture(*sortButton, picture, true, false);
            // Set again after the picture change so that the button still hangs from its right
            // edge.
            sortButton->setAnchorPoint({1, 0.5f});
            // The tap that ended on the button may have closed the window already.
            if (auto open = std::dynamic_pointer_cast<Popup>(weakPopup.lock()); open && open->getParent()) open->hide();
        });
        popup->addChild(button);
    }
}

// A null item opens nothing. The count is read afresh here, and the stage name stays unset when no
// stage is found for the item.
void ItemScene::createDitailPopup(const Item* item, bool collected) {
    if (!item) return;
    auto popup = CollectionPopup::create(CollectionPopup::COLLECTION_KIND_ITEM, collected);
    popup->setImage(item->fileName);
    popup->setNumber(GameData::getInstance()->getItemNum(item->itemNumber));
    popup->setName(item->itemName);
    popup->setExp(item->itemExplanation);
    if (const StageState* stage = StageData::getStageStateByItemID(item->itemNumber))
        popup->setStageName(stage->treeName);
    addChild(popup);
}
