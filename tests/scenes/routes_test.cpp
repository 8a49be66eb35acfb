// The whole game's ways between screens, walked by touches: the first launch
// from the terms agreement to the first challenge, every way from home to a
// menu and back with the music each arrival must leave or restart, the sound
// switch across a restart, and the endings after a result and as replays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "SceneTest.h"
#include "app/sound/BgmPlayer.h"
#include "challenge/scene/ChallengeScene.h"
#include "challenge/scene/ChallengeWindows.h"
#include "challenge/scene/HeaderGame.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "scenes/collection/CollectScene.h"
#include "scenes/collection/CollectionList.h"
#include "scenes/menu/ChargesScene.h"
#include "scenes/menu/ConfigScene.h"
#include "scenes/stage/DetailScene.h"
#include "scenes/stage/SelectScene.h"
#include "scenes/story/AgreementPopup.h"
#include "scenes/story/EndingScroll.h"
#include "scenes/story/OpeningScene.h"
#include "ui/HeaderCommon.h"
#include "ui/MaskDisplay.h"
#include "ui/TapMoveSprite.h"
#include "ui/TapSprite.h"

namespace fs = std::filesystem;

namespace {
// Where the tab bar's four tabs can be touched.
const eng::Vec2 kHomeTab{74, 40}, kSelectTab{238, 40}, kCollectTab{402, 40}, kConfigTab{566, 40};
// Nowhere near a button of the result.
const eng::Vec2 kBlank{320, 950};
// A tune no screen of the menus plays: still playing after an arrival, it
// shows that the arrival left the music alone.
constexpr const char* kMarker = "result.mp3";

// These are positions in ConfigScene::getButtons(), so their order has to match the order of that
// list: kSoundOn is index 0 and kTrueEnding is index 7. The two sound entries name the state being
// shown, not the action: kSoundOff is visible while the sound is off, and tapping it turns the
// sound on.
enum ConfigButton { kSoundOn, kSoundOff, kLanguage, kSite, kStore, kOpening, kEnding, kTrueEnding };

// Searches depth first, testing the node itself before its children, so with several matches the
// first in child order wins. A null node gives nullptr, which lets callers pass a scene or mask
// that may be missing. The pointer returned is only borrowed from the tree and ends with its
// scene.
template <class T>
T* findIn(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (const auto& child : node->getChildren())
        if (T* found = findIn<T>(child.get())) return found;
    return nullptr;
}

// Each test gets its own writable directory and a fixed clock. The tests share one pattern: drop
// the recorded routes or effects, touch something, then compare what was recorded and wait for the
// scene with arrive().
class RoutesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "tepo-routes-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own mutable buffer, and
        // afterwards pattern holds the name of the directory that was really created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writable = pattern + "/";
        eng::FileUtils::instance().setWritablePath(writable);
        // A fixed afternoon, so that the time of day is the same in every run.
        eng::Clock::setSource([] { return eng::Clock::fromLocal({2026, 6, 15, 13, 0, 0}); });
    }
    // The base class tears down first, while the directory and the fixed clock are still in place.
    // The clock source and writable path are process-wide, so they are put back before the next
    // test.
    void TearDown() override {
        SceneTest::TearDown();
        eng::Clock::setSource({});
        eng::FileUtils::instance().setWritablePath("");
        // With an error_code, remove_all reports a failure through ec instead of throwing, so a
        // failed cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(writable, ec);
    }

    // Writes the progress flags straight into the store, and the tests call it before launch().
    // With them set, the game starts at the title instead of the opening, and no guide mask blocks
    // the taps. The two ending flags stay unset because the ending tests depend on those stories
    // being unseen.
    void everyGuideSeen() {
        for (int p = PROGRESS_OPENING; p <= PROGRESS_COLLECT_DETAIL; ++p)
            if (p != PROGRESS_ENDING && p != PROGRESS_TRUE_END)
                store.setBool(GameData::progressKey(static_cast<PROGRESS_ENUM>(p)), true);
    }

    // Frames until the scene runs with no transition in the way (at most
    // `limit` seconds), then one frame of its own.
    bool arrive(const std::string& scene, float limit = 6) {
        // Both conditions are needed: during a transition the name alone does not show that the
        // new scene can take touches. Time is counted at 60 frames a second, so the default limit
        // of 6 allows 360 frames. If the scene is already running with no transition, the loop is
        // skipped and just the one extra frame runs.
        const auto there = [&] { return running() == scene && !director->isInTransition(); };
        for (int i = 0; i < static_cast<int>(limit * 60) && !there(); ++i) frames(1);
        if (!there()) return false;
        frames(1);
        return true;
    }
    eng::Node* root() const { return director->getRunningScene(); }
    template <class T>
    T* find() const {
        return findIn<T>(root());
    }
    // The finger held down on a story until it leaves; the routes it took.
    std::vector<RouteRequest> scrollToTheEnd() {
        // The touch stays down across all the frames and is lifted after the loop. The loop ends
        // at the first frame that yields a route, so routes left from earlier must be taken
        // beforehand, or the first pass would return those. After 4000 frames, about 67 seconds,
        // it gives up and returns an empty list.
        touch(eng::TouchPhase::began, {320, 300});
        std::vector<RouteRequest> taken;
        for (int i = 0; i < 4000 && taken.empty(); ++i) {
            frames(1);
            taken = takeRoutes();
        }
        touch(eng::TouchPhase::ended, {320, 300});
        return taken;
    }
    // The run's outcome as the challenge hands it over, then its result.
    void resultOf(int stage, bool cleared) {
        // These fields stand in for a finished run, so they are filled before the route opens. A
        // cleared run gets its stage index as the number of drops, and a failed one gets 0.
        PlayData* play = PlayData::getInstance();
        play->setrecentClearFlg(cleared);
        play->setiNowStageNum(stage);
        play->setRareChara(-1);
        play->setDropsOfTrees(cleared ? stage : 0);
        PlayData::getInstance()->setPrevScene(SCENE_CHALLENGE);
        openRoute({Route::result, stage, eng::Transition::fade(2)});
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test carries on with its next line.
        ASSERT_TRUE(arrive("ResultScene"));
        // Drops the route that opened the result, so that a caller's next takeRoutes() holds only
        // what its own tap caused.
        takeRoutes();
    }

    // Ends with a slash, and stays empty until SetUp has created the directory.
    std::string writable;
};
}  // namespace

