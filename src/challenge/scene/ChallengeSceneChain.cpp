// The action chain of a run: the opening, the charge, the attack, the hit
// with its two outcomes, the hold-on, the fall into the hole and the walk
// back to the next turn; and the hit's rules applied to the run.
#include "app/sound/BgmPlayer.h"
#include "challenge/field/ChallengeWool.h"
#include "challenge/scene/BattleFormulas.h"
#include "challenge/scene/ChallengeScene.h"
#include "challenge/scene/DropRules.h"
#include "challenge/scene/TreeSpeech.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/LayerColor.h"
#include "ui/ParticleAnimation.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
// Where the camera looks, by moment of the run.
const eng::Vec2 kOpeningFar{-2000, -50}, kOpeningPan{270, -50}, kReadyView{50, -250}, kChargeNear{-200, -250},
    kChargeFar{-750, -50}, kImpact{100, -512}, kWalkBack{50, -50}, kRebound{-650, -50}, kHoldon{-2048, -50};
// Scales for the second argument of anmZoom; the opening, the charge and the hold-on use the
// smallest, the turn's start the middle one and the impact the largest.
constexpr float kFar = 0.6f, kReady = 0.75f, kNear = 0.9f;
constexpr int kWoolBursts = 4;
// Seconds between two bursts. Four bursts with three gaps span 0.9 s, which fits between the 1 s
// lead-in and the jump at 2 s in actionFall; raise either constant and the last bursts overlap the
// jump.
constexpr float kWoolBurstGap = 0.3f;

TemporaryChallengeData* runState() { return TemporaryChallengeData::getInstance(); }

// Looks the speed up by the stage number in PlayData, not by the scene's stageIndex, and falls
// back to 1 when that stage has no record. actionCharge1 divides by the result, so a record must
// not hold 0.
float gaugeRate() {
    const StageState* record = StageData::get(PlayData::getInstance()->getiNowStageNum());
    return record ? record->GaugeSpeedRate : 1.0f;
}
}  // namespace

// ---- the opening ------------------------------------------------------------

void ChallengeScene::startStage(float) {
    // A skip moves the phase on to SKIPPED, so this test, repeated in actionStart and actionPurr,
    // is what stops the opening's pending timers from playing over the shortened start.
    if (phase != CHALLENGE_PHASE_OPENING || !stage) return;
    if (stage->getSheep()) stage->getSheep()->setVisible(false);
    // A duration of 0 puts the camera in place at once, before the pan below begins.
    stage->anmZoom(0, kFar, kOpeningFar);
    // An action of the scene, not of the base node: a skip does not stop it.
    runAction(eng::sequence(eng::delay(1), eng::call([this] {
                                if (stage) stage->anmZoom(3, kFar, kOpeningPan);
                            })));
    // The pan starts after 1 s and takes 3 s, so the sheep enters about 1 s after the camera has
    // come to rest. Change those times and this delay has to follow.
    after(5, &ChallengeScene::actionStart, "actionStart");
}

void ChallengeScene::actionStart(float) {
    if (phase != CHALLENGE_PHASE_OPENING || !stage) return;
    if (ChallengeSheep* sheep = stage->getSheep()) {
        sheep->setVisible(true);
        sheep->anmWalk();
    }
    stage->anmZoom(3, kReady, kReadyView);
    showPrompt(false);
    after(5, &ChallengeScene::actionPurr, "actionPurr");
}

// Last step of the opening. It sets no timer of its own when the greeting is shown: the run goes
// on only when the greeting calls back, which also takes the skip button away.
void ChallengeScene::actionPurr(float) {
    if (phase != CHALLENGE_PHASE_OPENING || !stage) return;
    playEffect("vo_start_challenge.mp3");
    if (stage->getSheep()) stage->getSheep()->anmPurr();
    showPrompt(false);
    setFaces(3, 3);
    // stageIndex counts from 0 and the message from 1, so index 0 asks for the greeting of stage
    // 1.
    auto greeting = TreeMessage::create(stageIndex + 1, DISP_AISATSU, [this] {
        removeChildByName("btnSkip");
        after(0, &ChallengeScene::actionReady, "actionReady");
    });
    // Without a greeting there is no callback to wait for, so the same two steps are done here;
    // otherwise the run would stay in the opening.
    if (!greeting) {
        removeChildByName("btnSkip");
        after(0, &ChallengeScene::actionReady, "actionReady");
        return;
    }
    greeting->setName("treeMessageStart");
    greeting->setPosition({0, 0});
    addChild(greeting);
}

