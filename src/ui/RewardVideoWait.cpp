#include "ui/RewardVideoWait.h"

#include "app/bridge/AppCallBack.h"
#include "app/bridge/AppPlatform.h"
#include "app/bridge/AppSingleton.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"

eng::Ptr<RewardVideoWait> RewardVideoWait::create(OutcomeCallback onOutcome) {
    return eng::create<RewardVideoWait>(std::move(onOutcome));
}

bool RewardVideoWait::init(OutcomeCallback callback) {
    if (!eng::Node::init()) return false;
    onOutcome = std::move(callback);
    return true;
}

void RewardVideoWait::install() {
    AppPlatform::PreloadReward();
    AppCallBack::removeShowRewardCallBack();
    registerCallbacks();
}

void RewardVideoWait::registerCallbacks() {
    // The bridge keeps these after the scene has gone, until another scene
    // registers its own: they must not keep the wait alive.
    auto weakSelf = std::static_pointer_cast<RewardVideoWait>(shared_from_this());
    eng::Weak<RewardVideoWait> wait = weakSelf;
    auto bind = [wait](void (RewardVideoWait::*answer)()) {
        return [wait, answer] {
            if (auto alive = wait.lock()) ((*alive).*answer)();
        };
    };
    AppCallBack::setStartRewardCallBack(bind(&RewardVideoWait::onStarted));
    AppCallBack::setInRewardCallback(bind(&RewardVideoWait::onUnavailable));
    AppCallBack::setRewardCloseCallback(bind(&RewardVideoWait::onInterrupted));
    AppCallBack::setRewardCallBack(bind(&RewardVideoWait::onEarned));
}

void RewardVideoWait::request(eng::Node& screen) {
    if (state != State::Idle) return;
    ++requestNumber;
    unavailablePending = false;
    state = State::Waiting;
    AppSingleton::getInstance()->setFlg_EndReward(false);
    registerCallbacks();

    blockingLayer = ModalLayerColor::create(eng::Color4B{0, 0, 0, 0});
    screen.addChild(blockingLayer, kBlockingZOrder);
    AppPlatform::ShowReward();
    // The time-out belongs to the layer: whatever removes the layer disarms it.
    eng::Weak<RewardVideoWait> wait = std::static_pointer_cast<RewardVideoWait>(shared_from_this());
    blockingLayer->runAction(eng::sequence(eng::delay(kStartTimeout), eng::call([wait] {
                                               if (auto alive = wait.lock()) alive->onTimeout();
                                           })));
}

void RewardVideoWait::onStarted() {
    if (state != State::Waiting || unavailablePending) return;
    state = State::Playing;
    BgmPlayer::getInstance()->setBgmVolume(0);
    removeBlockingLayer();
}

void RewardVideoWait::onUnavailable() {
    if (state == State::Idle || unavailablePending) return;
    AppPlatform::PreloadReward();
    unavailablePending = true;
    const unsigned asked = requestNumber;
    runAction(eng::sequence(eng::delay(kUnavailableDelay), eng::call([this, asked] {
                                // The time-out may have answered meanwhile.
                                if (state == State::Idle || asked != requestNumber) return;
                                settle(Outcome::Unavailable);
                            })));
}

void RewardVideoWait::onInterrupted() {
    if (state == State::Idle) return;
    AppPlatform::PreloadReward();
    settle(Outcome::Interrupted);
}

void RewardVideoWait::onEarned() {
    if (state == State::Idle) return;
    AppPlatform::PreloadReward();
    settle(Outcome::Earned);
}

void RewardVideoWait::onTimeout() {
    if (state != State::Waiting) return;
    AppPlatform::PreloadReward();
    AppCallBack::removeShowRewardCallBack();
    settle(Outcome::TimedOut);
}

// The wait keeps its state: a report that still comes while the leaving
// screen lives is handled once, as ever, and the bridge forgets the wait with
// the screen.
void RewardVideoWait::onExitTransitionDidStart() {
    eng::Node::onExitTransitionDidStart();
    if (state == State::Playing) restoreVolume();
}

void RewardVideoWait::removeBlockingLayer() {
    if (!blockingLayer) return;
    eng::Ptr<ModalLayerColor> layer = std::move(blockingLayer);
    blockingLayer = nullptr;
    layer->removeFromParent(true);
}

void RewardVideoWait::settle(Outcome outcome) {
    state = State::Idle;
    unavailablePending = false;
    removeBlockingLayer();
    restoreVolume();
    if (onOutcome) {
        // A copy: the scene may replace or drop the wait from its answer.
        OutcomeCallback answer = onOutcome;
        answer(outcome);
    }
}

void RewardVideoWait::restoreVolume() {
    if (GameData::getInstance()->isSoundOn()) BgmPlayer::getInstance()->setBgmVolume(1);
}
