// The final attack: the offer after a spent sheep's last hit, every answer
// the host can give to the reward video, and reports that come late, twice
// or after the challenge has gone.
#include "ChallengeSceneTest.h"
#include "app/bridge/AppSingleton.h"
#include "app/bridge/HostReports.h"
#include "app/sound/BgmPlayer.h"
#include "challenge/scene/ChallengeWindows.h"
#include "data/GameData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/audio/AudioEngine.h"

namespace {
TemporaryChallengeData* runState() { return TemporaryChallengeData::getInstance(); }
float volume() { return eng::AudioEngine::instance().musicVolume(); }

class FinalAttackTest : public ChallengeSceneTest {
protected:
    // A spent sheep whose last hit leaves the tree within reach of the final
    // attack: the offer always comes.
    void offer() {
        open(0);
        skipToReady();
        runState()->setStamina(1);
        runState()->setTreeLife(10);
        charge(1.2f);
        ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
        collectItems();
        ASSERT_TRUE(waitFor(CHALLENGE_PHASE_FINAL_OFFER, 2));
        ASSERT_EQ(runState()->getAttackStyle(), ATTACK_STYLE_FAIRAM_FINISH);
        seconds(2);  // the wind-up
        ASSERT_NE(child<FinalPopup>(), nullptr);
        eng::AudioEngine::instance().setMusicVolume(1);
        takeHostMethods();
        takeEffects();
    }
    void accept() {
        tapNode(child<FinalPopup>()->getGetButton());
        ASSERT_NE(challenge->getlModal(), nullptr);
    }
};
}  // namespace

TEST_F(FinalAttackTest, AWatchedVideoReleasesTheFinalAttackOnce) {
    offer();
    accept();
    EXPECT_EQ(takeHostMethods(), (std::vector<std::string>{"ShowReward"}));
    EXPECT_TRUE(played("button.mp3"));
    deliverHostReport(HostReport::rewardStart);
    EXPECT_EQ(challenge->getlModal(), nullptr);
    EXPECT_FLOAT_EQ(volume(), 0);
    deliverHostReport(HostReport::rewardBaseVies);
    deliverHostReport(HostReport::rewardClose);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_ATTACK);
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_TRUE(challenge->getFiram()->isVisible());
    EXPECT_FALSE(AppSingleton::getInstance()->getFlg_EndReward()) << "the reward is spent";

    // A repeated close report starts nothing more.
    deliverHostReport(HostReport::rewardBaseVies);
    deliverHostReport(HostReport::rewardClose);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    EXPECT_LE(runState()->getTreeLife(), 0);
    EXPECT_EQ(runState()->getReboundNum(), 0) << "no shock from the final attack";
    // Fifty items and the droplet lie on the tree.
    EXPECT_EQ(challenge->getStage()->getTree()->countItem(), 51);
}

TEST_F(FinalAttackTest, EveryFailureOfTheVideoShowsItsWindowAndItsOkFailsTheRun) {
    struct Case {
        const char* name;
        std::vector<HostReport> reports;
        float wait;
        bool errorWindow;  // else the interrupted window
    };
    const std::vector<Case> cases = {
        {"no video", {HostReport::notRewardVideo}, 0.6f, true},
        {"no answer", {}, 3.1f, true},
        {"closed early", {HostReport::rewardStart, HostReport::rewardClose}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer();
        accept();
        for (HostReport r : c.reports) deliverHostReport(r);
        seconds(c.wait);
        OKPopup* window = c.errorWindow ? challenge->getErrorPopup() : challenge->getClosePopup();
        OKPopup* other = c.errorWindow ? challenge->getClosePopup() : challenge->getErrorPopup();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(other->isVisible());
        EXPECT_TRUE(challenge->isFailPending());
        EXPECT_EQ(challenge->getlModal(), nullptr);
        EXPECT_FLOAT_EQ(volume(), 1);
        EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_FINAL_OFFER);
        tapNode(window->getOkButton());
        EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_FAILED);
        EXPECT_EQ(window->getParent(), nullptr);
        // Late reports of the same video reach nothing.
        deliverHostReport(HostReport::notRewardVideo);
        deliverHostReport(HostReport::rewardStart);
        deliverHostReport(HostReport::rewardClose);
        seconds(1);
        EXPECT_FALSE(other->isVisible());
        EXPECT_FLOAT_EQ(volume(), 1);
    }
}

TEST_F(FinalAttackTest, TheTimeOutClearsTheBridgeSoALateVideoChangesNothing) {
    offer();
    accept();
    seconds(2.8f);
    deliverHostReport(HostReport::notRewardVideo);
    seconds(0.3f);
    EXPECT_TRUE(challenge->getErrorPopup()->isVisible());
    EXPECT_FALSE(AppSingleton::getInstance()->getCB_StartRewardSuccess());
    tapNode(challenge->getErrorPopup()->getOkButton());
    ASSERT_EQ(challenge->getPhase(), CHALLENGE_PHASE_FAILED);
    seconds(0.5f);  // the delayed no-video showing finds its window gone
    deliverHostReport(HostReport::rewardStart);
    deliverHostReport(HostReport::rewardBaseVies);
    deliverHostReport(HostReport::rewardClose);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_FAILED);
    EXPECT_FLOAT_EQ(volume(), 1);
}

TEST_F(FinalAttackTest, DecliningFailsTheRunWithoutTouchingTheVolume) {
    offer();
    eng::AudioEngine::instance().setMusicVolume(0.5f);
    tapNode(child<FinalPopup>()->getNoGetButton());
    EXPECT_TRUE(played("cancel.mp3"));
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_FAILED);
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    EXPECT_TRUE(takeHostMethods().empty());
}

TEST_F(FinalAttackTest, WithSoundOffTheVideoLeavesTheSoundMuted) {
    offer();
    GameData::getInstance()->setSound(false);
    eng::AudioEngine::instance().setMusicVolume(0);
    accept();
    deliverHostReport(HostReport::rewardStart);
    deliverHostReport(HostReport::rewardBaseVies);
    deliverHostReport(HostReport::rewardClose);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_ATTACK);
    EXPECT_FLOAT_EQ(volume(), 0);
}

// The host never reports the end of a started video (it dropped its close
// report, or the player left the video through the system). The challenge
// keeps the sound down while it waits, since the outcome may still come; the
// pause window's return leaves it, and the sound comes back then. Reports
// that come after the challenge has gone reach nothing.
TEST_F(FinalAttackTest, LeavingAVideoThatNeverEndsGivesTheSoundBackAndLateReportsReachNothing) {
    offer();
    accept();
    deliverHostReport(HostReport::rewardStart);
    seconds(10);
    EXPECT_FLOAT_EQ(volume(), 0);
    tapNode(challenge->getHeaderMenu()->getPauseItem());
    frames(1);
    ASSERT_NE(child<PausePopup>(), nullptr);
    tapNode(child<PausePopup>()->getReturnButton());
    auto taken = takeRoutes();
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].route, Route::home);
    director->replaceScene(eng::Scene::create());  // as the route does
    challenge = nullptr;
    frames(2);
    EXPECT_FLOAT_EQ(volume(), 1);

    takeHostMethods();
    deliverHostReport(HostReport::rewardBaseVies);
    deliverHostReport(HostReport::rewardClose);
    deliverHostReport(HostReport::notRewardVideo);
    frames(60);
    EXPECT_TRUE(takeHostMethods().empty()) << "nothing of the gone scene ran";
    EXPECT_TRUE(takeRoutes().empty());
    EXPECT_FLOAT_EQ(volume(), 1);
}