// Leaves the phase alone; shortCutToReady changes it when its timer fires.
void ChallengeScene::skip() {
    // The greeting goes before it ends, so its end never runs.
    removeChildByName("treeMessageStart");
    after(0, &ChallengeScene::shortCutToReady, "shortCutToReady");
    removeChildByName("btnSkip");
}

// Jumps to the end of the opening behind a black veil. The phase changes before the fade, so
// opening steps that fall due meanwhile are turned away. The camera and the sheep are moved while
// the veil is fully black, 0.2 s in, and the first turn is scheduled when it has cleared, about
// 0.4 s in.
void ChallengeScene::shortCutToReady(float) {
    const eng::Size size = getContentSize();
    auto veil = eng::LayerColor::create({0, 0, 0, 0}, size.width, size.height);
    addChild(veil, kSkipFadeZOrder);
    phase = CHALLENGE_PHASE_SKIPPED;
    veil->runAction(eng::sequence(eng::fadeIn(0.2f), eng::call([this] {
                                      if (!stage) return;
                                      // The running pan has to stop before the new zoom is set, or
                                      // the two would both move the view.
                                      if (stage->getBaseNode()) stage->getBaseNode()->stopAllActions();
                                      stage->anmZoom(0, kReady, kReadyView);
                                      if (ChallengeSheep* sheep = stage->getSheep()) {
                                          sheep->setVisible(true);
                                          sheep->stopAllActions();
                                          sheep->shortCutToReady();
                                      }
                                  }),
                                  eng::fadeOut(0.2f), eng::callWithTarget([this](eng::Node* layer) {
                                      after(0, &ChallengeScene::actionReady, "actionReady");
                                      layer->removeFromParent(true);
                                  })));
}

// Start of a turn, reached from the opening, from a skip or from a step that left the phase at
// DIRECTING. In any other phase the call is dropped, so a step that schedules it must set one of
// these first.
void ChallengeScene::actionReady(float) {
    if (phase != CHALLENGE_PHASE_OPENING && phase != CHALLENGE_PHASE_SKIPPED && phase != CHALLENGE_PHASE_DIRECTING)
        return;
    if (!stage) return;
    guideChallengeFromjudge();
    guideGaugeUpFromJudge();
    guideGaugeDownFromJudge();
    runState()->setGauge(0);
    showPrompt(false);
    Rare* rare = stage->getRare();
    // With a rare due to appear, the phase is left as it was and the sheep is not made ready here;
    // only the other branch opens the ready phase.
    if (rare && rare->canEncount()) {
        guideRareFromjudge();
        stage->anmRareAppear();
    } else {
        if (stage->getSheep()) stage->getSheep()->anmReady();
        phase = CHALLENGE_PHASE_READY;
    }
    setFaces(0, 0);
}

// ---- the charge ---------------------------------------------------------------

void ChallengeScene::actionCharge1(float) {
    // The charge steps run only while the phase is still CHARGE, so one that falls due after the
    // phase has changed does nothing.
    if (phase != CHALLENGE_PHASE_CHARGE || !stage) return;
    const float rate = gaugeRate();
    playEffect("stock_power_gage.mp3");
    if (stage->getSheep()) stage->getSheep()->anmCharge1(rate);
    // The camera takes 0.3 s to move in, then draws back for the rest of the gauge's time. Only
    // the second part follows the rate: at rate 1 the whole takes 0.3 + 2.7 = 3 s, at rate 2 it
    // takes 0.3 + 1.35 = 1.65 s. The rate is captured by value because the calls run after this
    // method has returned.
    runAction(eng::sequence(eng::call([this] {
                                if (stage) stage->anmZoom(0.3f, kReady, kChargeNear);
                            }),
                            eng::delay(0.3f), eng::call([this, rate] {
                                if (stage) stage->anmZoom(2.7f / rate, kFar, kChargeFar);
                            })));
    runState()->setGauge(0);
    showPrompt(false);
}

void ChallengeScene::actionCharge2(float) {
    if (phase != CHALLENGE_PHASE_CHARGE || !stage) return;
    if (stage->getSheep()) stage->getSheep()->anmCharge2(gaugeRate());
    showPrompt(false);
}

