// The collection hub and its three lists: the first-visit pages, the ways in
// and out, the four sort orders, the cells as collected or not, and taps that
// count only when they began inside the visible list.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "scenes/collection/CollectScene.h"
#include "scenes/collection/ItemScene.h"
#include "scenes/collection/RecordLists.h"
#include "ui/CollectionPopup.h"
#include "ui/Number.h"
#include "ui/Popup.h"

namespace {
// Looks at direct children alone, in child order, and gives the first whose dynamic type is T or
// derives from it; null when there is none. The tests use it both to fetch a window and to check
// that none is open. The node still owns what is returned, so the pointer must not be used after
// removeChild.
template <class T>
T* childOf(const eng::Node& node) {
    for (const auto& child : node.getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// A cell's picture is taken to be its first TapSprite child. A cell number out of range throws
// from at(), and a cell without such a child gives null, which the callers here don't check for.
eng::Node* pictureOf(const CollectionList& list, size_t cell) {
    for (const auto& child : list.getCells().at(cell)->getChildren())
        if (dynamic_cast<TapSprite*>(child.get())) return child.get();
    return nullptr;
}

// The node's box in screen points.
eng::Rect onScreen(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    // Both corners are converted, rather than one corner and the size, so that scaling by the node
    // or its parents counts in the box. It holds for nodes that aren't rotated or flipped.
    const eng::Vec2 low = node.convertToWorldSpace({0, 0}), high = node.convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Shared edges count as inside: a box from 0 to 10 lies inside another from 0 to 10.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

// Keeps the order of the items, so a whole ordering can be compared with one expected list.
std::vector<int> numbers(const std::vector<Item*>& items) {
    std::vector<int> out;
    for (const Item* item : items) out.push_back(item->itemNumber);
    return out;
}

class CollectionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Written before any launch: each test starts the game itself, in its own body.
        store.setBool("ProgressOpning", true);
    }
    // Marks both first-visit pages as shown, so no page lies over the lists. It writes to the
    // store and not to GameData, so call it before start() or launch().
    void pagesSeen() {
        store.setBool(GameData::progressKey(PROGRESS_COLLECTION), true);
        store.setBool(GameData::progressKey(PROGRESS_COLLECT_DETAIL), true);
    }
};
}  // namespace

TEST_F(CollectionTest, TheHubShowsItsPageOnceAndLeadsToEachListWithAFade) {
    start(Route::collect);
    auto* hub = layer<CollectScene>();
    ASSERT_TRUE(hub);
    // The flag is already set while the page is still open, so it records the showing and not the
    // closing.
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_COLLECTION));
    Popup* page = childOf<Popup>(*hub);
    ASSERT_TRUE(page);
    seconds(0.3f);
    // The button lies under the page: this tap must close the page without also choosing a list.
    tapNode(hub->getDropButton());
    EXPECT_TRUE(takeRoutes().empty()) << "the page holds the touch and closes";
    seconds(0.2f);
    EXPECT_FALSE(childOf<Popup>(*hub));

    // Pointers to the getters, not the buttons themselves, because the hub is opened anew in each
    // round and its old buttons go with it.
    const std::pair<eng::MenuItem* (CollectScene::*)() const, Route> buttons[] = {
        {&CollectScene::getItemButton, Route::itemList},
        {&CollectScene::getDropButton, Route::dropList},
        {&CollectScene::getRareButton, Route::rareList},
    };
    for (const auto& [button, route] : buttons) {
        tapNode((hub->*button)());
        const auto routes = takeRoutes();
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(routes[0].route, route);
        EXPECT_FLOAT_EQ(routes[0].transition.duration, 1);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
        openRoute({Route::collect, 0, {}});
        frames(1);
        // Drops whatever opening the hub has recorded, so that the count of one in the next round
        // covers the button alone.
        takeRoutes();
        hub = layer<CollectScene>();
        ASSERT_TRUE(hub);
    }
    EXPECT_FALSE(childOf<Popup>(*hub)) << "the second visit shows no page";
    tap({402, 40});  // the collection tab of the bar
    EXPECT_TRUE(takeRoutes().empty());
}

