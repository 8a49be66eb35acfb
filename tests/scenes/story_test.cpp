// The first run from the terms agreement through the opening story to the
// title and home, the title of later launches, and the story scrolls.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "scenes/story/AgreementPopup.h"
#include "scenes/story/OpeningScene.h"

namespace {
AgreementPopup* agreementOf(OpeningScene& opening) {
    for (const auto& child : opening.getChildren())
        if (auto* popup = dynamic_cast<AgreementPopup*>(child.get())) return popup;
    return nullptr;
}
}  // namespace

TEST_F(SceneTest, FirstLaunchAgreesScrollsTheOpeningAndGoesThroughTheTitleHome) {
    launch();
    frames(1);
    ASSERT_EQ(running(), "OpeningScene");
    auto* opening = layer<OpeningScene>();
    AgreementPopup* popup = agreementOf(*opening);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(opening->getSkipButton()->isVisible());
    EXPECT_EQ(music(), "");

    // The buttons wait for the window to open.
    tapNode(popup->getBtnAgree());
    EXPECT_TRUE(agreementOf(*opening));
    seconds(1);

    // A touch outside the buttons reaches nothing below the window.
    touch(eng::TouchPhase::began, {40, 40});
    EXPECT_EQ(opening->getScrollSpeed(), StoryScroll::kRestSpeed);
    touch(eng::TouchPhase::ended, {40, 40});

    // The terms open outside the game once, then the button rests 3 s.
    tapNode(popup->getBtnTerms());
    tapNode(popup->getBtnTerms());
    ASSERT_EQ(takeUrls().size(), 1u);
    seconds(3.1f);
    tapNode(popup->getBtnTerms());
    const auto urls = takeUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], siteAddress() + "/terms/");

    const float startY = opening->getspPrologue1()->getPositionY();
    tapNode(popup->getBtnAgree());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    seconds(0.9f);
    EXPECT_FALSE(GameData::getInstance()->getProgress(PROGRESS_OPENING)) << "the story starts 1 s after the tap";
    seconds(0.2f);
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_OPENING));
    EXPECT_TRUE(store.getBool("ProgressOpning", false));
    EXPECT_FALSE(agreementOf(*opening));
    EXPECT_TRUE(opening->getSkipButton()->isVisible());
    EXPECT_EQ(music(), "opening.mp3");

    // One point a frame at rest, seven with a finger down.
    const float y0 = opening->getspPrologue1()->getPositionY();
    EXPECT_GT(y0, startY);
    frames(10);
    EXPECT_FLOAT_EQ(opening->getspPrologue1()->getPositionY(), y0 + 10);
    touch(eng::TouchPhase::began, {320, 600});
    frames(9);
    EXPECT_FLOAT_EQ(opening->getspPrologue1()->getPositionY(), y0 + 10 + 70);
    touch(eng::TouchPhase::ended, {320, 600});
    EXPECT_EQ(opening->getScrollSpeed(), StoryScroll::kRestSpeed);
    // The second picture hangs right below the first all along.
    EXPECT_FLOAT_EQ(opening->getspPrologue2()->getPositionY(),
                    opening->getspPrologue1()->getPositionY() - opening->getspPrologue1()->getContentSize().height);

    // Held down to the end: one fade to the title.
    touch(eng::TouchPhase::began, {320, 600});
    for (int i = 0; i < 2000 && takeRoutes().empty() && !opening->getTransitionFlg(); ++i) frames(1);
    EXPECT_TRUE(opening->getTransitionFlg());
    const float last = opening->getspPrologue2()->getPositionY();
    EXPECT_GT(last, director->getWinSize().height + opening->getspPrologue2()->getContentSize().height);
    touch(eng::TouchPhase::ended, {320, 600});
    seconds(2.1f);
    ASSERT_EQ(running(), "TitleScene");
    EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_TITLE);
    EXPECT_EQ(music(), "opening.mp3");

    tap({320, 300});
    const auto home = takeRoutes();
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0].route, Route::home);
    EXPECT_EQ(home[0].transition.kind, eng::Transition::Kind::none);
}

TEST_F(SceneTest, SkippingTheOpeningLeavesForTheTitleOnce) {
    store.setBool("ProgressOpning", true);
    start(Route::opening);
    auto* opening = layer<OpeningScene>();
    ASSERT_TRUE(opening);
    EXPECT_TRUE(opening->getSkipButton()->isVisible()) << "a replay shows the skip button at once";
    tapNode(opening->getSkipButton());
    auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::title);
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::fade);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 2);
    EXPECT_TRUE(opening->getTransitionFlg());
}

TEST_F(SceneTest, TheTitleStartsItsMusicOnlyWhenTheSoundIsOnAndNotAfterTheOpening) {
    store.setBool("ProgressOpning", true);
    launch();
    frames(1);
    ASSERT_EQ(running(), "TitleScene");
    EXPECT_EQ(music(), "opening.mp3");
    EXPECT_TRUE(BgmPlayer::getInstance()->getSoundOn());

    // Sound off: no music, the service's flag left off; a tap still goes home.
    BgmPlayer::getInstance()->stopBgm();
    BgmPlayer::getInstance()->setSoundOn(false);
    store.setBool("bgmKey", false);
    launch();
    frames(1);
    EXPECT_EQ(music(), "");
    EXPECT_FALSE(BgmPlayer::getInstance()->getSoundOn());
    touch(eng::TouchPhase::began, {100, 100});
    touch(eng::TouchPhase::moved, {400, 700});
    touch(eng::TouchPhase::ended, {400, 700});
    ASSERT_EQ(takeRoutes().size(), 1u) << "the end of a moved touch still goes home";
}
