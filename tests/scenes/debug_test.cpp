// The developer screen: rows that flip between their two actions, the wool
// row's cap, the present row by the rules' frequency, and the column break.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "data/GameData.h"
#include "data/StageData.h"
#include "engine/text/Menu.h"
#include "scenes/menu/DebugScene.h"
#include "ui/ViewPoint.h"

namespace {
// The rows' menus, top to bottom.
std::vector<eng::Menu*> rowsOf(DebugScene& debug) {
    // Children that are not menus are skipped, so the index of a row matches the Row values below.
    std::vector<eng::Menu*> rows;
    for (const auto& child : debug.getChildren())
        if (auto* menu = dynamic_cast<eng::Menu*>(child.get())) rows.push_back(menu);
    return rows;
}

// A row holds its two actions as items and shows one at a time. A tap swaps them, so the item has
// to be looked up again before each tap. Null when no item is visible.
eng::Node* shownItem(eng::Menu& row) {
    for (const auto& item : row.getChildren())
        if (item->isVisible()) return item.get();
    return nullptr;
}

// Places in the list from rowsOf(). kFurCount is set by hand because the rows between kHorn and it
// have no name here.
enum Row { kHome, kChallengeCount, kClearCount, kRareCollect, kRareArrival, kTrash, kCoin, kHorn, kFurCount = 12 };
}  // namespace

TEST_F(SceneTest, DebugRowsRunTheirDimActionFirstThenTheFullOne) {
    store.setBool("ProgressOpning", true);
    start(Route::debug);
    auto* debug = layer<DebugScene>();
    ASSERT_TRUE(debug);
    auto rows = rowsOf(*debug);
    ASSERT_EQ(rows.size(), 14u);
    GameData* data = GameData::getInstance();

    tapNode(shownItem(*rows[kCoin]));
    EXPECT_EQ(data->getCurrentCoin(), 999999999);
    tapNode(shownItem(*rows[kCoin]));
    EXPECT_EQ(data->getCurrentCoin(), 0);

    tapNode(shownItem(*rows[kClearCount]));
    // The cleared stage is an index: size - 1 means all stages are cleared, and -1 means none.
    EXPECT_EQ(data->getClearStage(), StageData::getSize() - 1);
    tapNode(shownItem(*rows[kClearCount]));
    EXPECT_EQ(data->getClearStage(), -1);

    tapNode(shownItem(*rows[kRareArrival]));
    EXPECT_TRUE(StageData::getInstance()->getRareDebugFlg());
    EXPECT_TRUE(data->getProgress(PROGRESS_RESULT));
    EXPECT_FALSE(data->getProgress(PROGRESS_RARE));
    tapNode(shownItem(*rows[kRareArrival]));
    EXPECT_FALSE(StageData::getInstance()->getRareDebugFlg());

    tapNode(shownItem(*rows[kHome]));
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
}

TEST_F(SceneTest, DebugWoolRowAddsThreeUpToTen) {
    // The result is the smaller of before + 3 and 10: 5 gives 8, while 8 stops at 10 instead of
    // reaching 11.
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{0, 3}, {3, 6}, {5, 8}, {8, 10}, {10, 10}}) {
        SCOPED_TRACE(before);
        store.setInt("FurCount", before);
        launch();
        GameData::getInstance()->setPrevTime();  // no growth in between
        DebugScene::addThreeWool();
        EXPECT_EQ(store.getInt("FurCount", -1), after);
    }
}

TEST_F(SceneTest, DebugRowsStartANewColumnWhenTheyReachTheBottom) {
    start(Route::debug);
    auto* debug = layer<DebugScene>();
    auto rows = rowsOf(*debug);
    ASSERT_FALSE(rows.empty());
    const float x0 = rows.front()->getPositionX();
    // The small allowance takes up float rounding for a row that stands exactly at 50.
    for (eng::Menu* row : rows) EXPECT_GE(row->getPositionY(), 50 - 0.01f);
    // At a height of 1136 fourteen rows of a 50-point font fit in one column.
    EXPECT_FLOAT_EQ(rows.back()->getPositionX(), x0);
    // Asking for one more step from the last position forces the break, which moves the column 100
    // to the right.
    debug->calcIndent(debug->getIndent_y());
    EXPECT_FLOAT_EQ(debug->getIndent_y(), 50);
    // The indent is counted from the visible left edge while x0 is a scene position, so the edge
    // is taken off.
    EXPECT_FLOAT_EQ(debug->getIndent_X(), x0 + 100 - (ViewPoint::bottomLeft(0, 0).x));
}