void ChallengeScene::actionCharge3(float) {
    if (phase != CHALLENGE_PHASE_CHARGE || !stage) return;
    if (stage->getSheep()) stage->getSheep()->anmCharge3(gaugeRate());
    showPrompt(false);
}

// Ends a charge without an attack and leads back to a new turn. DIRECTING shuts out the remaining
// charge steps and is also a phase that actionReady accepts.
void ChallengeScene::actionCargeRestart(float) {
    if (phase != CHALLENGE_PHASE_CHARGE || !stage) return;
    phase = CHALLENGE_PHASE_DIRECTING;
    BgmPlayer::getInstance()->stopSe();
    // The sheep's animation gives the length of the walk, which also times the camera and the next
    // turn. Without a sheep it is 0 and the turn starts at once.
    const float walk = stage->getSheep() ? stage->getSheep()->anmChargeRestart() : 0;
    stage->anmZoom(walk, kReady, kReadyView);
    showPrompt(false);
    runState()->setiGaugeOverNum(runState()->getiGaugeOverNum() + 1);
    after(walk, &ChallengeScene::actionReady, "actionReady");
}

// ---- the attack -----------------------------------------------------------------

void ChallengeScene::actionTail(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    BgmPlayer::getInstance()->stopSe();
    playEffect("shake_the_tail.mp3");
    showPrompt(false);
    const float gauge = runState()->getGauge();
    if (ChallengeCalclations::judgedCutIn()) {
        playEffect("vo_cut_in.mp3");
        auto cutin = CutinNormal::create();
        // The cut-in is only decoration: if it cannot be created, the tail animation and the run
        // still go ahead.
        if (cutin) {
            cutin->setPosition(ViewPoint::center(0, 0));
            addChild(cutin);
        }
        if (stage->getSheep()) stage->getSheep()->anmTail4();
        after(2, &ChallengeScene::actionRun, "actionRun");
        if (cutin) guideCutInFromjudge(cutin.get());
        return;
    }
    decisionGauge(gauge);
}

// Picks the tail animation by the gauge. The maximum is judged first; below it, under 1 gives the
// first animation, from 1 to under 2 the second and from 2 up the third, so exactly 1.0 already
// gives the second.
void ChallengeScene::decisionGauge(float gauge) {
    ChallengeSheep* sheep = stage ? stage->getSheep() : nullptr;
    if (ChallengeCalclations::judgedGaugeMax()) {
        playEffect("max_power_gage.mp3");
        if (sheep) {
            if (sheep->getGauge()) sheep->getGauge()->popupGood();
            sheep->anmTail3();
            ParticleAnimation::addEffect(sheep, "par_effect1.png", {0.3f, 0.3f}, 1.5f);
            ParticleAnimation::addEffect(sheep, "par_effect1.png", {0.5f, 0.5f}, 2.0f);
            ParticleAnimation::addEffect(sheep, "par_effect1.png", {0.7f, 0.7f}, 2.5f);
        }
    } else if (sheep) {
        if (gauge < 1.0f)
            sheep->anmTail1();
        else if (gauge < 2.0f)
            sheep->anmTail2();
        else
            sheep->anmTail3();
    }
    // Outside the sheep tests on purpose of the chain: the attack goes on even when there is no
    // sheep to animate.
    after(1, &ChallengeScene::actionRun, "actionRun");
}

// Sound and popup of a full gauge alone. It does not test the phase or schedule a step, so it can
// run without moving the chain on.
void ChallengeScene::decisionGaugeMaxSe(float) {
    if (!ChallengeCalclations::judgedGaugeMax()) return;
    playEffect("max_power_gage.mp3");
    if (stage && stage->getSheep() && stage->getSheep()->getGauge()) stage->getSheep()->getGauge()->popupGood();
}

void ChallengeScene::actionRun(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    playEffect("dash.mp3");
    if (stage->getSheep()) stage->getSheep()->anmRun();
    showPrompt(false);
    // The hit lands 1 s after the run begins: 0.2 s to the zoom and 0.8 s for the zoom itself,
    // which is also the delay before actionShockShake.
    after(0.2f, &ChallengeScene::actionShockZoomin, "actionShockZoomin");
}

void ChallengeScene::actionShockZoomin(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    stage->anmZoom(0.8f, kNear, kImpact);
    showPrompt(false);
    after(0.8f, &ChallengeScene::actionShockShake, "actionShockShake");
}

