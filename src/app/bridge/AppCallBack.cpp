/*
 * Turns host reports into calls of the callbacks that scenes registered. The setters put each
 * callback in the AppSingleton store; a handler later checks its slot, records the outcome in a
 * flag and runs the callback. Reward videos take two steps: the earned reward is noted as a flag
 * first, and closing the video decides from that flag which callback runs. The remove functions
 * empty one group of slots or drop the whole store.
 */
#include "app/bridge/AppCallBack.h"

#include "app/bridge/AppSingleton.h"
#include "engine/storage/KeyValueStore.h"

namespace {
using Getter = AppCallBack::Callback (AppSingleton::*)();
using FlagSetter = void (AppSingleton::*)(bool);

// The common shape of a handler: nothing at all happens unless the callback is
// registered; then the flag is set and a fresh copy of the callback runs.
void runIfRegistered(Getter get, FlagSetter setFlag, bool flag) {
    // An empty slot leaves the flag untouched too, so a flag changes here only while somebody is
    // registered for the report.
    if (!(AppSingleton::getInstance()->*get)()) return;
    (AppSingleton::getInstance()->*setFlag)(flag);
    // The local copy keeps the callable alive even if it empties its own slot or drops the store
    // while it runs.
    if (auto cb = (AppSingleton::getInstance()->*get)()) cb();
}
}  // namespace

void AppCallBack::setLoadSuccessCallBack(Callback cb) {
    AppSingleton::getInstance()->setCB_LoadRewardSuccess(std::move(cb));
}
void AppCallBack::setLoadErrorCallBack(Callback cb) {
    AppSingleton::getInstance()->setCB_LoadRewardError(std::move(cb));
}
void AppCallBack::setStartRewardCallBack(Callback cb) {
    AppSingleton::getInstance()->setCB_StartRewardSuccess(std::move(cb));
}
// Fills the start-error slot, which notRewardVideo runs when no video could start.
void AppCallBack::setInRewardCallback(Callback cb) {
    AppSingleton::getInstance()->setCB_StartRewardError(std::move(cb));
}
// This callback also gates RewardClose: while it is missing, closing a video runs nothing, not
// even the earned callback.
void AppCallBack::setRewardCloseCallback(Callback cb) { AppSingleton::getInstance()->setCB_CloseReward(std::move(cb)); }
void AppCallBack::setRewardCallBack(Callback cb) { AppSingleton::getInstance()->setCB_EndReward(std::move(cb)); }
void AppCallBack::setPaySuccess(Callback cb) {
    AppSingleton::getInstance()->setFlg_Pay(false);
    AppSingleton::getInstance()->setCB_PaySuccess(std::move(cb));
}
void AppCallBack::setPayDidFinish(Callback cb) { AppSingleton::getInstance()->setCB_PayDidFinish(std::move(cb)); }

// Drops the flags and the reload count along with the callbacks. A store pointer fetched before
// this call dangles afterwards, so fetch it again.
void AppCallBack::removeAllCallBack() {
    AppSingleton::getInstance();
    AppSingleton::destructInstance();
}

// Leaves the two load callbacks and the reload count alone, so preloading the next video goes on
// working after a scene withdraws from the show.
void AppCallBack::removeShowRewardCallBack() {
    AppSingleton* store = AppSingleton::getInstance();
    store->setCB_StartRewardSuccess(nullptr);
    store->setCB_StartRewardError(nullptr);
    store->setCB_EndReward(nullptr);
    store->setCB_CloseReward(nullptr);
    store->setFlg_LoadReward(false);
    store->setFlg_StartReward(false);
    store->setFlg_EndReward(false);
    store->setFlg_CloseReward(false);
}

void AppCallBack::removePayCallBack() {
    AppSingleton* store = AppSingleton::getInstance();
    store->setCB_PaySuccess(nullptr);
    store->setCB_PayDidFinish(nullptr);
    store->setFlg_Pay(false);
}

void AppCallBack::InAppPurchaseSuccess() {
    runIfRegistered(&AppSingleton::getCB_PaySuccess, &AppSingleton::setFlg_Pay, true);
}

// Leaves the pay flag as it is: true here means InAppPurchaseSuccess ran since setPaySuccess
// cleared it, false means the purchase ended without it.
void AppCallBack::InAppPurchaseDidFinish() {
    if (auto cb = AppSingleton::getInstance()->getCB_PayDidFinish()) cb();
}

// The host names its store items 1 to 4; the purchase's own success report
// carries the effect, so the item announcement needs nothing.
void AppCallBack::addPaymentItem(int /*item*/) {}

void AppCallBack::ReviewCancelCallBack() {
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    store.setBool(kDialogFlagKey, true);
    store.commitFrame();
}

void AppCallBack::ReviewRemindCallBack() {}
void AppCallBack::ReviewCallBack() {}

// The reward is only noted here; the earned callback runs when the video closes.
void AppCallBack::RewardBaseVies(const std::string& /*type*/, double /*amount*/) {
    AppSingleton* store = AppSingleton::getInstance();
    // With no earned callback registered the reward is not noted, and RewardClose then takes the
    // plain close path.
    if (!store->getCB_EndReward()) return;
    store->setFlg_EndReward(true);
}

void AppCallBack::RewardDidReceive() {
    runIfRegistered(&AppSingleton::getCB_LoadRewardSuccess, &AppSingleton::setFlg_LoadReward, true);
}

void AppCallBack::RewardOpen() {}

void AppCallBack::RewardStart() {
    runIfRegistered(&AppSingleton::getCB_StartRewardSuccess, &AppSingleton::setFlg_StartReward, true);
}

void AppCallBack::RewardClose() {
    AppSingleton* store = AppSingleton::getInstance();
    if (!store->getCB_CloseReward()) return;
    store->setFlg_CloseReward(true);
    store = AppSingleton::getInstance();
    // One of the two runs, never both. With the end flag true the earned callback runs; with it
    // false, as after a video left early, the close callback does. The flag is not reset here, but
    // by removeShowRewardCallBack or a new store.
    auto cb = store->getFlg_EndReward() ? store->getCB_EndReward() : store->getCB_CloseReward();
    if (cb) cb();
}

void AppCallBack::RewardWithError() {
    runIfRegistered(&AppSingleton::getCB_LoadRewardError, &AppSingleton::setFlg_LoadReward, false);
}

void AppCallBack::notRewardVideo() {
    runIfRegistered(&AppSingleton::getCB_StartRewardError, &AppSingleton::setFlg_StartReward, false);
}
