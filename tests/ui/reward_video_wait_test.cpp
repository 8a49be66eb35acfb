// The wait for a reward video: the blocking layer and its time-out, the
// volume while a video plays, one outcome per request whatever the host
// reports afterwards, and reports that arrive after the scene has gone.
#include <vector>

#include "UiTest.h"
#include "app/bridge/AppCallBack.h"
#include "app/bridge/AppSingleton.h"
#include "app/bridge/HostReports.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "ui/RewardVideoWait.h"
#include "ui/TapSprite.h"

namespace {
using Outcome = RewardVideoWait::Outcome;
constexpr int kFramesPerSecond = 60;

class RewardVideoWaitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AppCallBack::removeAllCallBack();
        GameData::getInstance()->setSound(true);
        eng::AudioEngine::instance().setMusicVolume(1);
        wait = RewardVideoWait::create([this](Outcome o) { outcomes.push_back(o); });
        root->addChild(wait);
        wait->install();
        takeHostMethods();
    }
    void TearDown() override {
        AppCallBack::removeAllCallBack();
        UiTest::TearDown();
    }
    void seconds(float s) { frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
    static float volume() { return eng::AudioEngine::instance().musicVolume(); }
    static void earn() {
        deliverHostReport(HostReport::rewardBaseVies);
        deliverHostReport(HostReport::rewardClose);
    }

    eng::Ptr<RewardVideoWait> wait;
    std::vector<Outcome> outcomes;
};
}  // namespace

TEST_F(RewardVideoWaitTest, AWatchedVideoBlocksTheScreenMutesAndEndsEarnedOnce) {
    bool tapped = false;
    picture("reward_wait_button.png", 200, 200);
    auto button = TapSprite::create("reward_wait_button.png");
    ASSERT_NE(button, nullptr);
    button->setPosition({320, 568});
    button->setEndedCallback([&](eng::Node*) { tapped = true; });
    root->addChild(button, 1);

    wait->request(*root);
    EXPECT_EQ(takeHostMethods(), (std::vector<std::string>{"ShowReward"}));
    ASSERT_NE(wait->getBlockingLayer(), nullptr);
    EXPECT_EQ(wait->getBlockingLayer()->getParent(), root.get());
    EXPECT_EQ(wait->getBlockingLayer()->getLocalZOrder(), RewardVideoWait::kBlockingZOrder);
    tap({320, 568});
    frames(2);
    EXPECT_FALSE(tapped) << "the layer swallows every touch";

    seconds(2.9f);
    deliverHostReport(HostReport::rewardStart);
    EXPECT_EQ(wait->getBlockingLayer(), nullptr);
    EXPECT_EQ(wait->getState(), RewardVideoWait::State::Playing);
    EXPECT_FLOAT_EQ(volume(), 0);
    seconds(1);  // the disarmed time-out stays silent
    EXPECT_TRUE(outcomes.empty());

    earn();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Earned}));
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_EQ(takeHostMethods(), (std::vector<std::string>{"PreloadReward"}));

    // The bridge keeps the callbacks: a repeated close or a stray start changes nothing.
    deliverHostReport(HostReport::rewardClose);
    deliverHostReport(HostReport::rewardStart);
    deliverHostReport(HostReport::notRewardVideo);
    seconds(1);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Earned}));
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_TRUE(takeHostMethods().empty());
    tap({320, 568});
    frames(2);
    EXPECT_TRUE(tapped);
}

TEST_F(RewardVideoWaitTest, EachFailureEndsInItsOwnOutcome) {
    struct Case {
        const char* name;
        std::vector<HostReport> reports;
        float wait;  // seconds after the reports before the outcome is looked at
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"no video", {HostReport::notRewardVideo}, RewardVideoWait::kUnavailableDelay, Outcome::Unavailable},
        {"closed early", {HostReport::rewardStart, HostReport::rewardClose}, 0, Outcome::Interrupted},
        {"no answer", {}, RewardVideoWait::kStartTimeout, Outcome::TimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        wait->request(*root);
        for (HostReport r : c.reports) deliverHostReport(r);
        if (c.wait > 0) {
            seconds(c.wait - 0.1f);
            EXPECT_TRUE(outcomes.empty()) << "not before its time";
            seconds(0.1f);
        }
        EXPECT_EQ(outcomes, (std::vector<Outcome>{c.expected}));
        EXPECT_EQ(wait->getBlockingLayer(), nullptr);
        EXPECT_FLOAT_EQ(volume(), 1);
        EXPECT_EQ(wait->getState(), RewardVideoWait::State::Idle);
        seconds(4);
        EXPECT_EQ(outcomes.size(), 1u);
        // A time-out cleared the bridge; install again like a fresh scene.
        wait->install();
    }
}

TEST_F(RewardVideoWaitTest, TheTimeOutClearsTheBridgeAndOutrunsALateNoVideoAnswer) {
    wait->request(*root);
    seconds(2.8f);
    deliverHostReport(HostReport::notRewardVideo);  // its outcome would come at 3.3 s
    seconds(0.2f);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::TimedOut}));
    EXPECT_FALSE(AppSingleton::getInstance()->getCB_StartRewardSuccess());
    EXPECT_FALSE(AppSingleton::getInstance()->getCB_CloseReward());
    seconds(1);
    EXPECT_EQ(outcomes.size(), 1u);

    // A video that starts after the time-out reaches nothing.
    deliverHostReport(HostReport::rewardStart);
    earn();
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(RewardVideoWaitTest, WithSoundOffTheVolumeStaysDown) {
    GameData::getInstance()->setSound(false);
    eng::AudioEngine::instance().setMusicVolume(0);
    wait->request(*root);
    deliverHostReport(HostReport::rewardStart);
    earn();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Earned}));
    EXPECT_FLOAT_EQ(volume(), 0);
}

// A video that starts and never reports its end keeps the sound down while
// its screen waits for the outcome (it may still come), and gives the sound
// back when that screen goes, unless the sound setting is off.
TEST_F(RewardVideoWaitTest, AVideoThatNeverEndsGivesTheSoundBackWhenItsScreenGoes) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        GameData::getInstance()->setSound(soundOn);
        eng::AudioEngine::instance().setMusicVolume(soundOn ? 1 : 0);
        wait->request(*root);
        deliverHostReport(HostReport::rewardStart);
        seconds(10);
        EXPECT_FLOAT_EQ(volume(), 0);
        EXPECT_EQ(wait->getState(), RewardVideoWait::State::Playing);

        runScene();
        wait = nullptr;
        EXPECT_FLOAT_EQ(volume(), soundOn ? 1 : 0);
        earn();
        EXPECT_TRUE(outcomes.empty()) << "the gone screen hears nothing";

        wait = RewardVideoWait::create([this](Outcome o) { outcomes.push_back(o); });
        root->addChild(wait);
        wait->install();
    }
}

TEST_F(RewardVideoWaitTest, ReportsWithoutARequestOrAfterTheSceneHasGoneReachNothing) {
    deliverHostReport(HostReport::rewardStart);
    deliverHostReport(HostReport::notRewardVideo);
    earn();
    seconds(1);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FLOAT_EQ(volume(), 1);

    wait->request(*root);
    deliverHostReport(HostReport::notRewardVideo);
    runScene();  // the scene is replaced while the no-video answer is pending
    wait = nullptr;
    seconds(1);
    deliverHostReport(HostReport::rewardStart);
    earn();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FLOAT_EQ(volume(), 1);
}