TEST_F(RoutesTest, AFreshGameGoesFromTheAgreementThroughTheGuidesToTheFirstChallenge) {
    launch();
    frames(1);
    ASSERT_EQ(running(), "OpeningScene");
    auto* opening = layer<OpeningScene>();
    AgreementPopup* popup = find<AgreementPopup>();
    ASSERT_TRUE(popup);
    seconds(1.1f);
    tapNode(popup->getBtnAgree());
    seconds(1.1f);
    ASSERT_TRUE(opening->getSkipButton()->isVisible());
    EXPECT_EQ(music(), "opening.mp3");
    tapNode(opening->getSkipButton());
    ASSERT_TRUE(arrive("TitleScene"));
    EXPECT_EQ(music(), "opening.mp3") << "the title keeps the opening's tune";

    tap({320, 500});
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");
    // The first guide spotlights the stage-select tab; every other way out is shut.
    ASSERT_TRUE(find<MaskDisplayBySprite>());
    // Emptied once here and not inside the loop, so the emptiness check below covers the two tabs
    // and the shop button together.
    takeRoutes();
    for (const eng::Vec2 at : {kConfigTab, kCollectTab}) {
        tap(at);
        frames(2);
        EXPECT_EQ(running(), "HomeScene");
    }
    tapNode(find<HeaderCommon>()->getShopItem());
    frames(2);
    EXPECT_TRUE(takeRoutes().empty()) << "the header lies under the mask too";

    // Drops whatever the blocked taps sounded, so the exact comparison after the arrival shows
    // that the open tab sounded once.
    takeEffects();
    tap(kSelectTab);
    ASSERT_TRUE(arrive("SelectScene"));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(music(), "menu.mp3");
    auto* select = layer<SelectScene>();
    auto* mask = findIn<MaskDisplayBySprite>(select);
    ASSERT_TRUE(mask) << "the select's guide lets only stage 1 be tapped";
    takeRoutes();
    // The card is looked up below the mask, not in the roll view, because the one card that may be
    // tapped hangs under the mask while the guide is up.
    tapNode(findIn<TapMoveSprite>(mask));
    ASSERT_TRUE(arrive("DetailScene"));
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::detail);
    // Stage numbers in routes count from zero, so the first stage is argument 0. The challenge
    // route and its play counter below use the same index.
    EXPECT_EQ(routes[0].argument, 0);
    ASSERT_TRUE(find<MaskDisplayBySprite>()) << "the detail's guide points at the challenge button";
    // The guide counts as seen on arrival, before the challenge button has been touched.
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_DETAIL));

    tapNode(layer<DetailScene>()->getChallengeButton());
    routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::challenge);
    EXPECT_EQ(routes[0].argument, 0);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 2);
    ASSERT_TRUE(arrive("ChallengeScene"));
    EXPECT_EQ(music(), "stage01-04.mp3");
    EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_CHALLENGE);
    EXPECT_EQ(GameData::getInstance()->getChallangeTimes(0), 1);
}

