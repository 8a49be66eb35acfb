// The stage select and the stage detail: the music rule, the carousel with
// its arrows, information and locked cards, the first-visit tutorials, the
// item grid and its taps, and the ways on.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "scenes/ItemGrid.h"
#include "scenes/stage/DetailScene.h"
#include "scenes/stage/SelectScene.h"
#include "ui/CollectionPopup.h"
#include "ui/MaskDisplay.h"

namespace {
// Past the first-visit tutorials of both screens.
void tutorialsSeen(eng::MemoryKeyValueStore& store) {
    // Only the store is written, so this has to run before launch() or start(), which read it.
    // Without this first key the launch would begin with the opening instead of the title.
    store.setBool("ProgressOpning", true);
    store.setBool(GameData::progressKey(PROGRESS_DETAIL), true);
    store.setBool(GameData::progressKey(PROGRESS_SELECT), true);
}

// Looks at direct children only and returns the first match, or null. Tests use the null to show
// that no popup was opened.
template <class T>
T* childOf(eng::Node& node) {
    for (const auto& child : node.getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}
}  // namespace

TEST_F(SceneTest, SelectRestartsTheMenuMusicOnlyAfterScreensThatDoNotPlayIt) {
    tutorialsSeen(store);
    // Each pair holds the scene the player comes from and whether the select must then start the
    // menu music.
    const std::pair<SCENE_ENUM, bool> cases[] = {
        {SCENE_HOME, false},   {SCENE_SELECT, false}, {SCENE_DETAIL, false}, {SCENE_UNUSED_7, false},
        {SCENE_CONFIG, false}, {SCENE_NONE, true},    {SCENE_RESULT, true},  {SCENE_TITLE, true},
    };
    for (const auto& [previous, restarts] : cases) {
        SCOPED_TRACE(previous);
        launch();
        frames(1);
        // Silence first: an empty music name afterwards shows that the select left the music
        // alone, and "menu.mp3" that it started it.
        BgmPlayer::getInstance()->stopBgm();
        // Has to follow the launch, whose title screen records itself as the previous scene. For
        // the same reason the select is opened with openRoute(), as start() would launch again.
        PlayData::getInstance()->setPrevScene(previous);
        openRoute({Route::select, 0, {}});
        frames(1);
        ASSERT_EQ(running(), "SelectScene");
        EXPECT_EQ(music(), restarts ? "menu.mp3" : "");
        EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_SELECT);
    }
    // The previous scene is now the title, which restarts the music in the table above, so only
    // the setting can keep it silent.
    store.setBool("bgmKey", false);
    launch();
    frames(1);
    BgmPlayer::getInstance()->stopBgm();
    openRoute({Route::select, 0, {}});
    frames(1);
    EXPECT_EQ(music(), "") << "the sound setting is off";
}

TEST_F(SceneTest, SelectShowsTheCentredStageAndItsArrowsAndRemembersIt) {
    tutorialsSeen(store);
    store.setInt("ClearStage", 0);  // stages 1 and 2 open
    start(Route::select);
    auto* select = layer<SelectScene>();
    ASSERT_TRUE(select);
    const StageState* first = StageData::get(0);
    EXPECT_TRUE(showsText("ステージ 1"));
    EXPECT_TRUE(showsText(first->treeName));
    const auto found = SelectScene::countFound(0);
    // The first display puts an ideographic space before the count; the expectation after the
    // arrows has a plain one. Texts are compared whole, so the difference matters.
    EXPECT_TRUE(showsText("発見アイテム数\u3000" + std::to_string(found.found) + " / " + std::to_string(found.total)));
    // The first stage is centred and has no neighbour on the left.
    EXPECT_FALSE(select->getLeftArrow()->isVisible());
    EXPECT_TRUE(select->getRightArrow()->isVisible());
    // Never tried: both open cards carry the new mark, the locked one none.
    EXPECT_EQ(select->getRollView()->getContent(0)->getChildren().size(), 1u);
    EXPECT_EQ(select->getRollView()->getContent(1)->getChildren().size(), 1u);
    EXPECT_EQ(select->getRollView()->getContent(2)->getChildren().size(), 0u);

    // The arrow moves one card; then stage 3 is locked and shows no name.
    for (int stage = 1; stage <= 2; ++stage) {
        tapNode(select->getRightArrow());
        // Gives the carousel time to bring the next card to the centre before the shown stage is
        // read.
        frames(6);
        EXPECT_EQ(select->getShownStage(), stage);
    }
    EXPECT_TRUE(showsText("ステージ 3"));
    EXPECT_TRUE(showsText("????"));
    EXPECT_TRUE(showsText("発見アイテム数 - / -")) << "after a change the count uses a plain space";
    // Stages are remembered by index from 0, so 2 is the card titled stage 3.
    EXPECT_EQ(PlayData::getInstance()->getiSelectedStageNum(), 2);

    // A locked centred card opens nothing.
    tapNode(select->getRollView()->getContent(2));
    // As long as the wait after which an open card's route is expected in the next test, so a late
    // route would be noticed too.
    frames(20);
    EXPECT_TRUE(takeRoutes().empty());

    // Coming back, the remembered stage is centred; on the last stage only the left arrow shows.
    PlayData::getInstance()->setiSelectedStageNum(StageData::getSize() - 1);
    // openRoute() keeps the same launch running, as coming back does in the game. The layer is
    // fetched again below because the old one belonged to the scene just replaced.
    openRoute({Route::select, 0, {}});
    frames(2);
    select = layer<SelectScene>();
    EXPECT_EQ(select->getShownStage(), StageData::getSize() - 1);
    EXPECT_TRUE(select->getLeftArrow()->isVisible());
    EXPECT_FALSE(select->getRightArrow()->isVisible());
}

