// The present visit: the walk-in and the wait on later visits, declining,
// and every outcome of the reward video with its window, the volume around
// it, and reports that come late, twice, or after the screen has gone.
#include <gtest/gtest.h>

#include "HomeTest.h"
#include "app/bridge/HostReports.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/SceneInspector.h"
#include "home/TepoGPopup.h"
#include "home/TepoGSprite.h"
#include "ui/RewardVideoWait.h"

namespace {
constexpr long long kPurse = 50;
constexpr const char* kNoVideo = "動画が取得できませんでした。";
constexpr const char* kInterrupted = "動画再生を中断しました";

class PresentTest : public HomeTest {
protected:
    void openWithPresent(TEPO_G_ENUM state = TEPO_G_STAY, bool soundOn = true) {
        openHome([state, soundOn](GameData& d) {
            d.setSound(soundOn);
            d.addPresentCoin(1000);
            d.setPresentFlag(state);
            d.setCurrentCoin(kPurse);
        });
        takeEffects();
    }
    TepoGPopup* offer() const {
        auto found = childrenOf<TepoGPopup>();
        return found.empty() ? nullptr : found.front();
    }
    void watch() {
        tapNode(home->getTepoG()->getGiftButton());
        ASSERT_TRUE(offer());
        tapNode(offer()->getWatchButton());
        ASSERT_FALSE(offer());
    }
    void report(HostReport what) {
        deliverHostReport(what);
        frames(1);  // reports reach the game on the main thread
    }
    void earn() {
        report(HostReport::rewardStart);
        report(HostReport::rewardBaseVies);
        report(HostReport::rewardClose);
    }
    static bool shown(const OKPopup* window) { return window && window->isVisible() && window->getParent(); }
    static float volume() { return eng::AudioEngine::instance().musicVolume(); }
    int visitors() const { return static_cast<int>(childrenOf<TepoGSprite>().size()); }
    bool presentPending() const { return GameData::getInstance()->isPresent() != TEPO_G_NONE; }
};
}  // namespace

TEST_F(PresentTest, NoPresentNoVisitorAndNoVideoCallbacks) {
    openHome();
    EXPECT_FALSE(home->getTepoG());
    EXPECT_FALSE(home->getTepogFlg());
    EXPECT_FALSE(home->getRewardWait());
    EXPECT_EQ(visitors(), 0);
}

TEST_F(PresentTest, AJustEarnedPresentWalksInOnceAndWaitsOnLaterVisits) {
    openWithPresent(TEPO_G_WALK);
    EXPECT_EQ(store.getInt("PresentFlag", 0), TEPO_G_STAY) << "stored at once";
    EXPECT_TRUE(home->getTepogFlg());
    EXPECT_GT(home->getTepoG()->getPositionX(), 0) << "starts off to the right";
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"PreloadReward"});
    seconds(3.1f);
    EXPECT_FLOAT_EQ(home->getTepoG()->getPositionX(), 0);

    reopenHome();
    ASSERT_TRUE(home->getTepoG());
    EXPECT_FLOAT_EQ(home->getTepoG()->getPositionX(), 0) << "already there";
}

TEST_F(PresentTest, DecliningDropsThePresentForGood) {
    openWithPresent();
    tapNode(home->getTepoG()->getGiftButton());
    ASSERT_TRUE(offer());
    // The offer holds back everything under it.
    tapNode(home->getBtnStr());
    EXPECT_EQ(GameData::getInstance()->getStrLv(), 1);
    tapNode(offer()->getDeclineButton());
    EXPECT_FALSE(offer());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"cancel.mp3"});
    EXPECT_FALSE(home->getTepoG());
    EXPECT_EQ(visitors(), 0);
    EXPECT_FALSE(presentPending());
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse);
    reopenHome();
    EXPECT_EQ(visitors(), 0);
}

// Fingers already down on a level-up button and on the header's ranking when
// the offer comes up do nothing when they lift under it; once it has gone,
// the same touches level up and ask the host for the ranking.
TEST_F(PresentTest, FingersDownBeforeTheOfferComesUpDoNothingUnderIt) {
    openWithPresent();
    const TapSprite* levelUp = home->getBtnStr();
    ASSERT_TRUE(levelUp);
    const eng::Vec2 str =
        levelUp->convertToWorldSpace({levelUp->getContentSize().width / 2, levelUp->getContentSize().height / 2});
    eng::Vec2 ranking{-1, -1};
    for (const eng::SeenPicture& p : eng::inspectScene(director->getRunningScene()).pictures)
        if (p.name == "ui_btn_ranking.png") ranking = p.centre;
    ASSERT_GE(ranking.x, 0);
    auto press = [&] {
        touch(eng::TouchPhase::began, str, 2);
        touch(eng::TouchPhase::began, ranking, 3);
    };
    auto lift = [&] {
        touch(eng::TouchPhase::ended, str, 2);
        touch(eng::TouchPhase::ended, ranking, 3);
        frames(2);
    };
    const int level = GameData::getInstance()->getStrLv();
    takeHostMethods();

    press();
    tapNode(home->getTepoG()->getGiftButton());
    ASSERT_TRUE(offer());
    lift();
    EXPECT_EQ(GameData::getInstance()->getStrLv(), level);
    EXPECT_TRUE(takeHostMethods().empty());

    tapNode(offer()->getDeclineButton());
    ASSERT_FALSE(offer());
    press();
    lift();
    EXPECT_GT(GameData::getInstance()->getStrLv(), level);
    EXPECT_FALSE(takeHostMethods().empty());
}