TEST_F(RoutesTest, EveryWayBetweenHomeAndTheMenusLeavesOrRestartsTheMenuMusic) {
    everyGuideSeen();
    launch();
    frames(1);
    tap({320, 500});
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3") << "after the title";

    // The shop's heading is its one button straight on the layer.
    const auto shopHeading = [this]() -> eng::Node* {
        // Looks only at the layer's direct children. findIn would also descend into nested parts
        // and could return some other button.
        for (const auto& child : layer<ChargesScene>()->getChildren())
            if (auto* button = dynamic_cast<TapSprite*>(child.get())) return button;
        return nullptr;
    };
    const auto tapHeaderShop = [this] { tapNode(find<HeaderCommon>()->getShopItem()); };
    const auto tapHeading = [this] { tapNode(find<CollectionList>()->getHeading()); };
    // The roll view gives the index of the selected card, and getContent turns that into the node.
    // Like the other lambdas here, it looks everything up on each call, because every arrival
    // brings a new scene and a kept pointer would belong to the old one.
    const auto tapCentredCard = [this] {
        auto* roll = layer<SelectScene>()->getRollView();
        tapNode(roll->getContent(roll->getSelectedNode()));
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* scene;  // "" for a tap that opens nothing
        const char* music;  // kMarker: the music was left alone
    };
    // The rows form one walk: each starts on the screen where the row before it ended, so a row
    // cannot be moved, added or removed without keeping that chain. "detail back to select", for
    // instance, works only because the row above it opened the detail. The last row must end in
    // the challenge, where the code after the loop continues.
    const Step steps[] = {
        {"home tab on home", [&] { tap(kHomeTab); }, "", kMarker},
        {"home to select", [&] { tap(kSelectTab); }, "SelectScene", kMarker},
        {"select tab on select", [&] { tap(kSelectTab); }, "", kMarker},
        {"select to home", [&] { tap(kHomeTab); }, "HomeScene", kMarker},
        {"home to the hub", [&] { tap(kCollectTab); }, "CollectScene", kMarker},
        {"hub tab on the hub", [&] { tap(kCollectTab); }, "", kMarker},
        {"hub to the items", [&] { tapNode(layer<CollectScene>()->getItemButton()); }, "ItemScene", kMarker},
        {"items back to the hub", tapHeading, "CollectScene", kMarker},
        {"hub to the droplets", [&] { tapNode(layer<CollectScene>()->getDropButton()); }, "DropScene", kMarker},
        {"droplets to the hub by its tab", [&] { tap(kCollectTab); }, "CollectScene", kMarker},
        {"hub to the rare characters", [&] { tapNode(layer<CollectScene>()->getRareButton()); }, "RareCharaScene",
         kMarker},
        {"rare characters back to the hub", tapHeading, "CollectScene", kMarker},
        {"hub to home", [&] { tap(kHomeTab); }, "HomeScene", kMarker},
        {"home to settings", [&] { tap(kConfigTab); }, "ConfigScene", kMarker},
        {"settings tab on settings", [&] { tap(kConfigTab); }, "", kMarker},
        {"settings to home", [&] { tap(kHomeTab); }, "HomeScene", kMarker},
        {"home to the shop", tapHeaderShop, "ChargesScene", kMarker},
        {"shop heading to home", [&] { tapNode(shopHeading()); }, "HomeScene", kMarker},
        {"home to select again", [&] { tap(kSelectTab); }, "SelectScene", kMarker},
        {"select to detail", tapCentredCard, "DetailScene", kMarker},
        {"detail back to select", [&] { tapNode(layer<DetailScene>()->getReturnButton()); }, "SelectScene", kMarker},
        {"select to detail again", tapCentredCard, "DetailScene", kMarker},
        {"detail to the shop", tapHeaderShop, "ChargesScene", kMarker},
        {"shop to home by its tab", [&] { tap(kHomeTab); }, "HomeScene", kMarker},
        {"home to settings again", [&] { tap(kConfigTab); }, "ConfigScene", kMarker},
        {"settings to select", [&] { tap(kSelectTab); }, "SelectScene", kMarker},
        {"select to the hub", [&] { tap(kCollectTab); }, "CollectScene", kMarker},
        {"hub to settings", [&] { tap(kConfigTab); }, "ConfigScene", kMarker},
        {"settings to the shop", tapHeaderShop, "ChargesScene", kMarker},
        {"shop to select by its tab", [&] { tap(kSelectTab); }, "SelectScene", kMarker},
        {"select to detail once more", tapCentredCard, "DetailScene", kMarker},
        {"detail to the challenge", [&] { tapNode(layer<DetailScene>()->getChallengeButton()); }, "ChallengeScene",
         "stage01-04.mp3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The marker is started before every step. Without it, menu music that was restarted and
        // menu music that was left alone would both read "menu.mp3".
        BgmPlayer::getInstance()->playBgm(kMarker, true);
        const std::string before = running();
        takeRoutes();
        step.act();
        // The first character of "" is the terminator, so such a row takes the else branch, which
        // expects no route and the same scene. A missed arrival ends the whole test, since the
        // later rows would start from the wrong screen.
        if (*step.scene) {
            ASSERT_TRUE(arrive(step.scene)) << "running " << running();
        } else {
            frames(2);
            EXPECT_TRUE(takeRoutes().empty());
            EXPECT_EQ(running(), before);
        }
        // Waits another half second after the arrival, so that music started a little late would
        // be noticed too.
        seconds(0.5f);
        EXPECT_EQ(music(), step.music);
    }

    // The pause window's way home: the challenge's music gives way to the menu's.
    auto* challenge = layer<ChallengeScene>();
    tapNode(challenge->getHeaderMenu()->getPauseItem());
    frames(2);
    auto* pause = find<PausePopup>();
    ASSERT_TRUE(pause);
    tapNode(pause->getReturnButton());
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");
    EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_HOME);

    // And from a result.
    resultOf(0, false);
    // This is the same file as the marker, but menu.mp3 was playing just before, so here it shows
    // that the result started its own tune.
    EXPECT_EQ(music(), "result.mp3");
    tap(kBlank);
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");
}

