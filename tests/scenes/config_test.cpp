// The settings: the rows that show, the sound switch and its survival across
// a restart, the web pages, and the story replays that come back here.
#include <gtest/gtest.h>

#include <optional>

#include "SceneTest.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/SceneInspector.h"
#include "scenes/menu/ConfigScene.h"
#include "scenes/story/EndingScroll.h"
#include "scenes/story/MessageScene.h"
#include "ui/ViewPoint.h"

namespace {
// Indexes into ConfigScene::getButtons(), so the order here must match the order in which the
// scene holds its buttons. The list goes on past kCredit: with both endings seen 11 rows show
// while kLanguage stays hidden. kSoundOn and kSoundOff are two buttons for one switch, and the
// visible one tells the current state.
enum Button { kSoundOn, kSoundOff, kLanguage, kSite, kStore, kOpening, kEnding, kTrueEnding, kHelp, kCredit };

// The offsets from the centre of the shown rows, top to bottom.
std::vector<float> shownRows(const ConfigScene& config) {
    // Hidden buttons are skipped, so an index into the result is a place on the screen and not a
    // Button value. Taking off the centre makes the numbers independent of the screen size.
    std::vector<float> rows;
    for (size_t i = 0; i < config.getButtons().size(); ++i)
        if (config.getButtons()[i]->isVisible())
            rows.push_back(config.getButtons()[i]->getPositionY() - ViewPoint::center(0, 0).y);
    return rows;
}
}  // namespace

// Visibility is checked right after start(), so the saved progress has to be in the store before
// the scene is built. Each case therefore writes both flags and starts the settings afresh.
TEST_F(SceneTest, SettingsShowEachEndingReplayOnlyOnceSeenAndCloseUpTheRows) {
    store.setBool("ProgressOpning", true);
    struct Case {
        bool ending, trueEnd;
        size_t rows;
    };
    // No ending seen leaves 9 rows, the ending adds its replay for 10, and the true ending adds
    // one more for 11.
    for (const Case c : {Case{false, false, 9}, Case{true, false, 10}, Case{true, true, 11}}) {
        SCOPED_TRACE(c.rows);
        store.setBool(GameData::progressKey(PROGRESS_ENDING), c.ending);
        store.setBool(GameData::progressKey(PROGRESS_TRUE_END), c.trueEnd);
        start(Route::config);
        auto* config = layer<ConfigScene>();
        ASSERT_TRUE(config);
        const auto rows = shownRows(*config);
        ASSERT_EQ(rows.size(), c.rows);
        // Rows stand 65 apart from 330 downwards: row 0 at 330, row 4 at 70, row 10 at -320. A
        // button hidden without closing the gap would leave a step of 130 and fail here.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i], 330 - 65 * static_cast<float>(i));
        EXPECT_FALSE(config->getButtons()[kLanguage]->isVisible());
        // Without the ending rows, help is the fifth row shown, after sound, site, store and
        // opening: 330 - 4 * 65 = 70.
        if (!c.ending) {
            EXPECT_FLOAT_EQ(config->getButtons()[kHelp]->getPositionY() - ViewPoint::center(0, 0).y, 70)
                << "help comes right under the opening";
        }
    }
}

