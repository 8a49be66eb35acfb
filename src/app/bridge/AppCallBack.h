// Reports from the host application, and the registration of the scene
// callbacks they run. Each handler runs on the main thread (HostReports hands
// it over), updates the store's flags and runs the callback a scene registered.
// A handler runs a copy of the callback, so a callback may register or remove
// callbacks while it runs.
#pragma once

#include <functional>
#include <string>

class AppCallBack {
public:
    using Callback = std::function<void()>;

    static void setLoadSuccessCallBack(Callback cb);
    static void setLoadErrorCallBack(Callback cb);
    static void setStartRewardCallBack(Callback cb);
    static void setInRewardCallback(Callback cb);
    static void setRewardCloseCallback(Callback cb);
    static void setRewardCallBack(Callback cb);
    // Also clears the pay flag, so it tells whether this purchase succeeded.
    static void setPaySuccess(Callback cb);
    static void setPayDidFinish(Callback cb);

    static void removeAllCallBack();
    static void removeShowRewardCallBack();
    static void removePayCallBack();

    // Handlers, one per host report.
    static void InAppPurchaseSuccess();
    static void InAppPurchaseDidFinish();
    static void addPaymentItem(int item);
    static void ReviewCancelCallBack();
    static void ReviewRemindCallBack();
    static void ReviewCallBack();
    static void RewardBaseVies(const std::string& type, double amount);
    static void RewardDidReceive();
    static void RewardOpen();
    static void RewardStart();
    static void RewardClose();
    static void RewardWithError();
    static void notRewardVideo();

    // The saved bool that the review dialogue's "not now" answer sets.
    static constexpr const char* kDialogFlagKey = "DialogFlagKey";
};