TEST_F(RoutesTest, WithTheSoundOffEveryScreenStaysSilentUntilTheSettingsTurnItOnForGood) {
    everyGuideSeen();
    // The switch is stored before launch(), so the game starts with the sound already off.
    store.setBool("bgmKey", false);
    launch();
    frames(1);
    takeEffects();
    // takeEffects() also empties the record, so each call answers for everything since the
    // previous one, including the tap that led to the screen.
    const auto silent = [this](const char* where) {
        EXPECT_EQ(music(), "") << where;
        EXPECT_TRUE(takeEffects().empty()) << where;
    };
    silent("title");
    tap({320, 500});
    ASSERT_TRUE(arrive("HomeScene"));
    silent("home");
    tap(kSelectTab);
    ASSERT_TRUE(arrive("SelectScene"));
    silent("select");
    auto* roll = layer<SelectScene>()->getRollView();
    tapNode(roll->getContent(roll->getSelectedNode()));
    ASSERT_TRUE(arrive("DetailScene"));
    silent("detail");
    tapNode(layer<DetailScene>()->getChallengeButton());
    ASSERT_TRUE(arrive("ChallengeScene"));
    // Lets the challenge run for three seconds, so that sounds from its start and early play would
    // be recorded.
    seconds(3);
    silent("challenge");
    tapNode(layer<ChallengeScene>()->getHeaderMenu()->getPauseItem());
    frames(2);
    tapNode(find<PausePopup>()->getReturnButton());
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "") << "home after the challenge";
    takeEffects();
    resultOf(0, false);
    silent("result");
    tap(kBlank);
    ASSERT_TRUE(arrive("HomeScene"));
    silent("home after the result");
    // The service's flag stays off too: the stage cards would sound by it.
    tap(kSelectTab);
    ASSERT_TRUE(arrive("SelectScene"));
    tapNode(layer<SelectScene>()->getRollView()->getContent(0));
    ASSERT_TRUE(arrive("DetailScene"));
    silent("a stage card after the result");
    tapNode(layer<DetailScene>()->getReturnButton());
    ASSERT_TRUE(arrive("SelectScene"));
    takeEffects();
    tap(kConfigTab);
    ASSERT_TRUE(arrive("ConfigScene"));
    silent("settings");

    auto* config = layer<ConfigScene>();
    ASSERT_TRUE(config->getButtons()[kSoundOff]->isVisible());
    tapNode(config->getButtons()[kSoundOff].get());
    // The music is expected straight after the tap, without another frame or a change of screen.
    EXPECT_EQ(music(), "menu.mp3");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    tap(kHomeTab);
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"}) << "the tab sounds now";

    // The next start of the game: the service is off again until a screen starts music.
    BgmPlayer::getInstance()->stopBgm();
    // The singletons outlive launch() within one process, so a restart is imitated by resetting
    // them by hand. Only the store carries the player's choice over, and the music expected below
    // shows that the choice was saved.
    BgmPlayer::getInstance()->setSoundOn(false);
    PlayData::getInstance()->setPrevScene(SCENE_NONE);
    launch();
    frames(1);
    EXPECT_EQ(music(), "opening.mp3");
    tap({320, 500});
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");
    tap(kConfigTab);
    ASSERT_TRUE(arrive("ConfigScene"));
    EXPECT_TRUE(layer<ConfigScene>()->getButtons()[kSoundOn]->isVisible());
}