TEST_F(SceneTest, OnlyTheCentredOpenCardOpensItsDetail) {
    tutorialsSeen(store);
    store.setInt("ClearStage", 0);
    start(Route::select);
    auto* select = layer<SelectScene>();
    // Drops the sounds made while opening, since the list is compared whole after the tap.
    takeEffects();
    // The neighbour sounds but stays.
    tapNode(select->getRollView()->getContent(1));
    frames(20);
    EXPECT_TRUE(takeRoutes().empty());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});

    tapNode(select->getRollView()->getContent(0));
    frames(20);
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::detail);
    EXPECT_EQ(routes[0].argument, 0);
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::crossFade);
}

TEST_F(SceneTest, TheFirstSelectLetsOnlyStageOneBeTappedAndTheDetailPointsAtTheChallenge) {
    store.setBool("ProgressOpning", true);
    // A stage other than the first is remembered on purpose: the route must still carry 0, which
    // proves that the tutorial's card does not follow the carousel.
    PlayData::getInstance()->setiSelectedStageNum(3);
    start(Route::select);
    auto* select = layer<SelectScene>();
    ASSERT_TRUE(select);
    // The progress is marked as soon as the screen is shown, before the player has tapped
    // anything.
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_SELECT));
    // The tab bar and the arrows lie under the mask.
    tapNode(select->getLeftArrow());
    tap({82 + 246, 40});
    frames(10);
    EXPECT_TRUE(takeRoutes().empty());

    // The tutorial's card is a child of the mask, not of the carousel, so it has to be looked up
    // there to be tapped.
    MaskDisplayBySprite* mask = childOf<MaskDisplayBySprite>(*select);
    ASSERT_TRUE(mask);
    TapMoveSprite* card = childOf<TapMoveSprite>(*mask);
    ASSERT_TRUE(card);
    tapNode(card);
    frames(20);
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::detail);
    EXPECT_EQ(routes[0].argument, 0) << "whatever the carousel shows";

    // Lets the change to the detail pass before its layer is fetched.
    seconds(0.3f);
    ASSERT_EQ(running(), "DetailScene");
    auto* detail = layer<DetailScene>();
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_DETAIL));
    takeEffects();
    tapNode(detail->getChallengeButton());
    routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::challenge);
    EXPECT_EQ(routes[0].argument, 0);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 2);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"vo_go_to_challenge.mp3"});
}

TEST_F(SceneTest, TheItemGridFillsRowsFromTheTopWithARowToSpare) {
    launch();
    // Item count and expected rows, with three items to a row. The rows are count / 3 + 1 in whole
    // numbers: 7 and 6 give 3, and 5 gives 2. A full last row thus leaves an empty one below it;
    // no items give no rows.
    for (const auto& [count, rows] : std::vector<std::pair<int, int>>{{7, 3}, {6, 3}, {5, 2}, {0, 0}}) {
        SCOPED_TRACE(count);
        ItemGrid grid(count);
        const float h = grid.cellSize().height;
        ASSERT_GT(h, 0);
        eng::Node container;
        grid.sizeContainer(container);
        EXPECT_FLOAT_EQ(container.getContentSize().height, h * static_cast<float>(rows));
        if (count == 7) {
            // Positions are cell centres measured from the bottom. With three rows the container
            // is 3h high, so the first row lies at 2.5h, item 5 ends the second row at 1.5h, and
            // item 6 starts the third at 0.5h.
            EXPECT_FLOAT_EQ(grid.cellPosition(0).y, 2.5f * h);
            EXPECT_FLOAT_EQ(grid.cellPosition(5).y, 1.5f * h);
            EXPECT_FLOAT_EQ(grid.cellPosition(6).y, 0.5f * h);
            // Columns stand closer than a cell is wide, by a tenth of the width.
            const float pitch = grid.cellSize().width * 0.9f;
            EXPECT_FLOAT_EQ(grid.cellPosition(2).x - grid.cellPosition(0).x, 2 * pitch);
            // The three columns are centred in a width of 640 and then moved 20 to the left.
            EXPECT_FLOAT_EQ(grid.cellPosition(0).x, (640 - 3 * pitch) / 2 + pitch / 2 - 20);
        }
    }
}

