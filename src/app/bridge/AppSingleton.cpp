/*
 * Keeps the one store in a static unique_ptr that getInstance fills on demand and destructInstance
 * empties.
 */
#include "app/bridge/AppSingleton.h"

namespace {
std::unique_ptr<AppSingleton>& instanceRef() {
    static std::unique_ptr<AppSingleton> instance;
    return instance;
}
}  // namespace

AppSingleton* AppSingleton::getInstance() {
    auto& instance = instanceRef();
    if (!instance) instance.reset(new AppSingleton());
    return instance.get();
}

// Does nothing when no store exists. Otherwise the callbacks are destroyed with the store,
// including whatever they captured.
void AppSingleton::destructInstance() { instanceRef().reset(); }

void AppSingleton::init() {
    CB_LoadRewardSuccess = nullptr;
    CB_LoadRewardError = nullptr;
    CB_StartRewardSuccess = nullptr;
    CB_StartRewardError = nullptr;
    CB_EndReward = nullptr;
    CB_CloseReward = nullptr;
    CB_PaySuccess = nullptr;
    CB_PayDidFinish = nullptr;
    Flg_LoadReward = false;
    Flg_StartReward = false;
    Flg_EndReward = false;
    Flg_CloseReward = false;
    LoadCount = 0;
    Flg_Pay = false;
}
