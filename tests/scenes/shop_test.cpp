// The level-up shop: the bound of each purchase, the spinner from the request
// to the end of the flow, and a purchase granted exactly once whatever order
// and number of reports the host sends, also after the shop has gone.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SceneTest.h"
#include "app/bridge/HostReports.h"
#include "data/GameData.h"
#include "engine/runtime/SceneInspector.h"
#include "scenes/menu/ChargesScene.h"

namespace {
// The order matches both the places in the shop's getButtons() and the number sent with the
// payment request: a tap on kFig is expected to ask for 2, one on kAll for 3.
enum Kind { kStr, kPhy, kFig, kAll };

// The defaulted comparison lets one expectation check all three stats, so a purchase that also
// touched another stat fails too.
struct Levels {
    int str, phy, fig;
    bool operator==(const Levels&) const = default;
};

// Reads the game's live values, not the saved ones; a test that cares about saving looks in the
// store as well.
Levels levels() {
    GameData* data = GameData::getInstance();
    return {data->getStrLv(), data->getPhyLv(), data->getFigLv()};
}

class ShopTest : public SceneTest {
protected:
    // The levels must be in the store before start(), because the launch inside it reads the saved
    // values into GameData. The sounds made so far are dropped at the end, so a test hears only
    // what it causes itself.
    void open(Levels start) {
        store.setBool("ProgressOpning", true);
        store.setInt("Str", start.str);
        store.setInt("Phy", start.phy);
        store.setInt("Fig", start.fig);
        SceneTest::start(Route::charges);
        shop = layer<ChargesScene>();
        ASSERT_TRUE(shop);
        seconds(0.5f);
        takeEffects();
    }
    // The frame belongs to the report: an expectation placed right after deliverHostReport() would
    // still see the state before it.
    void report(HostReport what) {
        deliverHostReport(what);
        frames(1);  // reports reach the game on the main thread
    }
    // Taken from the game's data so that the bounds move with it. The tests that raise 30 to 80
    // need a maximum of at least 80.
    int max() const { return GameData::getInstance()->getReg().MaxLevel; }
    // The payment requests since the last look, by kind.
    std::vector<int64_t> payments() {
        // Taking the calls empties the host's record, so calls of other methods are dropped here
        // as well. A payment without a whole number as its first argument throws and fails the
        // test.
        std::vector<int64_t> kinds;
        for (const HostCall& call : host.takeCalls())
            if (call.method == "payment") kinds.push_back(std::get<int64_t>(call.args.at(0)));
        return kinds;
    }
    int levelUpPictures() const {
        int n = 0;
        // rfind() with position 0 matches only at the start of the name, and the comparison adds 0
        // or 1. All the stats' pictures count, whichever stat they belong to.
        for (const auto& p : eng::inspectScene(director->getRunningScene()).pictures)
            n += p.name.rfind("lvlup", 0) == 0;
        return n;
    }
    // Set anew by each open() and owned by the scene. Once a test has replaced that scene, the
    // pointer must not be used until the next open().
    ChargesScene* shop = nullptr;
};
}  // namespace

TEST_F(ShopTest, AStatCanBeBoughtUpToTheMaximumLevelAndNoFurther) {
    open({1, 1, 1});
    // The highest level from which a whole purchase still fits: starting here, the stat lands
    // exactly on the maximum.
    const int bound = max() - ChargesScene::kLevelsPerPurchase;
    ASSERT_GT(bound, 1);
    store.setInt("Fig", bound);
    // Reads the store again, so the shop that is already open meets the new level without being
    // rebuilt.
    GameData::getInstance()->init();
    tapNode(shop->getButtons()[kFig].get());
    EXPECT_EQ(payments(), std::vector<int64_t>{2});
    ASSERT_TRUE(shop->getSpinnerLayer());
    report(HostReport::payCallback);
    EXPECT_EQ(levels(), (Levels{1, 1, max()}));
    EXPECT_EQ(store.getInt("Fig", 0), max());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"coin_change.mp3"});
    EXPECT_EQ(countPictures("lvlup_fighting.png"), 1);
    EXPECT_TRUE(shop->getSpinnerLayer()) << "only the end of the flow takes the spinner away";
    report(HostReport::payCancelCallback);
    EXPECT_FALSE(shop->getSpinnerLayer());

    // One level more than the bound: the tap does nothing at all.
    store.setInt("Str", bound + 1);
    GameData::getInstance()->init();
    tapNode(shop->getButtons()[kStr].get());
    EXPECT_TRUE(payments().empty());
    EXPECT_FALSE(shop->getSpinnerLayer());
    // All three is refused when any one has no room, here fighting at the maximum.
    store.setInt("Str", 1);
    // Fighting is at the maximum after this reload because the purchase above saved it to the
    // store. Strength and physical are at 1 and would have room.
    GameData::getInstance()->init();
    tapNode(shop->getButtons()[kAll].get());
    EXPECT_TRUE(payments().empty());
}

TEST_F(ShopTest, ACancelledPurchaseTakesTheSpinnerAwayAndChangesNothing) {
    open({5, 6, 7});
    tapNode(shop->getButtons()[kPhy].get());
    ASSERT_EQ(payments(), std::vector<int64_t>{1});
    // While the spinner is up every touch is held back.
    tapNode(shop->getButtons()[kStr].get());
    EXPECT_TRUE(payments().empty());
    report(HostReport::payCancelCallback);
    EXPECT_FALSE(shop->getSpinnerLayer());
    EXPECT_EQ(levels(), (Levels{5, 6, 7}));
    tapNode(shop->getButtons()[kStr].get());
    EXPECT_EQ(payments(), std::vector<int64_t>{0}) << "the buttons answer again";
}

