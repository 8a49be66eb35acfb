// The challenge result: what a run's items add to the stock, the collection
// and the stage's drop file, the list with its marks and detail windows, the
// coins of the first tap, what leaving records and where it leads, the
// review request, the sound setting and the first-result tutorial.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "SceneTest.h"
#include "app/sound/BgmPlayer.h"
#include "challenge/field/ChallengeSheep.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/support/GLContext.h"
#include "engine/text/BitmapFont.h"
#include "scenes/stage/ResultScene.h"
#include "ui/CollectionPopup.h"
#include "ui/HeaderCommon.h"
#include "ui/MaskDisplay.h"
#include "ui/RarityIcon.h"
#include "ui/ScrollViewLayer.h"
#include "ui/TapSprite.h"

namespace fs = std::filesystem;

namespace {
// Looks at direct children only and returns the first whose type is T or derived from it, or null
// when there is none. Grandchildren have to be reached by calling it on the child, as rowOf()
// does.
template <class T>
T* childOf(eng::Node& node) {
    for (const auto& child : node.getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// Nowhere near the header, the window or the tap prompt.
const eng::Vec2 kBlank{320, 950};

// A result writes the stage's drop file, so each test gets its own writable folder, and no counts
// leak from one test into another. The opening and the first result are marked as seen, which
// keeps the tutorial mask away unless a test clears the flag again.
class ResultTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // mkdtemp() replaces the XXXXXX inside the buffer it is given, so the pattern has to be a
        // changeable string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tepo-result-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writable = pattern + "/";
        eng::FileUtils::instance().setWritablePath(writable);
        store.setBool("ProgressOpning", true);
        store.setBool(GameData::progressKey(PROGRESS_RESULT), true);
    }
    void TearDown() override {
        // The fixture is taken down while the folder still exists and is still the writable path.
        // Only then is the path reset and the folder deleted.
        SceneTest::TearDown();
        eng::FileUtils::instance().setWritablePath("");
        // With an error code passed in, a failed deletion does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(writable, ec);
    }

    // The launch, the run's outcome as the challenge hands it over, and the
    // result of that stage.
    ResultScene* open(const std::vector<int>& items, bool cleared, int stage = 0, int rare = -1) {
        // Launches anew on each call, so values meant for the launch must be in the store before
        // open(). The run's outcome is set after the launch and before the route, because the
        // result reads it while it is being built.
        launch();
        PlayData* play = PlayData::getInstance();
        play->addItem(items);
        play->setrecentClearFlg(cleared);
        play->setiNowStageNum(stage);
        play->setRareChara(rare);
        play->setDropsOfTrees(cleared ? stage : 0);
        openRoute({Route::result, stage, {}});
        frames(1);
        // Drops the request that opened the result, so that a test counts only the routes the
        // result asks for itself.
        takeRoutes();
        return layer<ResultScene>();
    }

    // The coins' flight: the last drop leaves 0.1 s after the one before it.
    void waitForCoins(const ResultScene& result) {
        // One stagger is counted for each row although the first row leaves at once, so the wait
        // errs on the long side. Two rows give the flight time plus 0.2 s, and 0.2 s more as a
        // margin.
        seconds(ResultScene::kCoinFlight +
                ResultScene::kDropStagger * static_cast<float>(result.getResultItems().size()) + 0.2f);
    }

    // The tap area of a list row, by item number.
    TapSprite* rowOf(ResultScene& result, int itemNumber) {
        // The list holds pictures, medals and texts side by side, so a row is recognised by its
        // item's picture name. The tap area is a child of that picture. Null when the item has no
        // row.
        for (const auto& child : result.getListContainer()->getChildren()) {
            auto* picture = dynamic_cast<TapSprite*>(child.get());
            if (picture && picture->getPictureName() == ItemData::get(itemNumber)->fileName)
                return childOf<TapSprite>(*picture);
        }
        return nullptr;
    }

    std::string writable;
};

// Copies the drops into plain pairs, in the order saved. Comparing the shared pointers themselves
// would compare addresses and not counts.
std::vector<std::pair<int, int>> saved(int stage) {
    std::vector<std::pair<int, int>> list;
    for (const DropPtr& d : GameData::getInstance()->getChallengeCollectDrop(stage)) list.emplace_back(d->kind, d->num);
    return list;
}
}  // namespace