TEST_F(CollectionTest, TheFourOrdersKeepTiesInTheOrderTheyCameIn) {
    launch();
    GameData* data = GameData::getInstance();
    const std::vector<Item*> all = ItemData::getAllItemSortByStage(false);
    ASSERT_GE(all.size(), 6u);

    const auto byNumber = ItemScene::orderedItems(ItemScene::CATEGORY_TREE);
    for (size_t i = 1; i < byNumber.size(); ++i) EXPECT_LE(byNumber[i - 1]->itemNumber, byNumber[i]->itemNumber);

    const auto byRarity = ItemScene::orderedItems(ItemScene::CATEGORY_RARE);
    for (size_t i = 1; i < byRarity.size(); ++i) {
        const Item& a = *byRarity[i - 1];
        const Item& b = *byRarity[i];
        ASSERT_GE(a.itemRarity, b.itemRarity);
        // Equal rarities must differ strictly in number, so an item listed twice would fail here
        // too.
        if (a.itemRarity == b.itemRarity) {
            EXPECT_GT(a.itemNumber, b.itemNumber) << "equal rarity: higher number first";
        }
    }

    const auto byName = ItemScene::orderedItems(ItemScene::CATEGORY_NAME);
    for (size_t i = 1; i < byName.size(); ++i) EXPECT_LE(byName[i - 1]->readName, byName[i]->readName);

    // Owned counts: most first, equal counts in stage order.
    data->addItemNum(all[4]->itemNumber, 9);
    data->addItemNum(all[2]->itemNumber, 3);
    data->addItemNum(all[5]->itemNumber, 3);
    const auto byCount = numbers(ItemScene::orderedItems(ItemScene::CATEGORY_NUM));
    // The counts are 9 for item 4, 3 for items 2 and 5, and none for the others. So 4 leads, 2 and
    // 5 follow in stage order, and then 0, 1 and 3, again in stage order.
    const std::vector<int> expectedHead = {all[4]->itemNumber, all[2]->itemNumber, all[5]->itemNumber,
                                           all[0]->itemNumber, all[1]->itemNumber, all[3]->itemNumber};
    EXPECT_EQ(std::vector<int>(byCount.begin(), byCount.begin() + 6), expectedHead);

    // A table of two stable passes.
    auto item = [](int number, const char* reading, int rarity) {
        Item made;
        made.itemNumber = number;
        made.readName = reading;
        made.itemRarity = rarity;
        return made;
    };
    Item a = item(1, "b", 3), b = item(2, "a", 3), c = item(3, "b", 1);
    EXPECT_EQ(numbers(ItemScene::sortItem({&a, &b, &c}, ItemScene::CATEGORY_NAME, true)), (std::vector<int>{2, 1, 3}));
    // Descending isn't the ascending result reversed, which would be 3, 1, 2: the two items read
    // "b" stay as they came in, 1 before 3.
    EXPECT_EQ(numbers(ItemScene::sortItem({&a, &b, &c}, ItemScene::CATEGORY_NAME, false)), (std::vector<int>{1, 3, 2}));
    // Items 1 and 2 share rarity 3 and keep their incoming order. The higher-number-first rule
    // checked above for orderedItems is therefore not made by this pass.
    EXPECT_EQ(numbers(ItemScene::sortItem({&c, &a, &b}, ItemScene::CATEGORY_RARE, false)), (std::vector<int>{1, 2, 3}));
}

