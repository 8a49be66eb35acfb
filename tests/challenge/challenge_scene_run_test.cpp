// A challenge played through touches and frames: the opening and its skip,
// a weak hit and its items, an overrun charge, the hold-on won and lost, two
// falls, a spent sheep, a first clear with its droplet and bonus, a cut-in,
// the pause window, and what each hands over.
#include "ChallengeSceneTest.h"
#include "app/sound/BgmPlayer.h"
#include "challenge/scene/ChallengeWindows.h"
#include "challenge/scene/CutIn.h"
#include "challenge/scene/TreeSpeech.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/runtime/DebugProbe.h"
#include "engine/storage/KeyValueStore.h"

namespace {
// Asked for at each use instead of being kept, because the run state goes with its scene.
TemporaryChallengeData* runState() { return TemporaryChallengeData::getInstance(); }

// Held this long, a press on the first stage gives a weak hit; the longer
// one throws the sheep back into the hold-on (shock 7: eight taps win).
constexpr float kWeakPress = 1.2f, kStrongPress = 2.4f;
}  // namespace

TEST_F(ChallengeSceneTest, TheOpeningWalksInGreetsAndReadiesTheSheep) {
    // Set before the scene is made, so that TEPO_G_NONE below can only be the scene's own doing.
    GameData::getInstance()->setPresentFlag(TEPO_G_STAY);
    open(0, false);
    EXPECT_EQ(challenge->getChildByName("btnSkip"), nullptr) << "no skip on the first attempt ever";
    EXPECT_EQ(GameData::getInstance()->getChallangeTimes(0), 1);
    EXPECT_EQ(GameData::getInstance()->isPresent(), TEPO_G_NONE);
    EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_CHALLENGE);
    EXPECT_EQ(runState()->getStamina(), 100);
    EXPECT_EQ(runState()->getTreeLife(), 100);
    EXPECT_EQ(eng::probe::read("phase"), CHALLENGE_PHASE_OPENING);
    ChallengeSheep* sheep = challenge->getStage()->getSheep();
    EXPECT_FALSE(sheep->isVisible());
    // The sheep has come in by 5.1 s, and 5.1 + 5 = 10.1 s is just past the greeting's moment.
    seconds(5.1f);
    EXPECT_TRUE(sheep->isVisible());
    seconds(5);
    EXPECT_NE(challenge->getChildByName("treeMessageStart"), nullptr) << "the greeting at 10 s";
    // The greeting waits for touches, so the opening is tapped through instead of only being given
    // time.
    EXPECT_TRUE(tapUntil(CHALLENGE_PHASE_READY));
    EXPECT_EQ(eng::probe::read("phase"), CHALLENGE_PHASE_READY);
    EXPECT_TRUE(sheep->getActivatableFlg());
}

TEST_F(ChallengeSceneTest, EveryStageOpensWithItsFieldAndReadiesTheSheep) {
    for (int stage = 0; stage < 10; ++stage) {
        SCOPED_TRACE(stage);
        // open() and the saved previous stage count from 0, the stage's own number from 1: open(3)
        // gives stage number 4 and previous stage 3.
        open(stage);
        ASSERT_NE(challenge->getStage(), nullptr);
        EXPECT_EQ(challenge->getStage()->getStageNumber(), stage + 1);
        EXPECT_EQ(GameData::getInstance()->getPrevStage(), stage);
        skipToReady();
        EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
    }
}

TEST_F(ChallengeSceneTest, TheRunStateAndThePhaseReadingGoWithTheScene) {
    open(0);
    skipToReady();
    // A mark that a new run state would not carry.
    runState()->setiFallCount(1);
    director->replaceScene(eng::Scene::create());
    // The pointer is dropped with the scene it belonged to, and the frames that follow let the
    // director finish the change.
    challenge = nullptr;
    frames(2);
    // The reading is withdrawn, not left at the last phase, so the probe gives no value at all.
    EXPECT_FALSE(eng::probe::read("phase").has_value());
    EXPECT_EQ(runState()->getiFallCount(), 0) << "a fresh run state";
}