TEST_F(PresentTest, NoVideoShowsItsWindowHalfASecondLaterAndDropsThePresent) {
    openWithPresent();
    takeHostMethods();
    watch();
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"ShowReward"});
    ASSERT_TRUE(home->getlModal());
    tapNode(home->getBtnStr());
    EXPECT_EQ(GameData::getInstance()->getStrLv(), 1) << "the request blocks the screen";

    report(HostReport::notRewardVideo);
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"PreloadReward"});
    seconds(0.4f);
    EXPECT_FALSE(shown(home->getErrorPopup()));
    seconds(0.2f);
    EXPECT_TRUE(shown(home->getErrorPopup()));
    EXPECT_TRUE(showsText(kNoVideo));
    EXPECT_FALSE(home->getlModal());
    EXPECT_TRUE(presentPending()) << "only the OK drops it";
    tapNode(home->getErrorPopup()->getOkButton());
    EXPECT_EQ(visitors(), 0);
    EXPECT_FALSE(presentPending());
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse);
}

TEST_F(PresentTest, AVideoThatDoesNotStartInThreeSecondsCountsAsNoVideo) {
    openWithPresent();
    watch();
    seconds(2.9f);
    EXPECT_FALSE(shown(home->getErrorPopup()));
    seconds(0.2f);
    EXPECT_TRUE(shown(home->getErrorPopup()));
    EXPECT_FALSE(home->getlModal());
    // The video's callbacks are gone: a late start changes nothing.
    report(HostReport::rewardStart);
    report(HostReport::rewardBaseVies);
    report(HostReport::rewardClose);
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_FALSE(shown(home->getEndPopup()));
    tapNode(home->getErrorPopup()->getOkButton());
    EXPECT_FALSE(presentPending());
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse);
}

TEST_F(PresentTest, AVideoClosedEarlyIsMutedWhilePlayingAndDropsThePresent) {
    openWithPresent();
    watch();
    report(HostReport::rewardStart);
    EXPECT_FLOAT_EQ(volume(), 0);
    EXPECT_FALSE(home->getlModal());
    seconds(4);
    EXPECT_FALSE(shown(home->getErrorPopup())) << "a started video has no time-out";
    report(HostReport::rewardClose);
    EXPECT_TRUE(shown(home->getClosePopup()));
    EXPECT_TRUE(showsText(kInterrupted));
    EXPECT_FLOAT_EQ(volume(), 1);
    tapNode(home->getClosePopup()->getOkButton());
    EXPECT_EQ(visitors(), 0);
    EXPECT_FALSE(presentPending());
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse);
}

TEST_F(PresentTest, AVideoWatchedToTheEndPaysThePresentOnce) {
    openWithPresent();
    const long long present = GameData::getInstance()->getPresentCoin();
    watch();
    earn();
    EXPECT_FLOAT_EQ(volume(), 1);
    ASSERT_TRUE(shown(home->getEndPopup()));
    EXPECT_EQ(textOf(home->getNumPresent()), Number::shorten(present));
    // The same report again before the OK shows nothing more.
    report(HostReport::rewardClose);
    EXPECT_FALSE(shown(home->getClosePopup()));
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse) << "paid on the OK";

    tapNode(home->getEndPopup()->getOkButton());
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse + present);
    EXPECT_FALSE(home->getTepoG());
    EXPECT_EQ(visitors(), 0);
    EXPECT_FALSE(presentPending());
    // Late reports after the window has gone pay nothing more.
    earn();
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse + present);
}

TEST_F(PresentTest, WithTheSoundSettingOffTheVolumeStaysDownAfterTheVideo) {
    openWithPresent(TEPO_G_STAY, false);
    watch();
    earn();
    ASSERT_TRUE(shown(home->getEndPopup()));
    EXPECT_FLOAT_EQ(volume(), 0);
}

TEST_F(PresentTest, AReportAfterHomeHasGoneReachesNothingAndThePresentWaits) {
    openWithPresent();
    watch();
    report(HostReport::rewardStart);
    openSelect();
    frames(2);
    ASSERT_EQ(running(), "SelectScene");
    report(HostReport::rewardBaseVies);
    report(HostReport::rewardClose);
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse);
    EXPECT_TRUE(presentPending());
    reopenHome();
    EXPECT_TRUE(home->getTepoG()) << "the unanswered present is still there";
}

// The host never reports the end of a started video (it dropped its close
// report, or the player left the video through the system). Home keeps the
// sound down while it waits, since the outcome may still come, and gives it
// back when the player leaves by a tab; the present still waits.
TEST_F(PresentTest, AVideoThatNeverEndsGivesTheSoundBackWhenHomeIsLeft) {
    openWithPresent();
    watch();
    report(HostReport::rewardStart);
    seconds(10);
    EXPECT_FLOAT_EQ(volume(), 0);
    tap(selectTab());
    frames(2);
    ASSERT_EQ(running(), "SelectScene");
    EXPECT_FLOAT_EQ(volume(), 1);
    earn();
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), kPurse);
    EXPECT_FLOAT_EQ(volume(), 1);
    reopenHome();
    EXPECT_TRUE(home->getTepoG());
    EXPECT_FLOAT_EQ(volume(), 1);
}