TEST_F(ResultTest, AFirstClearListsTheItemsAndTurnsThemIntoFlyingCoins) {
    // The player already owns two of item 5 and has found it before, while item 3 is new. The
    // balance of 100 and the present's 40 are there to be raised and emptied further down.
    store.setInt("ItemNum_5", 2);
    store.setBool("TotalCollectItemKind_5", true);
    store.setInt("CurrentCoin_0", 100);
    store.setInt("PresentCoin_0", 40);
    ResultScene* result = open({5, 3, 5, 5}, true, 2);
    ASSERT_TRUE(result);
    EXPECT_EQ(music(), "result.mp3");
    EXPECT_TRUE(BgmPlayer::getInstance()->getSoundOn());
    GameData* data = GameData::getInstance();

    // One row per item number, lowest first; the stock and the collection already hold the run.
    ASSERT_EQ(result->getResultItems().size(), 2u);
    EXPECT_EQ(result->getResultItems()[0].drop->kind, 3);
    EXPECT_EQ(result->getResultItems()[1].drop->num, 3);
    EXPECT_EQ(data->getItemNum(3), 1);
    EXPECT_EQ(data->getItemNum(5), 5);
    EXPECT_TRUE(store.getBool("TotalCollectItemKind_3", false));
    EXPECT_TRUE(showsText(ItemData::get(3)->itemName));
    EXPECT_TRUE(showsText("3"));
    EXPECT_EQ(countPictures("result_new.png"), 1) << "item 5 was found before";
    // Each row takes 150 and the list adds 50 once, so two rows make 350.
    EXPECT_FLOAT_EQ(result->getListContainer()->getContentSize().height, 2 * 150 + 50);
    // Each medal beside its own item's picture.
    for (const int number : {3, 5}) {
        // rowOf() returns the tap area, so its parent is the picture the medal belongs to.
        // Counting the medals at exactly this offset catches both a missing one and two stacked on
        // one row.
        const eng::Node* picture = rowOf(*result, number)->getParent();
        int medals = 0;
        for (const auto& child : result->getListContainer()->getChildren())
            if (dynamic_cast<RarityIcon*>(child.get()) &&
                child->getPosition() == picture->getPosition() + eng::Vec2(-100, 10))
                ++medals;
        EXPECT_EQ(medals, 1) << number;
    }

    // The sheep walks to the middle in 4 s, at its height.
    const float sheepY = result->getSheep()->getPositionY();
    seconds(4.1f);
    EXPECT_FLOAT_EQ(result->getSheep()->getPositionX(), 320);
    EXPECT_FLOAT_EQ(result->getSheep()->getPositionY(), sheepY);

    // Taps on the header and on the window below the list convert nothing.
    tap({200, 1110});
    // The point lies 10 above the window's lower edge, which is still on the window but below the
    // list.
    const eng::Sprite* window = result->getWindow();
    tap(window->getPosition() - eng::Vec2(0, window->getContentSize().height / 2 - 10));
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_CONVERTS);

    takeEffects();
    tap(kBlank);
    // Pieces times the value of each, summed over the rows. The same sum is expected as the
    // credit, as the pending coins and finally as the converted coins.
    const long long paid = 1LL * ItemData::get(3)->ConversionValue + 3LL * ItemData::get(5)->ConversionValue;
    // The balance is raised on the tap itself, and the flight only brings the display up to date.
    // The shown counter therefore lags behind the saved balance until the coins land.
    EXPECT_EQ(data->getCurrentCoin(), 100 + paid) << "credited at once";
    EXPECT_EQ(result->getCoinsInFlight().size(), 6u);
    EXPECT_EQ(result->getPendingCoins(), paid);
    EXPECT_EQ(result->getHeader()->getShownCoin(), 100) << "the counter waits for the coins";
    // Each drop's coins leave 0.1 s after the one before.
    EXPECT_TRUE(result->getCoinsInFlight()[0]->isVisible());
    // Coin 0 belongs to the first row and coin 3 to the second, so coin 3 is still hidden until
    // the stagger of 0.1 s has passed.
    EXPECT_FALSE(result->getCoinsInFlight()[3]->isVisible());
    seconds(0.1f);
    EXPECT_TRUE(result->getCoinsInFlight()[3]->isVisible());
    tap(kBlank);
    // Taps are ignored while coins fly, so a second tap neither converts again nor leaves early.
    // The state runs from TAP_CONVERTS through TAP_IGNORED to TAP_LEAVES.
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_IGNORED);
    waitForCoins(*result);
    EXPECT_TRUE(result->getCoinsInFlight().empty());
    EXPECT_EQ(result->getConvertedCoins(), paid);
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_LEAVES);
    EXPECT_EQ(result->getTapPrompt()->getPictureName(), "tap_message_home.png");
    EXPECT_EQ(result->getHeader()->getShownCoin(), 100 + paid);
    EXPECT_EQ(countPictures(ItemData::get(3)->fileName), 1) << "the floating pictures left, the row's stays";
    const auto effects = takeEffects();
    // The change sound plays once for each of the two rows, the count sound once for each of the
    // six coins.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "coin_change.mp3"), 2);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "coin_count_up.mp3"), 6) << "one a landed coin";
    EXPECT_TRUE(takeRoutes().empty());

    // Leaving after a clear: the droplet, no present, home without a transition.
    tap(kBlank);
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::none);
    EXPECT_TRUE(data->isDropOfTreesGet(2));
    // The default of -1 cannot be mistaken for a saved 0, so this proves that leaving wrote the
    // value. The present's 40 coins are cleared in the same way.
    EXPECT_EQ(store.getInt("ClearFailed", -1), 0);
    EXPECT_EQ(store.getInt("PresentCoin_0", -1), 0);
}