TEST_F(ChallengeSceneTest, TheSkipCutsTheGreetingShort) {
    open(0);
    // Just past the 10 s at which the greeting comes up, so the skip has a message to take away.
    seconds(10.2f);
    ASSERT_NE(challenge->getChildByName("treeMessageStart"), nullptr);
    skipToReady();
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
    EXPECT_EQ(challenge->getChildByName("btnSkip"), nullptr);
    EXPECT_EQ(challenge->getChildByName("treeMessageStart"), nullptr);
    // The opening's later steps find the phase changed.
    seconds(6);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
}

TEST_F(ChallengeSceneTest, AShortPressShowsTheHintAndALongOneCharges) {
    open(0);
    skipToReady();
    // The header's strip, the top 14 % of the window, takes no press.
    const eng::Vec2 strip{320, 0.9f * director->getWinSize().height};
    touch(eng::TouchPhase::began, strip);
    // The same 0.3 s is enough to charge lower down, so READY here means that the press was
    // refused, not that it was too short. The point is inside the strip because 0.9 of the height
    // lies above 0.86, where the strip begins.
    seconds(0.3f);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
    // -1 stands for no tracked finger.
    EXPECT_EQ(challenge->getTouchId(), -1);
    touch(eng::TouchPhase::ended, strip);
    tap({320, 400});
    frames(2);
    EXPECT_NE(challenge->getChildByName("spLongTapMessage"), nullptr);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
    touch(eng::TouchPhase::began, {320, 400});
    touch(eng::TouchPhase::began, {200, 300}, 2);  // a second finger is refused
    seconds(0.3f);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_CHARGE);
    EXPECT_EQ(challenge->getChildByName("spLongTapMessage"), nullptr);
    touch(eng::TouchPhase::ended, {200, 300}, 2);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_CHARGE) << "only the tracked finger releases";
    touch(eng::TouchPhase::ended, {320, 400});
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_ATTACK);
}

TEST_F(ChallengeSceneTest, AWeakHitDropsItemsThatAreCollectedBeforeTheNextTurn) {
    open(0);
    skipToReady();
    charge(kWeakPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    // A hit costs both sides: the sheep loses stamina and the tree loses life.
    EXPECT_LT(runState()->getStamina(), 100);
    EXPECT_LT(runState()->getTreeLife(), 100);
    // Counted before collecting, because collected items leave the tree and the number is needed
    // for the last check.
    const int fallen = challenge->getStage()->getTree()->countItem();
    EXPECT_GT(fallen, 0);
    // The finger hint comes after 3.5 s without a touch.
    seconds(3.6f);
    EXPECT_TRUE(challenge->getIndexFinger()->isVisible());
    collectItems();
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_READY, 6));
    EXPECT_EQ(static_cast<int>(runState()->getItem().size()), fallen);
}

TEST_F(ChallengeSceneTest, AnOverrunChargeWalksBackAndRaisesTheOverrunCount) {
    open(0);
    skipToReady();
    touch(eng::TouchPhase::began, {320, 400});
    // The finger stays down the whole time: the charge overruns by itself, and the release that
    // follows starts no attack.
    seconds(3.5f);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_DIRECTING);
    EXPECT_EQ(runState()->getiGaugeOverNum(), 1);
    touch(eng::TouchPhase::ended, {320, 400});
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_READY, 3));
    EXPECT_EQ(runState()->getStamina(), 100) << "no hit";
}

TEST_F(ChallengeSceneTest, TheHoldOnIsWonByOneTapMoreThanTheShock) {
    open(0);
    skipToReady();
    charge(kStrongPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_HOLDON, 8));
    // Copied before the tapping, so that the loop runs for the shock as it stood when the hold-on
    // began.
    const int shock = runState()->getReboundNum();
    ASSERT_GT(shock, 5);
    EXPECT_TRUE(challenge->getHoldonMessage()->isVisible());
    // As many taps as the shock are not enough. With a shock of 7 the phase is still HOLDON after
    // the seventh tap, and the eighth wins.
    for (int i = 0; i < shock; ++i) tap({320, 400});
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_HOLDON);
    tap({320, 400});
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_COLLECT);
    // The pending hold-on steps find the phase changed: no fall.
    seconds(7);
    EXPECT_EQ(runState()->getiFallCount(), 0);
}