TEST_F(RoutesTest, TheLastStagesResultPlaysTheEndingOnceAndTheSettingsReplayIt) {
    everyGuideSeen();
    const int last = StageData::getSize() - 1;
    // resultOf() fills only PlayData, so the stored clear count of the last stage is seeded here.
    // Stages count from zero, hence size minus one, and the key must keep its spelling.
    store.setInt("ChallangeClearTimes_" + std::to_string(last), 1);
    launch();
    frames(1);
    resultOf(last, true);
    tap(kBlank);
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::ending);
    ASSERT_TRUE(arrive("EndingScene"));
    EXPECT_EQ(music(), "ending.mp3");
    EXPECT_FALSE(layer<EndingScene>()->getSkipButton()) << "after a result the ending must be watched";
    // The flag is set as soon as the ending opens, not when it has been watched to the end.
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_ENDING));
    routes = scrollToTheEnd();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");

    // Seen once, the next result of the last stage goes home.
    resultOf(last, true);
    tap(kBlank);
    ASSERT_TRUE(arrive("HomeScene"));

    // The replay: watched to its end, it comes back to the settings and their music.
    tap(kConfigTab);
    ASSERT_TRUE(arrive("ConfigScene"));
    auto* config = layer<ConfigScene>();
    ASSERT_TRUE(config->getButtons()[kEnding]->isVisible());
    // Still hidden, because everyGuideSeen() left the true ending's flag unset and this test does
    // not play that story.
    EXPECT_FALSE(config->getButtons()[kTrueEnding]->isVisible());
    tapNode(config->getButtons()[kEnding].get());
    ASSERT_TRUE(arrive("EndingScene"));
    // The skip button exists only in the replay: getSkipButton() gives null when the ending
    // follows a result.
    EXPECT_TRUE(layer<EndingScene>()->getSkipButton());
    EXPECT_EQ(music(), "ending.mp3");
    // Removes the route that opened the replay, which scrollToTheEnd() would otherwise return
    // after its first frame.
    takeRoutes();
    routes = scrollToTheEnd();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::config);
    ASSERT_TRUE(arrive("ConfigScene"));
    EXPECT_EQ(music(), "menu.mp3");
    EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_CONFIG);

    // The opening's replay starts its own tune at once and its skip comes back here.
    BgmPlayer::getInstance()->playBgm(kMarker, true);
    tapNode(layer<ConfigScene>()->getButtons()[kOpening].get());
    ASSERT_TRUE(arrive("OpeningScene"));
    EXPECT_EQ(music(), "opening.mp3");
    tapNode(layer<OpeningScene>()->getSkipButton());
    ASSERT_TRUE(arrive("ConfigScene"));
    EXPECT_EQ(music(), "menu.mp3");
}