TEST_F(SceneTest, TheSoundSwitchSilencesTheMusicAndIsRememberedAcrossARestart) {
    store.setBool("ProgressOpning", true);
    launch();
    frames(1);  // the title starts its music and sets the service on
    // The previous scene decides whether the settings touch the music. Coming from home they keep
    // the title's track, which the check on opening.mp3 relies on.
    PlayData::getInstance()->setPrevScene(SCENE_HOME);
    openRoute({Route::config, 0, {}});
    frames(1);
    auto* config = layer<ConfigScene>();
    ASSERT_TRUE(config->getButtons()[kSoundOn]->isVisible());
    EXPECT_EQ(music(), "opening.mp3") << "after home the music is left alone";
    // Empties the record of effects, so that what is read after the next tap comes from that tap
    // alone.
    takeEffects();

    tapNode(config->getButtons()[kSoundOn].get());
    // The default passed is the opposite of the value expected, so a key that was not written at
    // all fails the check. The later read of the same key, with false as its default, works the
    // same way.
    EXPECT_FALSE(store.getBool("bgmKey", true));
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().musicVolume(), 0);
    EXPECT_EQ(music(), "opening.mp3") << "silent, not stopped";
    EXPECT_TRUE(config->getButtons()[kSoundOff]->isVisible());
    EXPECT_TRUE(takeEffects().empty());
    // With the service off the page buttons make no sound.
    tapNode(config->getButtons()[kStore].get());
    EXPECT_TRUE(takeEffects().empty());
    // The store row leaves through a host call, not through the web view, and it still works with
    // the sound off.
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"ToTheStore"});

    // A new run starts with the service off and reads the saved choice.
    BgmPlayer::getInstance()->stopBgm();
    // The player is shared by the whole process and outlives launch(). Its track and switch are
    // put back by hand, otherwise the second launch would inherit them and prove nothing about the
    // saved choice.
    BgmPlayer::getInstance()->setSoundOn(false);
    launch();
    frames(1);
    EXPECT_EQ(music(), "") << "the title keeps quiet";
    openRoute({Route::config, 0, {}});
    frames(1);
    // The second launch built a new scene, so the pointer from the first run must be fetched again
    // before it is used.
    config = layer<ConfigScene>();
    EXPECT_FALSE(config->getButtons()[kSoundOn]->isVisible());
    ASSERT_TRUE(config->getButtons()[kSoundOff]->isVisible());

    tapNode(config->getButtons()[kSoundOff].get());
    EXPECT_TRUE(store.getBool("bgmKey", false));
    // Nothing was playing after the silent title, so switching on has to start a track and not
    // just raise the volume.
    EXPECT_EQ(music(), "menu.mp3");
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().musicVolume(), 1);
    // Switching on is heard while switching off was not: the tap's effect follows the state after
    // the change, not the one before it.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    EXPECT_TRUE(config->getButtons()[kSoundOn]->isVisible());
}

TEST_F(SceneTest, APageOpensInTheWebViewOneAtATime) {
    store.setBool("ProgressOpning", true);
    start(Route::config);
    auto* config = layer<ConfigScene>();
    tapNode(config->getButtons()[kHelp].get());
    ASSERT_TRUE(config->getWebViewFlg());
    EXPECT_EQ(config->getWebView()->getURL(), siteAddress() + "/help/");
    // The list of opened addresses holds one entry, so a single tap loads the page once.
    EXPECT_EQ(takeUrls().size(), 1u);
    seconds(0.3f);
    EXPECT_EQ(config->getWebView()->getPosition(), ViewPoint::center(0, -110));

    // Kept to compare identity: a second openWebView() must leave this very view in place and not
    // put a new one in its stead.
    eng::WebView* first = config->getWebView();
    config->openWebView(siteAddress() + "/credit/");
    EXPECT_EQ(config->getWebView(), first) << "a page is open already";

    // The page takes the touches on it, as a page does on the phone: the rows
    // and the tab bar under it are out of reach until it closes.
    takeRoutes();
    takeEffects();
    const float middle = ViewPoint::center(0, 0).y;
    // The three heights are the opening replay (330 - 3 * 65 = 135), the sound switch (330) and
    // the tab bar near the bottom edge. Each would leave a trace if the touch got through: a
    // route, a swapped switch or an effect.
    for (const float y : {middle + 135, middle + 330, 40.0f}) tap({320, y});
    EXPECT_TRUE(takeRoutes().empty()) << "no replay and no tab through the page";
    EXPECT_TRUE(config->getButtons()[kSoundOn]->isVisible()) << "the sound switch under the page is untouched";
    EXPECT_TRUE(takeEffects().empty());
    tapNode(config->getReturnButton());
    EXPECT_FALSE(config->getWebViewFlg());
    // Closing takes the view out of the scene and does not merely hide it.
    EXPECT_EQ(first->getParent(), nullptr);
    // With the first page closed, the address refused above now opens, so the one-page rule is
    // lifted by the return button.
    tapNode(config->getButtons()[kCredit].get());
    EXPECT_EQ(config->getWebView()->getURL(), siteAddress() + "/credit/");
}