TEST_F(ChallengeSceneTest, ALostHoldOnFallsJumpsOutAndStartsANewTurn) {
    open(0);
    skipToReady();
    charge(kStrongPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_HOLDON, 8));
    // Past the hole's edge (about 4.9 s into the slide) the prompt goes and taps count for nothing.
    seconds(5);
    EXPECT_FALSE(challenge->getHoldonMessage()->isVisible());
    const int left = runState()->getReboundNum();
    // One tap more than the shock would win if taps still counted, so left + 2 is enough to prove
    // that they do not.
    for (int i = 0; i < left + 2; ++i) tap({320, 400});
    EXPECT_EQ(runState()->getReboundNum(), left);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_HOLDON);
    // 5 + 1.2 = 6.2 s into the hold-on the fall has been counted and the way back out is under
    // way.
    seconds(1.2f);
    EXPECT_EQ(runState()->getiFallCount(), 1);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_DIRECTING);
    EXPECT_TRUE(runState()->getOneChargeItem().empty()) << "the charge's items are lost";
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_READY, 12));
    // The fall clears the tree as well as the run's list, so nothing of the lost charge carries
    // over into the new turn.
    EXPECT_EQ(challenge->getStage()->getTree()->countItem(), 0);
    EXPECT_TRUE(runState()->getItem().empty());
}

TEST_F(ChallengeSceneTest, TheSecondFallFailsTheRun) {
    open(0);
    skipToReady();
    for (int fall = 1; fall <= 2; ++fall) {
        SCOPED_TRACE(fall);
        charge(kStrongPress);
        ASSERT_TRUE(waitFor(CHALLENGE_PHASE_HOLDON, 8));
        // Nothing is tapped, so each hold-on is lost. Only the first fall leads back to READY;
        // after the second there is no new turn to wait for.
        if (fall == 1) {
            ASSERT_TRUE(waitFor(CHALLENGE_PHASE_READY, 20));
        }
    }
    // The same 6.2 s after which a lost hold-on is counted as a fall. The defeat follows within
    // about two seconds more.
    seconds(6.2f);
    EXPECT_EQ(runState()->getiFallCount(), 2);
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_FAILED, 2.1f));
    EXPECT_FALSE(PlayData::getInstance()->getrecentClearFlg());
    seconds(2.1f);
    auto* words = child<TreeMessage>();
    ASSERT_NE(words, nullptr);
    ASSERT_FALSE(words->getBubbles().empty());
    EXPECT_NE(words->getBubbles()[0]->getTexture()->getPath().find("tree1_serif_zannen_0.png"), std::string::npos)
        << "two falls have words of their own";
    EXPECT_EQ(words->getPosition(), eng::Vec2(10, -100)) << "lower while the camera is far out";
    // Each tap moves the words on, and 0.6 s lets the next ones come. The bound of six ends the
    // loop if no route is ever taken, and the size check below then fails.
    for (int i = 0; i < 6 && routes.empty(); ++i) {
        tap({320, 500});
        seconds(0.6f);
    }
    auto taken = takeRoutes();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].route, Route::result);
    // The result route carries the stage as open() counts it, from 0.
    EXPECT_EQ(taken[0].argument, 0);
    // -1 means that no rare character came with the run.
    EXPECT_EQ(PlayData::getInstance()->getRareChara(), -1);
    EXPECT_EQ(PlayData::getInstance()->getDropsOfTrees(), 0);
}

TEST_F(ChallengeSceneTest, ASpentSheepFailsTheRunWhenNoFinalAttackIsOffered) {
    open(0);
    skipToReady();
    // Only the stamina is lowered. The tree keeps its full life and so stays out of the final
    // attack's reach, unlike in FinalAttackTest, where it is set to 10 and the offer comes.
    runState()->setStamina(1);
    charge(kWeakPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    collectItems();
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_FAILED, 2));
    EXPECT_EQ(child<FinalPopup>(), nullptr);
    seconds(1);
    EXPECT_NE(challenge->getStage()->getSheep(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getChallangeCrearTimes(0), 0);
    // 1 + 1.1 = 2.1 s after the defeat, when the words have come up.
    seconds(1.1f);
    auto* words = child<TreeMessage>();
    ASSERT_NE(words, nullptr);
    ASSERT_FALSE(words->getBubbles().empty());
    // This picture's name differs from the two-fall one by a single underscore before the 0, so
    // neither name can match the other's path.
    EXPECT_NE(words->getBubbles()[0]->getTexture()->getPath().find("tree1_serif_zannen0.png"), std::string::npos)
        << "no second fall: the plain defeat words";
}