TEST_F(ResultTest, AFailedRunFeedsThePresentWithItsCoinsAndKeepsTheRareCharacter) {
    // One failure is on record already, so this run makes it two. The last two arguments of open()
    // are stage 1 and rare character 1.
    store.setInt("ClearFailed", 1);
    ResultScene* result = open({4, 4}, false, 1, 1);
    ASSERT_TRUE(result);
    tap(kBlank);
    waitForCoins(*result);
    tap(kBlank);
    GameData* data = GameData::getInstance();
    // After a failure the present receives what the run's items were worth, here two pieces of
    // item 4. A clear empties it instead.
    EXPECT_EQ(store.getInt("PresentCoin_0", -1), 2 * ItemData::get(4)->ConversionValue);
    EXPECT_EQ(store.getInt("ClearFailed", 0), 2);
    EXPECT_TRUE(data->isRareCharaGet(1));
    EXPECT_FALSE(data->isDropOfTreesGet(0)) << "a failure brings no droplet";
    EXPECT_EQ(takeRoutes().size(), 1u);
    // A further tap after the route was requested must not request it again.
    tap(kBlank);
    EXPECT_TRUE(takeRoutes().empty()) << "one way on";
}

TEST_F(ResultTest, ARunWithNothingCollectedGoesOnAtTheFirstTap) {
    ResultScene* result = open({}, false);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getTapPrompt()->getPictureName(), "tap_message_home.png");
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_LEAVES);
    // No rows leave just the fixed 50, and the view shrinks to the same height, so there is
    // nothing to scroll.
    EXPECT_FLOAT_EQ(result->getListContainer()->getContentSize().height, 50);
    EXPECT_FLOAT_EQ(result->getScrollList()->getScrollView()->getViewSize().height, 50);
    EXPECT_FLOAT_EQ(result->getScrollList()->getScrollView()->getViewSize().width, 550);
    tap(kBlank);
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
    EXPECT_EQ(store.getInt("PresentCoin_0", 0), 0);
    EXPECT_EQ(store.getInt("ClearFailed", 0), 1);
    EXPECT_TRUE(saved(0).empty());
}