// The moment of impact, where the turn's results are worked out. No timer is set here: calcShock
// schedules the step that follows, so without that call the run would stop at the tree.
void ChallengeScene::actionShockShake(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    playEffect("strike_tree.mp3");
    if (stage->getSheep()) stage->getSheep()->anmShock();
    stage->shakeView(5);
    showPrompt(false);
    calcPlayerLife();
    calcEnemyLife();
    calcShock();
    // Read after calcEnemyLife, so the faces show the life left by this hit. A life of 1 or less
    // gives face 1, 2 or more gives face 2.
    if (runState()->getTreeLife() <= 1)
        setFaces(1, 1);
    else
        setFaces(2, 2);
}

// ---- a weak hit: items fall and the sheep walks back ----------------------------

void ChallengeScene::actionTreeShake(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    playEffect("swaying_tree.mp3");
    showPrompt(false);
    if (stage->getTree()) stage->getTree()->shake(10);
    dropItemsAndDroplet();
}

// Shared by the weak and the strong hit. It uses stage without a test, so callers must have
// checked it. rareCheck goes first because makeDropItem needs to know whether the rare fell.
void ChallengeScene::dropItemsAndDroplet() {
    const bool fell = rareCheck();
    const int count = calcDropItemNum();
    auto items = makeDropItem(count, fell);
    Tree* tree = stage->getTree();
    if (tree) tree->anmItemFall(items);
    // The droplet falls with the hit that fells a tree never cleared before.
    if (GameData::getInstance()->getClearStage() < stageIndex && runState()->getTreeLife() <= 0) {
        if (tree) tree->anmSizukuFall();
        setFaces(3, 3);
    }
}

void ChallengeScene::actionBackToStartPos(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    playEffect("falling_item.mp3");
    if (stage->getSheep()) stage->getSheep()->anmBackToStartPos();
    stage->anmZoom(2, kFar, kWalkBack);
    showPrompt(false);
    // The camera needs 2 s, so it has been still for half a second when the sheep looks round.
    after(2.5f, &ChallengeScene::anmLook, "anmLook");
}

void ChallengeScene::anmLook(float dt) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    if (stage->getSheep()) stage->getSheep()->anmLook();
    showPrompt(false);
    guideGetItemFromjudge();
    // Called directly rather than by a timer, so the phase passes to COLLECT within this same
    // step.
    actionGetItem(dt);
}

// Common end of a weak hit and of a survived hold-on. It does not test the phase; both callers do.
// The charge's items are added to the run before they are reset: the other way round they would be
// lost, and without the reset they would count again next time.
void ChallengeScene::actionGetItem(float) {
    runState()->addItem(runState()->getOneChargeItem());
    runState()->initOneChargeItem();
    phase = CHALLENGE_PHASE_COLLECT;
    idleTime = 0;
}

// ---- a strong hit: the rebound and the hold-on ----------------------------------

void ChallengeScene::actionRebound(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    playEffect("skipping.mp3");
    if (stage->getSheep()) stage->getSheep()->anmBound();
    stage->anmZoomEaseOut(1, kFar, kRebound);
    showPrompt(false);
    if (stage->getTree()) stage->getTree()->shake(10);
    dropItemsAndDroplet();
    after(1, &ChallengeScene::actionHoldon1, "actionHoldon1");
}

// Opens the hold-on. Left alone, it runs 2.5 s here, 2.6 s in actionHoldon2 and 1 s in actionStop,
// so the sheep falls after 6.1 s. Each step requires the HOLDON phase, so leaving that phase calls
// off the fall.
void ChallengeScene::actionHoldon1(float) {
    if (phase != CHALLENGE_PHASE_ATTACK || !stage) return;
    phase = CHALLENGE_PHASE_HOLDON;
    if (GameData::getInstance()->isSoundOn()) {
        // The sound loops until it is stopped, so its id is kept, and the flag records that a loop
        // was really started; with sound off neither is set.
        holdonEffectId = eng::AudioEngine::instance().playEffect("hold_on.mp3", true, 1, 0, 1);
        holdonLoopOn = true;
    }
    if (stage->getSheep()) stage->getSheep()->anmHoldon1();
    stage->anmZoom(5, kFar, kHoldon);
    showPrompt(true);
    setFaces(0, 0);
    stage->addDust();
    after(2.5f, &ChallengeScene::actionHoldon2, "actionHoldon2");
}