TEST_F(ChallengeSceneTest, AFirstClearTakesTheDropletDropsTheBonusAndUnlocksTheNextStage) {
    GameData* data = GameData::getInstance();
    data->getClearStage();
    data->setClearStage();  // stage 1 cleared, stage 2 is the next
    // Index 1 is stage 2, the first stage not yet cleared, which is what makes this a first clear.
    open(1);
    skipToReady();
    runState()->setTreeLife(1);
    charge(kWeakPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    EXPECT_LE(runState()->getTreeLife(), 0);
    // The hit's items are in the run's list as soon as COLLECT begins, before any is picked up.
    // The count is kept so that the bonus can be told apart at the end.
    const size_t hitItems = runState()->getItem().size();
    ASSERT_GT(hitItems, 0u);
    collectItems();
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_DROPLET, 5)) << "the droplet was taken";
    // The window's OK answers once the window has slid down and faded in.
    for (int i = 0; i < 10 && challenge->getPhase() == CHALLENGE_PHASE_DROPLET; ++i) {
        // The window may not exist yet or may still be moving, so the tap is tried once a second
        // until the phase moves on, at most ten times.
        seconds(1);
        if (auto* window = child<StageClearPopup>()) tapNode(window->getSpButton());
    }
    // Taking the droplet moves the clear mark from stage 1 to stage 2, that is from 0 to 1, before
    // the bonus is collected.
    EXPECT_EQ(data->getClearStage(), 1);
    EXPECT_TRUE(data->isNewStageAppear());
    EXPECT_EQ(data->getChallangeCrearTimes(1), 1);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_BONUS);
    collectItems();
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_GAME_CLEAR, 3));
    for (int i = 0; i < 6 && routes.empty(); ++i) {
        tap({320, 500});
        seconds(0.6f);
    }
    auto taken = takeRoutes();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].route, Route::result);
    EXPECT_EQ(taken[0].argument, 1);
    PlayData* play = PlayData::getInstance();
    EXPECT_TRUE(play->getrecentClearFlg());
    EXPECT_EQ(play->getDropsOfTrees(), 1);
    // The stage's three bonus items join the run's.
    EXPECT_EQ(play->getItem().size(), hitItems + 3);
}

TEST_F(ChallengeSceneTest, AReplayedClearLeavesTheUnlockAlone) {
    GameData* data = GameData::getInstance();
    data->getClearStage();
    data->setClearStage();
    data->setClearStage();  // stages 1 and 2 cleared
    // Index 0 lies below the clear mark of 1, so this clear is a replay.
    open(0);
    skipToReady();
    runState()->setTreeLife(1);
    charge(kWeakPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    const int before = challenge->getStage()->getTree()->countItem();
    collectItems();
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_GAME_CLEAR, 3)) << "no droplet, no bonus on a stage cleared before";
    EXPECT_GT(before, 0);
    // Still the value that the two calls above left.
    EXPECT_EQ(data->getClearStage(), 1);
    EXPECT_FALSE(data->isNewStageAppear());
}

// Saved counters at the top of the int range are held where they are read,
// so that a run and its clear do no arithmetic past the top.
TEST_F(ChallengeSceneTest, SavedCountersAtTheTopLastThroughARunAndItsClear) {
    eng::KeyValueStore& saved = eng::KeyValueStore::shared();
    saved.setInt("ClearStage", INT_MAX);
    saved.setInt("ChallangeTimes_0", INT_MAX);
    saved.setInt("ChallangeClearTimes_0", INT_MAX);
    GameData* data = GameData::getInstance();
    // The values go straight into the store, so init() has to run after them and before open() for
    // GameData to take them up.
    data->init();
    open(0);
    skipToReady();
    runState()->setTreeLife(1);
    charge(kWeakPress);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    collectItems();
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_GAME_CLEAR, 3));
    // Held at 9, the index of the last of the ten stages. Stage 1 therefore counts as cleared
    // already, and the run goes from COLLECT to GAME_CLEAR with no droplet or bonus.
    EXPECT_EQ(data->getClearStage(), 9);
    EXPECT_FALSE(data->isNewStageAppear());
    // One more attempt and one more clear leave both counters at the top, where a plain increment
    // would overflow.
    EXPECT_EQ(saved.getInt("ChallangeTimes_0", 0), INT_MAX);
    EXPECT_EQ(saved.getInt("ChallangeClearTimes_0", 0), INT_MAX);
}