TEST_F(RoutesTest, TheCompleteCollectionsResultLeadsThroughTheMessageToTheTrueEndingAndHome) {
    everyGuideSeen();
    launch();
    // Unlike the guide flags, the collection is filled after launch().
    collectEverything();
    frames(1);
    // A failed run of the first stage, which leads home in the other tests. Here the full
    // collection alone turns the way to the message.
    resultOf(0, false);
    tap(kBlank);
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::message);
    ASSERT_TRUE(arrive("MessageScene"));
    EXPECT_EQ(music(), "result.mp3") << "the message plays nothing of its own";
    // The message moves on by itself without a touch. The limit is raised to 10 seconds, or 600
    // frames, to leave room for its showing and the transition.
    ASSERT_TRUE(arrive("TrueEndingScene", 10));
    EXPECT_EQ(music(), "ending.mp3");
    EXPECT_FALSE(layer<TrueEndingScene>()->getSkipButton());
    takeRoutes();
    routes = scrollToTheEnd();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
    ASSERT_TRUE(arrive("HomeScene"));
    EXPECT_EQ(music(), "menu.mp3");

    // Both stories are seen: the settings offer both replays, and results go home now.
    resultOf(0, false);
    tap(kBlank);
    ASSERT_TRUE(arrive("HomeScene"));
    tap(kConfigTab);
    ASSERT_TRUE(arrive("ConfigScene"));
    // The ordinary ending did not run in this test, yet its replay is offered as well: having seen
    // the true ending is enough for both buttons.
    EXPECT_TRUE(layer<ConfigScene>()->getButtons()[kEnding]->isVisible());
    EXPECT_TRUE(layer<ConfigScene>()->getButtons()[kTrueEnding]->isVisible());
}