void ChallengeScene::actionHoldon2(float) {
    if (phase != CHALLENGE_PHASE_HOLDON || !stage) return;
    if (stage->getSheep()) stage->getSheep()->anmHoldon2();
    showPrompt(true);
    after(2.6f, &ChallengeScene::actionStop, "actionStop");
}

void ChallengeScene::actionStop(float) {
    if (phase != CHALLENGE_PHASE_HOLDON || !stage) return;
    if (stage->getSheep()) stage->getSheep()->anmStop();
    showPrompt(false);
    after(1, &ChallengeScene::actionFall, "actionFall");
}

void ChallengeScene::actionHoldon(float) {
    if (phase != CHALLENGE_PHASE_DIRECTING || !stage) return;
    showPrompt(true);
    // The looping sound goes on through this wait, since actionHoldonGetItem is the step that
    // stops it.
    after(1.2f, &ChallengeScene::actionHoldonGetItem, "actionHoldonGetItem");
    stage->stopDust();
}

// Cuts the hold-on short in the sheep's favour. The phase must change first: it turns away the
// pending fall and lets actionHoldonGetItem through. Sheep, camera and dust are stopped before the
// new walk and zoom start, so that old and new movements do not mix.
void ChallengeScene::endHoldon() {
    phase = CHALLENGE_PHASE_DIRECTING;
    stopAllActions();
    if (stage) {
        if (stage->getSheep()) stage->getSheep()->stopAllActions();
        stage->stopZoom();
        stage->stopDust();
    }
    actionHoldonGetItem(0);
}

void ChallengeScene::actionHoldonGetItem(float dt) {
    if (phase != CHALLENGE_PHASE_DIRECTING || !stage) return;
    stopHoldonLoop();
    const float back = stage->getSheep() ? stage->getSheep()->anmHoldonGetItem() : 0;
    stage->anmZoom(back, kFar, kWalkBack);
    showPrompt(false);
    actionGetItem(dt);
}

// Shows a footprint 120 above the given point that grows from scale 2 to 3 while it fades over
// half a second. Each call has its own sprite, which removes itself, so quick taps may overlap.
void ChallengeScene::animeTap(eng::Vec2 point) {
    auto foot = eng::Sprite::createWithSpriteFrameName("holdon_foot.png");
    if (!foot) return;
    foot->setPosition({point.x, point.y + 120});
    foot->setScale(2);
    addChild(foot);
    foot->runAction(eng::sequence(eng::spawn(eng::fadeOut(0.5f), eng::scaleTo(0.5f, 3.0f)), eng::removeSelf()));
}

// ---- the fall into the hole and the way back ----------------------------------

void ChallengeScene::actionFall(float) {
    if (phase != CHALLENGE_PHASE_HOLDON || !stage) return;
    TemporaryChallengeData* state = runState();
    // A hit that felled the tree is undone by the fall.
    if (state->getTreeLife() <= 0) state->setTreeLife(1);
    state->setiFallCount(state->getiFallCount() + 1);
    state->initOneChargeItem();
    state->setiOneChargeGetItemCount(0);
    stopHoldonLoop();
    playEffect("fall_hole.mp3");
    showPrompt(false);
    phase = CHALLENGE_PHASE_DIRECTING;
    if (stage->getSheep()) stage->getSheep()->anmFall();
    stage->stopDust();
    if (state->getiFallCount() > 1) {
        runAction(eng::sequence(eng::delay(2), eng::call([this] { stageClearFail(); })));
        return;
    }
    after(2, &ChallengeScene::actionJump, "actionJump");
    // Builds one sequence of waits and bursts: 1 s, then a burst, then 0.3 s before each further
    // one, which puts them at 1.0, 1.3, 1.6 and 1.9 s.
    std::vector<eng::ActionPtr> bursts{eng::delay(1)};
    for (int i = 0; i < kWoolBursts; ++i) {
        if (i > 0) bursts.push_back(eng::delay(kWoolBurstGap));
        bursts.push_back(eng::call([this] {
            playEffect("mowed_wool.mp3");
            GameData* data = GameData::getInstance();
            const eng::Color3B colour =
                PlayData::getColor(data->getStrParam(), data->getPhyParam(), data->getFigParam());
            if (auto wool = ChallengeWoolAnime::create(colour, 0.8f)) {
                wool->setPosition({250, 0});
                addChild(wool);
            }
        }));
    }
    runAction(eng::sequence(std::move(bursts)));
}