TEST_F(ResultTest, ItemsWithoutAPictureStillCountAndTheResultCanBeLeft) {
    // A frame missing from every sheet: the row, stock and collection stay; no coin flies.
    launch();
    // The item table is shared by the process, so the name is changed only while the result is
    // being built and is put back before any check can stop the test. The change has to fall
    // between launch() and the route, which open() runs in one go.
    Item* item = ItemData::get(6);
    const std::string frame = item->fileName;
    item->fileName = "no_such_item.png";
    PlayData::getInstance()->addItem({6});
    openRoute({Route::result, 0, {}});
    frames(1);
    takeRoutes();
    item->fileName = frame;
    auto* result = layer<ResultScene>();
    ASSERT_TRUE(result);
    // The item without a picture is missing from the convertible items, yet the stock below still
    // counts it.
    EXPECT_TRUE(result->getResultItems().empty());
    EXPECT_EQ(GameData::getInstance()->getItemNum(6), 1);
    const long long coins = GameData::getInstance()->getCurrentCoin();
    tap(kBlank);
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), coins);
    // With no coin to wait for, the first tap moves straight on to TAP_LEAVES, and the second one
    // leaves.
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_LEAVES);
    tap(kBlank);
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
}

TEST_F(ResultTest, TheStageDropFileGainsTheRunsCountsOnce) {
    // Trash counts like any item.
    const int trash = ItemData::getAllTrash().front()->itemNumber;
    ASSERT_EQ(ItemData::get(trash)->itemCategory, ItemData::kTrashCategory);
    launch();
    // The stage starts with two of item 7 and one of item 2, saved in that order, which is not the
    // order of their numbers.
    GameData::getInstance()->setChallangeCollectKind(
        3, {std::make_shared<Drop>(Drop{7, 2}), std::make_shared<Drop>(Drop{2, 1})});
    ResultScene* result = open({trash, 7, 9, 7}, true, 3);
    ASSERT_TRUE(result);
    // Known items keep their place and grow: 7 goes from 2 to 4, and 2 stays at 1 because the run
    // had none. New items follow at the end, lowest number first.
    const std::vector<std::pair<int, int>> expected{{7, 4}, {2, 1}, {9, 1}, {trash, 1}};
    EXPECT_EQ(saved(3), expected);
    result->getDropVector();
    EXPECT_EQ(saved(3), expected) << "asking again adds nothing";
    // The counts go to the stage that was played; its neighbour stays empty.
    EXPECT_TRUE(saved(2).empty());
    EXPECT_EQ(GameData::getInstance()->getItemNum(trash), 1);
    EXPECT_TRUE(GameData::getInstance()->isItemGet(trash));
    EXPECT_EQ(result->getResultItems().back().drop->kind, trash);

    // The next result on the stage adds its own.
    open({2}, false, 3);
    // One more of item 2 raises it from 1 to 2 in place, and the other entries are left as they
    // were.
    EXPECT_EQ(saved(3), (std::vector<std::pair<int, int>>{{7, 4}, {2, 2}, {9, 1}, {trash, 1}}));
}

// Saved counts at the top of the int range stay there when a run adds to
// them, and a saved clear index beyond the table reads as the last stage.
TEST_F(ResultTest, CountsAtTheTopStayThereWhenARunAddsToThem) {
    // Adding the run's two pieces to INT_MAX would overflow a signed int, so both the stock and
    // the stage's count have to stop at the top. Item 2 in the same run shows that ordinary counts
    // still rise.
    store.setInt("ClearStage", INT_MAX);
    store.setInt("ItemNum_7", INT_MAX);
    launch();
    GameData::getInstance()->setChallangeCollectKind(9, {std::make_shared<Drop>(Drop{7, INT_MAX})});
    ResultScene* result = open({7, 7, 2}, true, 9);
    ASSERT_TRUE(result);
    EXPECT_EQ(saved(9), (std::vector<std::pair<int, int>>{{7, INT_MAX}, {2, 1}}));
    EXPECT_EQ(GameData::getInstance()->getItemNum(7), INT_MAX);
    EXPECT_EQ(GameData::getInstance()->getClearStage(), 9);
}

