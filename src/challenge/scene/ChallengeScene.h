// One challenge run on one stage, from the sheep's walk-in to the hand-over
// to the result screen (or home, from the pause window). The run moves
// through one phase value; progress comes from one-shot timers that call the
// timed steps of the action chain, from action sequences, from the per-frame
// update and from the touch handlers. Most timed steps test the phase first,
// so a step scheduled long ago does nothing once the run has moved on.
//
// The scene is split by concern: set-up, phases and hand-over
// (ChallengeScene.cpp), the action chain (ChallengeSceneChain.cpp), touches
// (ChallengeSceneTouch.cpp), the final attack with its reward video and the
// defeat message (ChallengeSceneFinal.cpp), and the first-run guides
// (ChallengeSceneGuides.cpp). The run's values live in TemporaryChallengeData.
#pragma once

#include <string>
#include <vector>

#include "app/scene/BaseScene.h"
#include "challenge/field/DropItem.h"
#include "challenge/field/Stage.h"
#include "challenge/scene/CutIn.h"
#include "challenge/scene/HeaderGame.h"
#include "challenge/scene/HoldOnPrompt.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/OKPopup.h"
#include "ui/RewardVideoWait.h"

enum ChallengePhase {
    CHALLENGE_PHASE_OPENING = 0,
    CHALLENGE_PHASE_SKIPPED = 1,
    CHALLENGE_PHASE_READY = 2,
    CHALLENGE_PHASE_CHARGE = 3,
    CHALLENGE_PHASE_ATTACK = 4,
    CHALLENGE_PHASE_HOLDON = 5,
    CHALLENGE_PHASE_DIRECTING = 6,
    CHALLENGE_PHASE_COLLECT = 7,
    CHALLENGE_PHASE_ITEM_TOUCHED = 8,
    CHALLENGE_PHASE_JUDGE = 9,
    CHALLENGE_PHASE_FINAL_OFFER = 10,
    CHALLENGE_PHASE_CLEAR = 11,
    CHALLENGE_PHASE_BONUS = 12,
    CHALLENGE_PHASE_BONUS_TOUCHED = 13,
    CHALLENGE_PHASE_GAME_CLEAR = 14,
    CHALLENGE_PHASE_FAILED = 15,
    CHALLENGE_PHASE_DROPLET = 16,
};

class ChallengeScene : public BaseScene {
public:
    // The long press of the tracked touch in the ready phase.
    enum PressState {
        PRESS_IDLE = 0,
        PRESS_BEGAN = 1,
        PRESS_HOLDING = 2,
        PRESS_RELEASED = 3,
        PRESS_CHARGING = 4,
    };

    static constexpr float kLongPress = 0.1f;
    // Touches that begin above this share of the window's height (the header) are not taken.
    static constexpr float kTouchHeightLimit = 0.86f;
    static constexpr float kHintDelay = 3.5f;
    // Above this shock the sheep is thrown back into the hold-on.
    static constexpr int kWeakShockMax = 5;
    // Depths in the scene.
    static constexpr int kSkipZOrder = 16, kSkipFadeZOrder = 18, kFinalGuideZOrder = 11;

    // The scene for a 0-based stage index, 0 to 9.
    static eng::Ptr<eng::Scene> createScene(int stageIndex);
    static eng::Ptr<ChallengeScene> create(int stageIndex);
    ~ChallengeScene() override;

    virtual bool init(int stageIndex);
    void update(float dt) override;
    void back() override {}

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onTouchCancelled(const eng::Touch& touch);

    // ---- the end of a turn and of the run (ChallengeScene.cpp) ----
    void judgeGameClear();
    void stageClear();
    void stageClearFail();
    void gameClear();
    void goToResult();
    // The challenge's own sheets; the time of day does not change them.
    void loadTexture(const std::string& dayType);

    // ---- the action chain (ChallengeSceneChain.cpp) ----
    void startStage(float dt);
    void shortCutToReady(float dt);
    void actionStart(float dt);
    void actionPurr(float dt);
    void actionReady(float dt);
    void actionCharge1(float dt);
    void actionCharge2(float dt);
    void actionCharge3(float dt);
    void actionCargeRestart(float dt);
    void actionTail(float dt);
    void decisionGauge(float gauge);
    void decisionGaugeMaxSe(float dt);
    void actionRun(float dt);
    void actionShockZoomin(float dt);
    void actionShockShake(float dt);
    void actionTreeShake(float dt);
    void actionBackToStartPos(float dt);
    void anmLook(float dt);
    void actionGetItem(float dt);
    void actionRebound(float dt);
    void actionHoldon1(float dt);
    void actionHoldon2(float dt);
    void actionStop(float dt);
    void actionHoldon(float dt);
    void actionHoldonGetItem(float dt);
    void actionFall(float dt);
    void actionJump(float dt);
    void actionCameraInit(float dt);
    void actionCwalk(float dt);
    void actionCut(float dt);
    void actionRestart(float dt);
    void animeTap(eng::Vec2 point);
    void endHoldon();