// From here to actionCut the steps set the phase to DIRECTING instead of testing it, so a
// scheduled one runs whatever the phase has become. Undisturbed, the way from the jump to the next
// turn takes 2.5 + 1.5 + 3 + 3 = 10 s.
void ChallengeScene::actionJump(float) {
    phase = CHALLENGE_PHASE_DIRECTING;
    playEffect("choi_jamp.mp3");
    if (stage && stage->getSheep()) stage->getSheep()->anmJump();
    showPrompt(false);
    after(2.5f, &ChallengeScene::actionCameraInit, "actionCameraInit");
    // What the turn shook loose is lost in the hole.
    if (stage && stage->getTree()) stage->getTree()->deleteAllItem();
    if (stage && stage->getRare()) stage->getRare()->setInitPos();
}

void ChallengeScene::actionCameraInit(float) {
    phase = CHALLENGE_PHASE_DIRECTING;
    if (stage) stage->anmZoom(0.5f, kReady, kReadyView);
    after(1.5f, &ChallengeScene::actionCwalk, "actionCwalk");
}

void ChallengeScene::actionCwalk(float) {
    phase = CHALLENGE_PHASE_DIRECTING;
    if (stage && stage->getSheep()) stage->getSheep()->anmCwalk();
    showPrompt(false);
    after(3, &ChallengeScene::actionCut, "actionCut");
}

void ChallengeScene::actionCut(float) {
    phase = CHALLENGE_PHASE_DIRECTING;
    if (stage && stage->getSheep()) stage->getSheep()->anmCut();
    showPrompt(false);
    // The tree's life is tested before the stamina, so a tree felled with the last of the stamina
    // clears the stage. Only when both remain does another turn begin.
    if (runState()->getTreeLife() <= 0)
        stageClear();
    else if (runState()->getStamina() <= 0)
        judgeGameClear();
    else
        after(3, &ChallengeScene::actionReady, "actionReady");
}

// Walks the sheep back for a new turn, like actionCargeRestart but without the phase test and
// without counting an overrun gauge. The camera takes a fixed 0.3 s while the turn waits for the
// whole walk.
void ChallengeScene::actionRestart(float) {
    phase = CHALLENGE_PHASE_DIRECTING;
    const float walk = stage && stage->getSheep() ? stage->getSheep()->anmRestart() : 0;
    if (stage) stage->anmZoom(0.3f, kReady, kReadyView);
    after(walk, &ChallengeScene::actionReady, "actionReady");
}

// ---- the hit's rules ----------------------------------------------------------------

bool ChallengeScene::rareCheck() {
    Rare* rare = stage ? stage->getRare() : nullptr;
    if (!rare || !rare->fallDecision()) return false;
    stage->anmRareFall();
    ChallengeCalclations::recordRareFall(stageIndex);
    return true;
}

void ChallengeScene::calcPlayerLife() { ChallengeCalclations::applyPlayerLife(); }

void ChallengeScene::calcEnemyLife() { ChallengeCalclations::applyEnemyLife(); }

// Applies the shock and picks the way the turn goes on. A shock of 5 still counts as weak, 6
// throws the sheep back.
void ChallengeScene::calcShock() {
    const int shock = ChallengeCalclations::applyShock();
    if (shock > kWeakShockMax) {
        guideShockFromjudge();
        after(1.5f, &ChallengeScene::actionRebound, "actionRebound");
    } else {
        // Both steps fall due together under separate keys. Each needs the ATTACK phase and
        // neither changes it, so their order does not matter.
        after(1, &ChallengeScene::actionTreeShake, "actionTreeShake");
        after(1, &ChallengeScene::actionBackToStartPos, "actionBackToStartPos");
    }
}

int ChallengeScene::calcDropItemNum() { return ChallengeCalclations::calcDropItemNum(); }

std::vector<eng::Ptr<DropItem>> ChallengeScene::makeDropItem(int count, bool rareFell) {
    return DropRules::makeDropItem(count, rareFell);
}

// Besides building the items it moves the run into the bonus phase and changes the faces. The
// items are only returned; dropping them is left to the caller.
std::vector<eng::Ptr<DropItem>> ChallengeScene::makeClearBonus(int count) {
    phase = CHALLENGE_PHASE_BONUS;
    if (stage && stage->getTree()) stage->getTree()->setFace(3);
    if (stage && stage->getRare()) stage->getRare()->setFaceRare(3, 1.0f);
    return DropRules::makeClearBonus(count);
}