TEST_F(ChallengeSceneTest, ACutInWaitsTwoSecondsBeforeTheDash) {
    open(0);
    skipToReady();
    // Set once the sheep is ready, so that it steers the draws of the attack and not those of the
    // opening.
    drawValue = 0;  // one in ten comes up
    touch(eng::TouchPhase::began, {320, 400});
    seconds(1.8f);
    // Empties the list of played sounds just before the release, so that a dash found later
    // belongs to this attack.
    takeEffects();
    touch(eng::TouchPhase::ended, {320, 400});
    EXPECT_NE(child<CutinNormal>(), nullptr);
    EXPECT_EQ(runState()->getAttackStyle(), ATTACK_STYLE_CUT_IN);
    // 1.8 s is short of the two-second wait and 1.8 + 0.3 = 2.1 s is past it.
    seconds(1.8f);
    EXPECT_FALSE(played("dash.mp3"));
    seconds(0.3f);
    EXPECT_TRUE(played("dash.mp3"));
    // Anything but 0 misses the one-in-ten draw, so nothing rare joins the rest of the attack.
    drawValue = 1;
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 5)) << "a cut-in never throws the sheep back";
    EXPECT_EQ(runState()->getReboundNum(), 0);
}

TEST_F(ChallengeSceneTest, ANormalAttackDashesAfterOneSecond) {
    open(0);
    skipToReady();
    charge(kWeakPress);
    takeEffects();
    // 0.9 s and 0.9 + 0.2 = 1.1 s lie on either side of the one-second wait.
    seconds(0.9f);
    EXPECT_FALSE(played("dash.mp3"));
    seconds(0.2f);
    EXPECT_TRUE(played("dash.mp3"));
}

TEST_F(ChallengeSceneTest, ThePauseWindowLeavesTheRunGoingAndItsReturnGoesHome) {
    open(0);
    tapNode(challenge->getHeaderMenu()->getPauseItem());
    frames(1);
    EXPECT_EQ(runState()->getPauseState(), PAUSE_STATE_PAUSED);
    auto* window = child<PausePopup>();
    ASSERT_NE(window, nullptr);
    // Long enough for the sheep to walk in, which it has done about 5.1 s into the opening.
    seconds(5.2f);
    EXPECT_TRUE(challenge->getStage()->getSheep()->isVisible()) << "the opening goes on behind the window";
    takeEffects();
    tapNode(window->getContinueButton());
    EXPECT_EQ(runState()->getPauseState(), PAUSE_STATE_NONE);
    EXPECT_TRUE(played("cancel.mp3"));
    EXPECT_EQ(child<PausePopup>(), nullptr);

    // Continuing removed the first window, so the second pause makes a new one and its button is
    // looked up afresh.
    tapNode(challenge->getHeaderMenu()->getPauseItem());
    frames(1);
    tapNode(child<PausePopup>()->getReturnButton());
    auto taken = takeRoutes();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].route, Route::home);
    EXPECT_EQ(taken[0].transition.kind, eng::Transition::Kind::none);
    EXPECT_TRUE(PlayData::getInstance()->getItem().empty());
}

TEST_F(ChallengeSceneTest, WithSoundOffTheMusicIsLeftAlone) {
    BgmPlayer* player = BgmPlayer::getInstance();
    // Stopped and switched off first, so that the state after open() tells whether the scene
    // touched the player.
    player->stopBgm();
    player->setSoundOn(false);
    GameData::getInstance()->setSound(false);
    open(0);
    EXPECT_EQ(player->getBgmState(), BgmPlayer::BGM_STOP);
    EXPECT_FALSE(player->getSoundOn());
    GameData::getInstance()->setSound(true);
    // The counterpart: with the setting back on, opening a scene starts the music and switches the
    // player on by itself.
    open(4);
    EXPECT_EQ(player->getBgmState(), BgmPlayer::BGM_PLAY);
    EXPECT_TRUE(player->getSoundOn());
}