    // ---- the hit's rules applied to the run (ChallengeSceneChain.cpp) ----
    bool rareCheck();
    void calcPlayerLife();
    void calcEnemyLife();
    void calcShock();
    int calcDropItemNum();
    std::vector<eng::Ptr<DropItem>> makeDropItem(int count, bool rareFell);
    std::vector<eng::Ptr<DropItem>> makeClearBonus(int count);

    // ---- touches (ChallengeSceneTouch.cpp) ----
    void activateChargeFromJudge(float dt);
    void activateIndexFromJudge(float dt);

    // ---- the final attack (ChallengeSceneFinal.cpp) ----
    void setRewardCallBack();
    void fairamAttack();
    void doTheFairamAttack();
    void showTheFailedMessage();
    void showTheLongTap();
    void onRewardPopupClosed();
    void onFinalGet();
    void onFinalNoGet();

    // ---- the guides (ChallengeSceneGuides.cpp) ----
    void guideChallengeFromjudge();
    void guideGaugeUpFromJudge();
    void guideGaugeDownFromJudge();
    void guideRareFromjudge();
    void guideGetItemFromjudge();
    void guideShockFromjudge();
    void guideCutInFromjudge(eng::Node* cutin);
    void guideFairamFromjudge(eng::Node* cutin);

    // ---- accessors ----
    virtual ModalLayerColor* getlModal() const { return rewardWait ? rewardWait->getBlockingLayer() : nullptr; }
    virtual HeaderGame* getHeaderMenu() const { return HeaderMenu; }
    virtual void setHeaderMenu(HeaderGame* header) { HeaderMenu = header; }
    virtual OKPopup* getErrorPopup() const { return ErrorPopup.get(); }
    virtual OKPopup* getClosePopup() const { return ClosePopup.get(); }
    // Null once the final cut-in has played and removed itself.
    virtual CutinFinal* getFiram() const { return Firam.lock().get(); }

    ChallengePhase getPhase() const { return phase; }
    void setPhase(ChallengePhase p) { phase = p; }
    int getStageIndex() const { return stageIndex; }
    Stage* getStage() const { return stage; }
    int getChargeStep() const { return chargeStep; }
    PressState getPressState() const { return pressState; }
    int getTouchId() const { return touchId; }
    bool isFailPending() const { return pendingFail; }
    HoldonMessage* getHoldonMessage() const { return holdonMessage; }
    IndexFinger* getIndexFinger() const { return indexFinger; }
    RewardVideoWait* getRewardWait() const { return rewardWait.get(); }

private:
    using Step = void (ChallengeScene::*)(float);
    // A one-shot timer on the scene to the step, keyed by its name.
    void after(float delay, Step step, const char* key);
    void setFaces(int tree, int rare);
    void showPrompt(bool shown);
    void dropItemsAndDroplet();
    void stopHoldonLoop();
    void showRewardError(OKPopup* window);
    void onRewardOutcome(RewardVideoWait::Outcome outcome);
    void openPauseWindow();
    void openDropletWindow();
    void skip();
    // The position of a node's anchor in the scene's space.
    eng::Vec2 inScene(const eng::Node* node) const;

    PressState pressState = PRESS_IDLE;
    float pressStartTime = 0;
    float pressTime = 0;
    float idleTime = 0;
    IndexFinger* indexFinger = nullptr;  // every node pointer here is a child of the scene
    HeaderGame* HeaderMenu = nullptr;
    Stage* stage = nullptr;
    int stageIndex = 0;
    ChallengePhase phase = CHALLENGE_PHASE_OPENING;
    int chargeStep = 0;
    HoldonMessage* holdonMessage = nullptr;
    float itemCooldown = 0;
    // Kept after their OK removed them, so that a late showing touches a
    // window that is no longer on screen rather than freed memory.
    eng::Ptr<OKPopup> ErrorPopup;
    eng::Ptr<OKPopup> ClosePopup;
    eng::Weak<CutinFinal> Firam;
    unsigned holdonEffectId = 0;
    bool holdonLoopOn = false;
    bool pendingFail = false;
    // The run ends once: a second failure or result from a late report is ignored.
    bool leaving = false;
    int touchId = -1;
    eng::Ptr<eng::TouchListener> touchListener;
    eng::Ptr<RewardVideoWait> rewardWait;
};
