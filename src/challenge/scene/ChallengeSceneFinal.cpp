// The final attack: a spent sheep facing a standing tree may be offered one
// more, triple-damage attack in exchange for a reward video. Watching to the
// end releases the attack; declining, or any failure of the video, fails the
// run. Also the defeat message and the hint after a press released too soon.
#include "app/bridge/AppSingleton.h"
#include "app/sound/BgmPlayer.h"
#include "challenge/scene/ChallengeScene.h"
#include "challenge/scene/ChallengeWindows.h"
#include "challenge/scene/TreeSpeech.h"
#include "data/GameData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/actions/Actions.h"
#include "ui/SlideAnimation.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr const char* kNoVideoText = "動画が取得できませんでした";
constexpr const char* kInterruptedText = "動画再生を中断しました";
constexpr int kWindowFontSize = 24;
// The wind-up before the offer.
constexpr float kWindUp = 2.0f;
const eng::Vec2 kWindUpFocus{-750, -50};
constexpr float kWindUpScale = 0.6f;
constexpr float kAttackDelay = 1.5f;
// The defeat bubbles stand lower while the camera is far out.
constexpr float kFarOut = 0.75f;

eng::Ptr<OKPopup> hiddenWindow(const char* text, std::function<void()> onOk) {
    auto window = OKPopup::create(text, kWindowFontSize, std::move(onOk));
    window->setModal(false);
    window->setVisible(false);
    return window;
}
}  // namespace

void ChallengeScene::setRewardCallBack() {
    pendingFail = false;
    auto finalCutin = CutinFinal::create();
    Firam = finalCutin;
    finalCutin->setPosition(ViewPoint::center(0, 0));
    addChild(finalCutin);

    // The windows' OK may run after the scene has gone (a button runs its
    // callback from an action of its own), so they hold the scene weakly.
    eng::Weak<eng::Node> self = weak();
    auto closed = [self] {
        if (auto alive = std::static_pointer_cast<ChallengeScene>(self.lock())) alive->onRewardPopupClosed();
    };
    ErrorPopup = hiddenWindow(kNoVideoText, closed);
    addChild(ErrorPopup);
    ClosePopup = hiddenWindow(kInterruptedText, closed);
    addChild(ClosePopup);

    rewardWait = RewardVideoWait::create([this](RewardVideoWait::Outcome outcome) { onRewardOutcome(outcome); });
    addChild(rewardWait);
    // Preloads, clears what an earlier scene registered and registers the
    // scene's answers, which hold the wait (and so the scene) weakly.
    rewardWait->install();
}

void ChallengeScene::onRewardOutcome(RewardVideoWait::Outcome outcome) {
    switch (outcome) {
        case RewardVideoWait::Outcome::Unavailable:
        case RewardVideoWait::Outcome::TimedOut: showRewardError(ErrorPopup.get()); break;
        case RewardVideoWait::Outcome::Interrupted: showRewardError(ClosePopup.get()); break;
        case RewardVideoWait::Outcome::Earned: doTheFairamAttack(); break;
    }
}

void ChallengeScene::showRewardError(OKPopup* window) {
    // A window that its OK has already removed is not shown again.
    if (!window || window->getParent() != this) return;
    window->setVisible(true);
    window->setModal(true);
    pendingFail = true;
}

void ChallengeScene::onRewardPopupClosed() {
    if (!pendingFail) return;
    pendingFail = false;
    stageClearFail();
}

void ChallengeScene::fairamAttack() {
    phase = CHALLENGE_PHASE_FINAL_OFFER;
    if (stage) {
        if (stage->getSheep()) stage->getSheep()->initPosFairamAttack(kWindUp);
        stage->anmZoom(kWindUp, kWindUpScale, kWindUpFocus);
    }
    eng::Weak<eng::Node> self = weak();
    auto scene = [self] { return std::static_pointer_cast<ChallengeScene>(self.lock()); };
    auto window = FinalPopup::create(
        [scene] {
            if (auto alive = scene()) alive->onFinalGet();
        },
        [scene] {
            if (auto alive = scene()) alive->onFinalNoGet();
        });
    if (window) addChild(window);
}

void ChallengeScene::onFinalGet() {
    BgmPlayer::getInstance()->playSeIfOn("button.mp3");
    rewardWait->request(*this);
}

void ChallengeScene::onFinalNoGet() {
    BgmPlayer::getInstance()->playSeIfOn("cancel.mp3");
    stageClearFail();
}

void ChallengeScene::doTheFairamAttack() {
    AppSingleton* bridge = AppSingleton::getInstance();
    if (!bridge->getFlg_EndReward()) return;
    // The same earned report cannot start a second attack.
    bridge->setFlg_EndReward(false);
    CutinFinal* cutin = getFiram();
    if (!cutin || phase != CHALLENGE_PHASE_FINAL_OFFER) return;
    cutin->runAnimation();
    phase = CHALLENGE_PHASE_ATTACK;
    if (stage && stage->getSheep()) stage->getSheep()->anmTail4();
    // The wait has turned the volume back up already, and only with the sound setting on.
    playEffect("vo_cut_in.mp3");
    after(kAttackDelay, &ChallengeScene::actionRun, "actionRun");
    guideFairamFromjudge(cutin);
}

void ChallengeScene::showTheFailedMessage() {
    auto message = eng::Sprite::createWithSpriteFrameName("message_failed.png");
    if (message) {
        message->setPosition(ViewPoint::top(0, 200));
        addChild(message);
        SlideAnimation::bounceIn(1.5f, message.get(), ViewPoint::center(0, 0));
    }
    if (stage) {
        if (stage->getTree()) stage->getTree()->setFace(0);
        if (stage->getRare()) stage->getRare()->setFaceRare(0, 1.0f);
    }
    eng::Weak<eng::Sprite> shown = message;
    runAction(eng::sequence(eng::delay(2.0f), eng::call([this, shown] {
                                if (auto picture = shown.lock()) picture->removeFromParent(true);
                                const DispCase occasion = TemporaryChallengeData::getInstance()->getiFallCount() > 1
                                                              ? DISP_ZANNEN_FALLS
                                                              : DISP_ZANNEN;
                                eng::Vec2 at{0, 0};
                                if (stage && stage->getBaseNode() && stage->getBaseNode()->getScale() < kFarOut)
                                    at = {10, -100};
                                auto words = TreeMessage::create(stageIndex + 1, occasion, [this] { goToResult(); });
                                if (!words) {
                                    goToResult();
                                    return;
                                }
                                words->setPosition(at);
                                addChild(words);
                            })));
}

void ChallengeScene::showTheLongTap() {
    removeChildByName("spLongTapMessage");
    auto hint = eng::Sprite::createWithSpriteFrameName("message_longtap.png");
    if (!hint) return;
    hint->setName("spLongTapMessage");
    hint->setPosition(ViewPoint::center(0, 0));
    hint->setOpacity(0);
    addChild(hint);
    auto blink = eng::sequence(eng::easeInOut(eng::fadeIn(1.0f), 1.5f), eng::easeInOut(eng::fadeOut(1.0f), 1.5f));
    hint->runAction(eng::sequence(eng::repeat(blink, 2), eng::removeSelf()));
}