TEST_F(ShopTest, AllThreeRiseOnceWithThreePicturesAndSoundsEvenWhenSuccessIsReportedTwice) {
    open({10, 20, 30});
    tapNode(shop->getButtons()[kAll].get());
    ASSERT_EQ(payments(), std::vector<int64_t>{3});
    report(HostReport::payCallback);
    // report() has already run one frame, which shows the first picture; the other two follow at
    // three-frame steps.
    EXPECT_EQ(levelUpPictures(), 1);
    frames(3);
    EXPECT_EQ(levelUpPictures(), 2);
    frames(3);
    EXPECT_EQ(levelUpPictures(), 3) << "strength, physical, fighting, 0.05 s apart";
    EXPECT_EQ(takeEffects().size(), 3u);
    // A repeated success, the end of the flow and a late success. Each stat rises by 50 once, 10
    // to 60 for strength; a second grant would take it beyond 60.
    report(HostReport::payCallback);
    report(HostReport::payCancelCallback);
    report(HostReport::payCallback);
    EXPECT_EQ(levels(), (Levels{60, 70, 80}));
}

TEST_F(ShopTest, ASuccessAfterTheFlowEndedOrTheShopHasGoneStillGrantsOnceWithoutPictures) {
    open({1, 1, 1});
    tapNode(shop->getButtons()[kStr].get());
    // Here the end of the flow arrives before the success. The purchase must stay open for it, and
    // 1 becomes 51.
    report(HostReport::payCancelCallback);
    report(HostReport::payCallback);
    EXPECT_EQ(levels(), (Levels{51, 1, 1}));

    tapNode(shop->getButtons()[kPhy].get());
    // The shop goes while its purchase is still unanswered. The two frames let the empty scene
    // take over before any report comes.
    director->replaceScene(eng::Scene::create());
    frames(2);
    // Drops the sounds of the tap, so that the empty list expected below speaks only of the
    // reports.
    takeEffects();
    report(HostReport::payCallback);
    report(HostReport::payCallback);
    report(HostReport::payCancelCallback);
    EXPECT_EQ(levels(), (Levels{51, 51, 1}));
    EXPECT_TRUE(takeEffects().empty());

    // A new shop clears the callbacks of the old one.
    open({51, 51, 1});
    // Nothing was tapped in this new shop, so a success has no purchase to grant.
    report(HostReport::payCallback);
    EXPECT_EQ(levels(), (Levels{51, 51, 1}));
}

TEST_F(ShopTest, ALevelChangedWhileTheHostPaysIsNeverRaisedAboveTheMaximum) {
    open({1, 1, 1});
    tapNode(shop->getButtons()[kStr].get());
    // The tap passed the bound at level 1, but the level is changed before the payment is
    // reported. Adding 50 to max() - 10 would end 40 above the maximum, so the grant itself has to
    // stop there.
    GameData::getInstance()->setStrLv(max() - 10);
    report(HostReport::payCallback);
    EXPECT_EQ(levels().str, max());
}

TEST_F(ShopTest, TheHeadingLeadsHomeAndThePicturesAreNamedByStat) {
    open({1, 1, 1});
    EXPECT_EQ(ChargesScene::getLevelUpFileName(TEPO_PARAM_STRENGTH), "lvlup_strength.png");
    EXPECT_EQ(ChargesScene::getLevelUpFileName(TEPO_PARAM_PHYSICAL), "lvlup_physical.png");
    // 7 stands for no stat with a picture of its own and gets the plain name.
    EXPECT_EQ(ChargesScene::getLevelUpFileName(7), "lvlup.png");
    // The loop has no break, so the last TapSprite among the shop's direct children is taken.
    // Another one added after the heading would be tapped in its place.
    eng::Node* heading = nullptr;
    for (const auto& child : shop->getChildren())
        if (auto* button = dynamic_cast<TapSprite*>(child.get())) heading = button;
    tapNode(heading);
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 1);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
}

TEST_F(ShopTest, OnATallScreenTheFramesKeepTheirPlacesBetweenTheHeadingAndTheTabs) {
    // Each frame's height over the tabs and under the heading, on the design
    // screen and on a taller one.
    auto layout = [this](eng::Size size) {
        // Must be set before open(), since the launch hands this size to the director.
        screen = size;
        open({1, 1, 1});
        seconds(1);  // the heading has slid in
        std::vector<float> frames;
        float heading = 0, tabs = 0;
        for (const eng::SeenPicture& p : eng::inspectScene(director->getRunningScene()).pictures) {
            // The frames are gathered in the order the inspector lists them, and the two layouts
            // are later compared place by place.
            if (p.name.rfind("charge_frame_", 0) == 0) frames.push_back(p.centre.y);
            if (p.name.rfind("heading_btn_shop", 0) == 0) heading = p.centre.y;
            if (p.name == "ui_btn_home.png") tabs = p.centre.y;
        }
        std::vector<std::pair<float, float>> places;
        for (float y : frames) places.emplace_back(y - tabs, heading - y);
        return places;
    };
    const auto design = layout({640, 1136});
    const auto tall = layout({1080, 2400});
    ASSERT_EQ(design.size(), 4u);
    ASSERT_EQ(tall.size(), 4u);
    // Keeping both distances also means that heading and tabs are equally far apart on both
    // screens. The counts checked above make the shared index valid for both lists.
    for (size_t i = 0; i < design.size(); ++i) {
        EXPECT_NEAR(tall[i].first, design[i].first, 1) << "frame " << i << " over the tabs";
        EXPECT_NEAR(tall[i].second, design[i].second, 1) << "frame " << i << " under the heading";
    }
}