TEST_F(SceneTest, DetailOpensOnlyOwnedItemsTappedInsideTheListAndReturnsToTheSelect) {
    tutorialsSeen(store);
    // Stage numbers count from 1 here while the route's argument counts from 0, so this is the
    // stage opened with argument 0 below.
    const std::vector<Item*> items = ItemData::getItemsByStageNumber(1);
    ASSERT_GE(items.size(), 2u);
    // Only the first item is made owned, by its collected mark and a count. Both are stored before
    // start() so that the launch reads them.
    store.setBool("TotalCollectItemKind_" + std::to_string(items[0]->itemNumber), true);
    store.setInt("ItemNum_" + std::to_string(items[0]->itemNumber), 4);
    start(Route::detail, 0);
    auto* detail = layer<DetailScene>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->getCells().size(), items.size());
    EXPECT_TRUE(showsText("獲得アイテム\u3000" + std::string("1 / ") + std::to_string(items.size())));
    seconds(0.5f);

    // The first child of a cell is its picture and takes the tap. front() needs that child to
    // exist, also for items not owned.
    auto picture = [&](size_t i) { return detail->getCells()[i]->getChildren().front().get(); };
    tapNode(picture(1));
    EXPECT_EQ(childOf<CollectionPopup>(*detail), nullptr) << "an item not owned opens nothing";
    tapNode(picture(0));
    auto* popup = childOf<CollectionPopup>(*detail);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(showsText(items[0]->itemName));
    // Removed so that a popup found after the drag could only be a new one.
    detail->removeChild(popup);

    // A drag that ends on a cell opens nothing, nor does the return button while the list still drags.
    const eng::Size size = picture(0)->getContentSize();
    // Measured before the drag, because the list moves with it. The cell is the owned one, which
    // opened on a plain tap, so only the drag can keep the popup away.
    const eng::Vec2 at = picture(0)->convertToWorldSpace({size.width / 2, size.height / 2});
    drag(at + eng::Vec2(0, 60), at);
    frames(1);
    EXPECT_EQ(childOf<CollectionPopup>(*detail), nullptr);

    tapNode(detail->getReturnButton());
    EXPECT_TRUE(takeRoutes().empty()) << "0.1 s after a drag the list still reports it";
    // Outlasts the time for which the list still reports the drag, so the same button now answers.
    seconds(0.2f);
    tapNode(detail->getReturnButton());
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::select);
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::none);
}

TEST_F(SceneTest, TheMenuScreensPassTheMusicOnThroughTheTabsAndBack) {
    tutorialsSeen(store);
    // Without this mark the first visit to the collection would show its tutorial.
    store.setBool(GameData::progressKey(PROGRESS_COLLECTION), true);
    start(Route::select);
    EXPECT_EQ(music(), "menu.mp3") << "after the title";
    // Another tune marks the music: any screen that restarted the menu music would replace it.
    BgmPlayer::getInstance()->playBgm("result.mp3", true);
    // The centres of the tabs, tapped in this order. The select comes last because the rest of the
    // test goes on from there.
    const std::pair<eng::Vec2, const char*> tabs[] = {
        {{402, 40}, "CollectScene"}, {{566, 40}, "ConfigScene"}, {{238, 40}, "SelectScene"}};
    for (const auto& [at, scene] : tabs) {
        tap(at);
        frames(1);
        EXPECT_EQ(running(), scene);
        EXPECT_EQ(music(), "result.mp3") << scene;
    }
    // Stage 1 is centred, so its card opens the detail; the half second covers the wait of the
    // card and the change of scene.
    tapNode(layer<SelectScene>()->getRollView()->getContent(0));
    seconds(0.5f);
    ASSERT_EQ(running(), "DetailScene");
    tapNode(layer<DetailScene>()->getReturnButton());
    frames(1);
    EXPECT_EQ(running(), "SelectScene");
    EXPECT_EQ(music(), "result.mp3");
}