// On every screen shape the page lies where it lies on the design screen,
// under the header, the heading and the return button, and the return button,
// tapped anywhere on it, closes it.
TEST_F(SceneTest, OnEveryScreenShapeThePageLeavesTheHeaderHeadingAndReturnButtonFree) {
    // From each one's lower edge to the page's top; nothing when it is not on the screen.
    struct Layout {
        // Optional values keep a picture that was not found apart from a gap of 0, which is a
        // valid measurement. whole() must hold before any of the three is dereferenced.
        std::optional<float> underHeading, underReturn, underHeader;
        bool whole() const { return underHeading && underReturn && underHeader; }
    };
    // The screen size is set before start(), because the scene is laid out when it is built. Both
    // waits let the slides finish, since positions measured halfway would depend on the time and
    // not on the layout.
    auto open = [this](eng::Size size) {
        screen = size;
        store.setBool("ProgressOpning", true);
        start(Route::config);
        seconds(1);  // the heading has slid in
        auto* config = layer<ConfigScene>();
        tapNode(config->getButtons()[kHelp].get());
        seconds(0.3f);  // the page has slid up
        return config;
    };
    auto measure = [this](const ConfigScene& config) {
        const eng::WebView& page = *config.getWebView();
        const eng::Vec2 low = page.convertToWorldSpace({0, 0});
        // Both corners are converted to world space, so that the page's rectangle can be compared
        // with the pictures' centres and edges whatever the position or scale of its parents.
        const eng::Vec2 high = page.convertToWorldSpace({page.getContentSize().width, page.getContentSize().height});
        const eng::Rect covered(low.x, low.y, high.x - low.x, high.y - low.y);
        Layout layout;
        for (const eng::SeenPicture& p : eng::inspectScene(director->getRunningScene()).pictures) {
            const float bottom = p.centre.y - p.size.height / 2;
            // Pictures named ui_ count as header only in the upper half of the screen; those in
            // the lower half are left out.
            const bool header = p.name.rfind("ui_", 0) == 0 && p.centre.y > ViewPoint::center(0, 0).y;
            // Positive when the picture ends above the page and negative when they overlap. A
            // picture centred at 1000 and 80 high ends at 960; over a page whose top is at 900 the
            // gap is 60.
            const float gap = bottom - covered.maxY();
            if (p.name == "heading_config.png") layout.underHeading = gap;
            if (p.name == "btn_return_up.png") layout.underReturn = gap;
            // The header consists of several pictures, and the one closest to the page counts.
            // Gaps of 40, 25 and 60 give 25; value_or(gap) lets the first picture set the start
            // value.
            if (header) layout.underHeader = std::min(layout.underHeader.value_or(gap), gap);
            if (p.name == "heading_config.png" || p.name == "btn_return_up.png" || header) {
                EXPECT_FALSE(covered.containsPoint(p.centre)) << p.name << " lies under the page";
            }
        }
        return layout;
    };
    auto* config = open({640, 1136});
    ASSERT_TRUE(config->getWebViewFlg());
    const Layout design = measure(*config);
    ASSERT_TRUE(design.whole()) << "the heading, the return button and the header are all on the screen";
    // The header must clear the page completely. For the heading and the return button the test
    // asks that their centres stay uncovered and that their gaps match the design screen.
    EXPECT_GT(*design.underHeader, 0);
    // The design size comes first again, which shows that a second start measures the same before
    // other shapes are compared with it.
    for (const eng::Size size : {eng::Size{640, 1136}, eng::Size{768, 1024}, eng::Size{1080, 2400},
                                 eng::Size{720, 1600}, eng::Size{1536, 2048}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        config = open(size);
        ASSERT_TRUE(config->getWebViewFlg());
        const Layout here = measure(*config);
        ASSERT_TRUE(here.whole());
        EXPECT_NEAR(*here.underHeading, *design.underHeading, 1);
        EXPECT_NEAR(*here.underReturn, *design.underReturn, 1);
        EXPECT_NEAR(*here.underHeader, *design.underHeader, 1);
        // Its lowest points, where it meets the page, close it as well as its middle.
        const TapSprite* back = config->getReturnButton();
        // A point in the middle of the button's width and one unit above its lower edge, in its
        // own coordinates, turned into the screen position that tap() takes.
        const eng::Vec2 lowest = back->convertToWorldSpace({back->getContentSize().width / 2, 1});
        tap(lowest);
        EXPECT_FALSE(config->getWebViewFlg()) << "the return button closes the page";
        tapNode(config->getButtons()[kCredit].get());
        ASSERT_TRUE(config->getWebViewFlg());
        tapNode(config->getReturnButton());
        EXPECT_FALSE(config->getWebViewFlg());
    }
}

TEST_F(SceneTest, EachStoryReplayedFromTheSettingsComesBackThereAndRestartsTheMenuMusic) {
    store.setBool("ProgressOpning", true);
    store.setBool(GameData::progressKey(PROGRESS_ENDING), true);
    store.setBool(GameData::progressKey(PROGRESS_TRUE_END), true);

    // The ending: skipped.
    start(Route::config);
    tapNode(layer<ConfigScene>()->getButtons()[kEnding].get());
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::ending);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 5);
    // The wait is a little longer than the 5 s transition, so that the ending is the running scene
    // when it is looked up. The other waits of 5.1 and 2.1 s follow their transitions likewise.
    seconds(5.1f);
    auto* ending = layer<EndingScene>();
    ASSERT_TRUE(ending);
    EXPECT_EQ(music(), "ending.mp3");
    ASSERT_TRUE(ending->getSkipButton()) << "a replay offers the skip button";
    tapNode(ending->getSkipButton());
    routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::config);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 2);
    seconds(2.1f);
    ASSERT_EQ(running(), "ConfigScene");
    EXPECT_EQ(music(), "menu.mp3");

    // The true ending through the completion message, scrolled to its end.
    tapNode(layer<ConfigScene>()->getButtons()[kTrueEnding].get());
    routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::message);
    seconds(5.1f);
    ASSERT_EQ(running(), "MessageScene");
    seconds(3.1f);  // one second untouchable, two of waiting
    routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::trueEnding);
    seconds(5.1f);
    auto* trueEnding = layer<TrueEndingScene>();
    ASSERT_TRUE(trueEnding);
    EXPECT_TRUE(trueEnding->getSkipButton()) << "the message recorded nothing, so this is still a replay";
    touch(eng::TouchPhase::began, {320, 300});
    // The list still holds the route to the true ending. Left in place, it would end the loop
    // below before its first frame.
    routes.clear();
    // The frame limit turns a scroll that does not end into a failed size check instead of a
    // hanging test.
    for (int i = 0; i < 3000 && routes.empty(); ++i) {
        frames(1);
        routes = takeRoutes();
    }
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::config);
    touch(eng::TouchPhase::ended, {320, 300});
    seconds(2.1f);
    EXPECT_EQ(running(), "ConfigScene");
    EXPECT_EQ(music(), "menu.mp3");

    // The opening replay returns here too.
    tapNode(layer<ConfigScene>()->getButtons()[kOpening].get());
    seconds(2.1f);
    ASSERT_EQ(running(), "OpeningScene");
    // The tap on the opening row left its own route in the record. It is dropped here, so that the
    // one counted next comes from the skip button.
    takeRoutes();
    tapNode(layer<StoryScroll>()->getSkipButton());
    routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::config);
}