TEST_F(CollectionTest, ChoosingAnOrderRebuildsTheListAndRenamesTheSortButton) {
    pagesSeen();
    start(Route::itemList);
    auto* list = layer<ItemScene>();
    ASSERT_TRUE(list);
    seconds(0.5f);
    const size_t cells = list->getCells().size();
    EXPECT_EQ(cells, ItemData::getAllItemSortByStage(false).size());
    tapNode(list->getSortButton());
    Popup* window = childOf<Popup>(*list);
    ASSERT_TRUE(window);
    seconds(0.3f);
    // The window's buttons have no getters here, so the one for rarity is found by its picture's
    // file name.
    TapSprite* rarity = nullptr;
    for (const auto& child : window->getChildren())
        if (auto* button = dynamic_cast<TapSprite*>(child.get());
            button && button->getFileNameOff() == "sort_btn_rare_up.png")
            rarity = button;
    ASSERT_TRUE(rarity);
    tapNode(rarity);
    seconds(0.2f);
    EXPECT_EQ(list->getCategory(), ItemScene::CATEGORY_RARE);
    EXPECT_EQ(list->getCells().size(), cells);
    // Counted on the container and not on getCells(): cells added on top of old ones would show
    // here as twice the number.
    EXPECT_EQ(list->getListContainer()->getChildren().size(), cells) << "the old cells are gone";
    EXPECT_EQ(list->getSortButton()->getPictureName(), "collect_tab_sort_rare.png");
    EXPECT_FALSE(childOf<Popup>(*list));
}

TEST_F(CollectionTest, CellsShowWhatWasCollectedAndOpenTheirWindowOnlyForTapsInsideTheList) {
    pagesSeen();
    launch();
    const std::vector<Item*> all = ItemData::getAllItemSortByStage(false);
    GameData* data = GameData::getInstance();
    // Collected and owned are separate records, and each of the two cells gets just one of them.
    // Both are set before the list is opened, as its cells are built then.
    data->setTotalCollectItemKind(all[0]->itemNumber);  // collected, none owned
    data->addItemNum(all[1]->itemNumber, 5);            // owned, never marked collected
    openRoute({Route::itemList, 0, {}});
    frames(1);
    auto* list = layer<ItemScene>();
    ASSERT_TRUE(list);
    seconds(0.5f);
    auto hasCount = [&](size_t cell) { return childOf<Number>(*list->getCells()[cell]) != nullptr; };
    // The colour follows the collected mark and the number follows the owned count. Cell 0 is
    // white without a number; cell 1 is black with one.
    EXPECT_EQ(pictureOf(*list, 0)->getColor(), eng::colors::white);
    EXPECT_FALSE(hasCount(0));
    EXPECT_EQ(pictureOf(*list, 1)->getColor(), eng::colors::black);
    EXPECT_TRUE(hasCount(1));

    // A never-collected item's window hides its texts.
    tapNode(pictureOf(*list, 2));
    auto* window = childOf<CollectionPopup>(*list);
    ASSERT_TRUE(window);
    EXPECT_FALSE(showsText(all[2]->itemName));
    // Taken away directly, so that the check after the next tap can't find this window.
    list->removeChild(window);

    // Scroll the first cell out of sight under the heading: a tap there is the heading's.
    eng::ScrollView* view = list->getScrollList()->getScrollView();
    // Raising the offset by 400 moves the content up by 400 points, which carries the first cell
    // past the list's upper edge.
    view->setContentOffset({0, view->getContentOffset().y + 400});
    frames(2);
    const eng::Size size = pictureOf(*list, 0)->getContentSize();
    const eng::Vec2 hidden = pictureOf(*list, 0)->convertToWorldSpace({size.width / 2, size.height / 2});
    // Without this the last check could pass for the wrong reason, or fail on a cell that is still
    // in view.
    ASSERT_GT(hidden.y, list->getScrollList()->convertToWorldSpace({0, 0}).y) << "the cell is above the list";
    tap({hidden.x, hidden.y});
    frames(2);
    EXPECT_FALSE(childOf<CollectionPopup>(*list));
}