TEST_F(ResultTest, SetNonObtainFillsTheFirstFreePlace) {
    // A null entry marks a free place. The first one is filled and the second stays free; a list
    // without any free place grows by one entry instead.
    DropList list{std::make_shared<Drop>(Drop{1, 1}), nullptr, nullptr};
    ResultScene::setNonObtain(list, std::make_shared<Drop>(Drop{4, 2}));
    ASSERT_TRUE(list[1]);
    EXPECT_EQ(list[1]->kind, 4);
    EXPECT_FALSE(list[2]);
    DropList full{std::make_shared<Drop>(Drop{1, 1})};
    ResultScene::setNonObtain(full, std::make_shared<Drop>(Drop{4, 2}));
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[1]->num, 2);
}

TEST_F(ResultTest, ARowOpensItsItemsDetailAndADragOpensNone) {
    // Six owned before and two from this run make the 8 that the detail window has to show.
    store.setInt("ItemNum_8", 6);
    ResultScene* result = open({8, 8, 12}, true);
    ASSERT_TRUE(result);
    TapSprite* row = rowOf(*result, 8);
    ASSERT_TRUE(row);
    tapNode(row);
    auto* popup = childOf<CollectionPopup>(*result);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(showsText(ItemData::get(8)->itemExplanation));
    EXPECT_TRUE(showsText("8")) << "the owned count holds this run";
    // The tap on a row is used up by the detail window and does not start the conversion.
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_CONVERTS);
    // The window is removed before the drag, since childOf() would otherwise find it again and the
    // last check could not tell an old one from a new one.
    result->removeChild(popup);

    const eng::Size size = row->getContentSize();
    const eng::Vec2 at = row->convertToWorldSpace({size.width / 2, size.height / 2});
    // A drag of 60 that starts on the row's tap area belongs to the scrolling list, so lifting the
    // finger there opens nothing.
    drag(at, at + eng::Vec2(0, 60));
    frames(1);
    EXPECT_FALSE(childOf<CollectionPopup>(*result));
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_CONVERTS);
}