TEST_F(SceneTest, EndingsAfterAResultMarkTheirStoryAndEndAtHomeWithoutSkip) {
    store.setBool("ProgressOpning", true);
    launch();
    frames(1);
    // A previous scene of SCENE_RESULT makes this the story's real showing and not a replay: no
    // skip button, progress recorded, and home as the way on.
    PlayData::getInstance()->setPrevScene(SCENE_RESULT);
    openRoute({Route::trueEnding, 0, {}});
    frames(1);
    takeRoutes();
    auto* story = layer<TrueEndingScene>();
    ASSERT_TRUE(story);
    EXPECT_FALSE(story->getSkipButton());
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_TRUE_END));
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_ENDING)) << "the true ending counts the ending seen";
    std::vector<RouteRequest> routes;
    for (int i = 0; i < 6000 && routes.empty(); ++i) {
        frames(1);
        routes = takeRoutes();
    }
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::home);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 2);
    // Home is built with the route, so it has read and replaced the recorded
    // story: it restarted the menu music, as it does after the true ending.
    EXPECT_EQ(running(), "HomeScene");
    EXPECT_EQ(music(), "menu.mp3");
    // More frames give a second request time to show up after the first one has been taken.
    frames(200);
    EXPECT_TRUE(takeRoutes().empty()) << "one transition only";
}

TEST_F(SceneTest, ATapOnTheMessageCutsItsWaitButNotItsFirstSecond) {
    store.setBool("ProgressOpning", true);
    start(Route::message);
    auto* message = layer<MessageScene>();
    ASSERT_TRUE(message);
    seconds(0.5f);
    tap({320, 568});
    EXPECT_TRUE(takeRoutes().empty());
    // The first tap falls at 0.5 s, inside the untouchable second; the next at 0.5 + 0.6 = 1.1 s,
    // just after it.
    seconds(0.6f);
    tap({320, 568});
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::trueEnding);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 5);
    // This reaches about 3.6 s, past the 3 s at which the message would have moved on by itself,
    // yet stays within the 5 s transition.
    seconds(2.5f);
    EXPECT_TRUE(takeRoutes().empty()) << "the wait's own advance was cancelled";
}