TEST_F(CollectionTest, TheHeadingGoesBackToTheHubUnlessTheListIsDragged) {
    pagesSeen();
    start(Route::dropList);
    auto* list = layer<DropScene>();
    ASSERT_TRUE(list);
    seconds(0.5f);
    const eng::Vec2 middle{320, 500};
    drag(middle, middle + eng::Vec2(0, 120));
    // Tapped straight after the drag, the heading must not answer; 0.2 seconds later the same tap
    // leads back.
    tapNode(list->getHeading());
    EXPECT_TRUE(takeRoutes().empty());
    seconds(0.2f);
    tapNode(list->getHeading());
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::collect);
    // Going back has neither a transition nor a sound, unlike the hub's buttons with their
    // one-second fade and button.mp3.
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::none);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(CollectionTest, ADropletsWindowHoldsItsPictureAndNameInsideIt) {
    pagesSeen();
    launch();
    const DropOfTrees* drop = DropOfTreesData::getAllItem().at(0);
    // Marked before the list opens, so that the window shows the real picture and name that are
    // looked for below.
    GameData::getInstance()->setTotalCollectDropOfTreesKind(drop->Kind);
    openRoute({Route::dropList, 0, {}});
    frames(1);
    auto* list = layer<DropScene>();
    ASSERT_TRUE(list);
    seconds(0.5f);
    tapNode(pictureOf(*list, 0));
    auto* popup = childOf<CollectionPopup>(*list);
    ASSERT_TRUE(popup);
    const eng::Rect window = onScreen(*popup->getWindowSprite());
    int placed = 0;
    for (const auto& child : popup->getWindowSprite()->getChildren()) {
        auto* label = dynamic_cast<eng::Label*>(child.get());
        auto* picture = dynamic_cast<eng::Sprite*>(child.get());
        // A child counts if it is a label with the droplet's name or a sprite showing the very
        // frame the cache holds for its file. Other parts of the window aren't measured.
        const bool ours =
            (label && label->getString() == drop->dropName) ||
            (picture && picture->getSpriteFrame() &&
             picture->getSpriteFrame() == eng::SpriteFrameCache::instance().getSpriteFrameByName(drop->FileName));
        if (!ours) continue;
        ++placed;
        EXPECT_TRUE(inside(onScreen(*child), window)) << (label ? "the name" : "the picture");
    }
    // Guards the loop: had neither the name nor the picture been found, its checks would have
    // passed without testing anything.
    EXPECT_EQ(placed, 2);
}

TEST_F(CollectionTest, RareCharactersMetLoopTheirFramesAndNameTheirStage) {
    launch();
    const std::vector<RareChara*> charas = RareCharaData::getAllItem();
    ASSERT_GE(charas.size(), 2u);
    GameData::getInstance()->setTotalCollectRareCharaKind(charas[1]->Kind);
    openRoute({Route::rareList, 0, {}});
    frames(1);
    auto* list = layer<RareCharaScene>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_COLLECT_DETAIL));
    ASSERT_TRUE(childOf<Popup>(*list)) << "the first list visit shows its page";
    // pagesSeen() isn't called in this test, so the page does appear; it is removed by hand to
    // keep it from taking the taps below.
    list->removeChild(childOf<Popup>(*list));
    // A character not yet met stands still and black; one that was met runs a single action, the
    // frame loop.
    EXPECT_EQ(pictureOf(*list, 0)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(pictureOf(*list, 0)->getColor(), eng::colors::black);
    EXPECT_EQ(pictureOf(*list, 1)->getNumberOfRunningActions(), 1);
    auto* picture = static_cast<eng::Sprite*>(pictureOf(*list, 1));
    const auto first = picture->getSpriteFrame();
    // Each of the two frames lasts a second. At 1.1 seconds the second one shows, and at 2.1 the
    // first is back; the extra tenth keeps both checks clear of the moment of change.
    seconds(1.1f);
    EXPECT_NE(picture->getSpriteFrame(), first) << "the second frame after a second";
    seconds(1.0f);
    EXPECT_EQ(picture->getSpriteFrame(), first);

    tapNode(pictureOf(*list, 1));
    ASSERT_TRUE(childOf<CollectionPopup>(*list));
    // The character's Kind serves as the index of its stage, whose tree name the window shows.
    EXPECT_TRUE(showsText(StageData::get(charas[1]->Kind)->treeName));
    // This window must go first, since its tree name would still be found by the search at the
    // end.
    list->removeChild(childOf<CollectionPopup>(*list));

    // A character of no stage names none.
    RareChara stray;
    // A Kind that is no stage index. The window must cope with it, and the loop makes sure no
    // stage's tree name is shown in its place.
    stray.Kind = 99;
    stray.charaName = "stray";
    list->createDitailPopup(&stray, true);
    for (int i = 0; i < StageData::getSize(); ++i) EXPECT_FALSE(showsText(StageData::get(i)->treeName));
}