TEST_F(ResultTest, LeavingLeadsToTheCompletionTheEndingOrHome) {
    const int last = StageData::getSize() - 1;
    struct Case {
        const char* what;
        bool everyItem, itemZeroMissing, trueEndSeen, endingSeen;
        int stage, lastStageClears;
        bool cleared;
        Route route;
    };
    // The checks run in order: a complete collection leads to the message even when the last stage
    // would lead to the ending, as the second case shows. Trash is not needed for completeness,
    // but item 0 is. The ending depends on a recorded clear of the last stage, so a failed run on
    // it still leads there after one clear and goes home after none.
    const Case cases[] = {
        {"every item but the trash", true, false, false, false, 0, 0, false, Route::message},
        {"complete before the ending test", true, false, false, false, last, 1, true, Route::message},
        {"item 0 still missing", true, true, false, false, 0, 0, true, Route::home},
        {"true ending seen", true, false, true, true, 0, 0, true, Route::home},
        {"last stage cleared now", false, false, false, false, last, 1, true, Route::ending},
        {"last stage failed after a clear", false, false, false, false, last, 1, false, Route::ending},
        {"last stage never cleared", false, false, false, false, last, 0, false, Route::home},
        {"ending seen", false, false, false, true, last, 2, true, Route::home},
        {"another stage", false, false, false, false, last - 1, 1, true, Route::home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setBool(GameData::progressKey(PROGRESS_TRUE_END), c.trueEndSeen);
        store.setBool(GameData::progressKey(PROGRESS_ENDING), c.endingSeen);
        store.setInt("ChallangeClearTimes_" + std::to_string(last), c.lastStageClears);
        // The store keeps its values from case to case, so every item's flag is written each time,
        // also when it is false.
        for (int i = 0; i < ItemData::getSize(); ++i) {
            const bool trash = ItemData::get(i)->itemCategory == ItemData::kTrashCategory;
            store.setBool("TotalCollectItemKind_" + std::to_string(i), c.everyItem && !trash);
        }
        // This has to come after the loop, which has just set item 0 along with the others.
        if (c.itemZeroMissing) store.setBool("TotalCollectItemKind_0", false);
        ResultScene* result = open({}, c.cleared, c.stage);
        ASSERT_TRUE(result);
        // The run brought no items, so the first tap already leaves and no coins have to be waited
        // for.
        tap(kBlank);
        const auto routes = takeRoutes();
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(routes[0].route, c.route);
        if (c.route == Route::message) {
            EXPECT_EQ(routes[0].argument, 0);
        }
        if (c.route != Route::home) {
            EXPECT_FLOAT_EQ(routes[0].transition.duration, 5);
        }
    }
}

TEST_F(ResultTest, TheReviewIsAskedForWhenTheThirdOrSixthStageIsCleared) {
    // The saved stage counts from 0, so 2 and 5 are the third and the sixth. The second value is
    // the flag for a newly opened stage: stage 2 without it asks for nothing, and neither do
    // stages 3 and 9 with it.
    const std::tuple<int, bool, bool> cases[] = {
        {2, true, true}, {5, true, true}, {3, true, false}, {2, false, false}, {9, true, false},
    };
    for (const auto& [clearStage, newStage, asks] : cases) {
        SCOPED_TRACE(clearStage);
        store.setInt("ClearStage", clearStage);
        store.setBool("NewStageAppear", newStage);
        open({}, true, clearStage);
        std::vector<std::string> review;
        // Other host calls made during the launch are passed over. The two that remain must come
        // in this order, first the set-up and then the display.
        for (const std::string& m : takeHostMethods())
            if (m.find("Dialogue") != std::string::npos) review.push_back(m);
        const std::vector<std::string> expected =
            asks ? std::vector<std::string>{"InitDialogue", "ShowDialogue"} : std::vector<std::string>{};
        EXPECT_EQ(review, expected);
    }
}

TEST_F(ResultTest, WithTheSoundOffTheResultStaysSilent) {
    store.setBool("bgmKey", false);
    launch();
    // A track is requested before the result opens, so the empty name checked below covers music
    // asked for earlier as well as the result's own.
    BgmPlayer::getInstance()->playBgm("stage01-04.mp3", true);
    ResultScene* result = open({1, 2, 2}, true);
    ASSERT_TRUE(result);
    EXPECT_EQ(music(), "");
    EXPECT_FALSE(BgmPlayer::getInstance()->getSoundOn());
    tap(kBlank);
    // The coins fly and land without sound too, so the tap states must advance by time and not by
    // the effects.
    waitForCoins(*result);
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_LEAVES);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(ResultTest, TheFirstResultPointsAtThePromptAndItsTouchOnlyEndsTheGuide) {
    // Undoes what SetUp() marked as seen, so that the result opens with its guide.
    store.setBool(GameData::progressKey(PROGRESS_RESULT), false);
    ResultScene* result = open({1}, true);
    ASSERT_TRUE(result);
    // The progress is recorded as soon as the result opens, before the guide has been tapped away.
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_RESULT));
    ASSERT_TRUE(childOf<MaskDisplayBySprite>(*result));
    tap(kBlank);
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_CONVERTS) << "the mask takes the touch";
    // The guide lets go only at the prompt. That touch removes the mask and is then used up, so
    // the state is still TAP_CONVERTS and the next tap starts the coins.
    tapNode(result->getTapPrompt());
    frames(1);
    EXPECT_FALSE(childOf<MaskDisplayBySprite>(*result));
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_CONVERTS);
    EXPECT_EQ(result->getTapPrompt()->getParent(), result);
    tap(kBlank);
    EXPECT_EQ(result->getTapState(), ResultScene::TAP_IGNORED);
}

// Drawn for real into the build's test pictures, to be looked at: a long list
// with coins on their way, and an empty one.
TEST_F(ResultTest, TheResultIsDrawnWithAFullListAndAnEmptyOne) {
    // Whatever earlier tests cached was not loaded under the context created below. Emptying
    // textures, frames and fonts first makes the result load them again in it.
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::BitmapFont::purgeCache();
    eng::test::GLContext gl(640, 1136);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const std::string folder = picturesFolder("result");
    // Draws the current frame, writes it as a PNG and asks for more than three colours, which a
    // blank or failed drawing would not reach.
    const auto shoot = [&](const std::string& name) {
        const eng::PixelImage shot = gl.drawDirector({0, 0, 0, 255});
        EXPECT_TRUE(eng::test::writePng(folder + name + ".png", 640, 1136, shot.rgba));
        EXPECT_GT(fixtures::distinctColours(shot), 3u) << name;
    };
    // The longest names, a rare item and trash among them.
    std::vector<int> items{136, 137, 0, 0, 0};
    // Five entries are fixed, so at most four long names are added. The length is counted in
    // bytes, so letters outside ASCII weigh more than one.
    for (int i = 0; i < ItemData::getSize(); ++i)
        if (ItemData::get(i)->itemName.size() > 26 && items.size() < 9) items.push_back(i);
    ResultScene* result = open(items, true, 4);
    ASSERT_TRUE(result);
    seconds(4.5f);
    shoot("full");
    TapSprite* row = rowOf(*result, 137);  // the top row, shown first
    ASSERT_TRUE(row);
    tapNode(row);
    seconds(0.5f);
    shoot("detail");
    auto* popup = childOf<CollectionPopup>(*result);
    ASSERT_TRUE(popup);
    // The open window would take the next tap, so it is removed before the conversion starts.
    result->removeChild(popup);
    tap(kBlank);
    // Long enough for coins to be on their way, and the picture is taken before the wait that lets
    // them land.
    seconds(0.6f);
    shoot("coins");
    waitForCoins(*result);
    shoot("converted");

    // The second screen is a first result without items, so it shows the guide over an empty list.
    store.setBool(GameData::progressKey(PROGRESS_RESULT), false);
    result = open({}, false);
    ASSERT_TRUE(result);
    seconds(1);
    shoot("empty_first");
}

namespace {
// Sprites that would be drawn but show nothing because their picture was not
// found. The sheep's charge gauge stays hidden here.
int blankSprites(const eng::Node& node) {
    int n = 0;
    for (const auto& child : node.getChildren()) {
        // A hidden node is skipped together with everything below it, since none of that would be
        // drawn.
        if (!child->isVisible()) continue;
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        // A sprite whose frame was not found has no size, so a content size of zero is the sign
        // looked for.
        if (sprite && sprite->getContentSize() == eng::Size{}) ++n;
        n += blankSprites(*child);
    }
    return n;
}
}  // namespace

// The result comes after a purge: opened from an empty frame cache it finds
// every frame that it finds with all the game's sheets loaded.
TEST_F(ResultTest, TheResultLoadsEverySheetItDrawsFrom) {
    std::vector<std::string> sheets;
    for (const char* folder : {"/tex", "/tex/tex_tepo"})
        for (const auto& entry : fs::directory_iterator(builtAssets() + folder))
            if (entry.path().extension() == ".plist") sheets.push_back(entry.path().filename().string());
    ASSERT_FALSE(sheets.empty());
    int blanks[2] = {0, 0};
    const std::vector<int> items{0, 1, 137};
    for (const bool preload : {false, true}) {
        // Both times the same screen: the tutorial, and the items new.
        store.setBool(GameData::progressKey(PROGRESS_RESULT), false);
        // The first pass marks these items as found. Without the reset the second pass would lack
        // the marks for new items, and the two counts would compare different screens.
        for (const int item : items) store.setBool("TotalCollectItemKind_" + std::to_string(item), false);
        launch();
        // Frames loaded by the launch or by the pass before are dropped, so that in the first pass
        // the result has to load each sheet it needs by itself.
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        if (preload)
            for (const std::string& sheet : sheets) eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        PlayData::getInstance()->addItem(items);
        openRoute({Route::result, 0, {}});
        frames(1);
        ASSERT_TRUE(layer<ResultScene>());
        // The bool serves as the index: 0 for the empty cache and 1 for all sheets loaded.
        blanks[preload] = blankSprites(*director->getRunningScene());
    }
    // The counts are compared with each other and not with zero, because a sprite may be without a
    // size in both passes. A higher count in the first pass means a sheet the result did not load.
    EXPECT_EQ(blanks[0], blanks[1]);
}
