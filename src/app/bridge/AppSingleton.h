// The store of what the scenes registered with the host bridge: the callbacks
// that the host's reports run, the flags those reports leave behind and the
// reward-video reload retry count. One store at a time; dropping it (at
// launch) clears every registration, and the next use builds a new one.
#pragma once

#include <functional>
#include <memory>

// Plain storage: setting a callback or a flag runs nothing, and the rules that link them are in
// AppCallBack. There is no lock, so calls must not overlap between threads.
class AppSingleton {
public:
    using Callback = std::function<void()>;

    // Never null. The pointer stays valid only until destructInstance, so code that runs callbacks
    // should fetch it again afterwards.
    static AppSingleton* getInstance();
    static void destructInstance();

    virtual ~AppSingleton() = default;

    // The callback getters return copies, empty when nothing is registered. A caller can therefore
    // test the result, and run it even after the slot has been replaced.
    virtual Callback getCB_LoadRewardSuccess() { return CB_LoadRewardSuccess; }
    virtual void setCB_LoadRewardSuccess(Callback cb) { CB_LoadRewardSuccess = std::move(cb); }
    virtual Callback getCB_LoadRewardError() { return CB_LoadRewardError; }
    virtual void setCB_LoadRewardError(Callback cb) { CB_LoadRewardError = std::move(cb); }
    virtual Callback getCB_StartRewardSuccess() { return CB_StartRewardSuccess; }
    virtual void setCB_StartRewardSuccess(Callback cb) { CB_StartRewardSuccess = std::move(cb); }
    virtual Callback getCB_StartRewardError() { return CB_StartRewardError; }
    virtual void setCB_StartRewardError(Callback cb) { CB_StartRewardError = std::move(cb); }
    virtual Callback getCB_EndReward() { return CB_EndReward; }
    virtual void setCB_EndReward(Callback cb) { CB_EndReward = std::move(cb); }
    virtual Callback getCB_CloseReward() { return CB_CloseReward; }
    virtual void setCB_CloseReward(Callback cb) { CB_CloseReward = std::move(cb); }
    virtual bool getFlg_LoadReward() { return Flg_LoadReward; }
    virtual void setFlg_LoadReward(bool v) { Flg_LoadReward = v; }
    virtual bool getFlg_StartReward() { return Flg_StartReward; }
    virtual void setFlg_StartReward(bool v) { Flg_StartReward = v; }
    virtual bool getFlg_EndReward() { return Flg_EndReward; }
    virtual void setFlg_EndReward(bool v) { Flg_EndReward = v; }
    virtual bool getFlg_CloseReward() { return Flg_CloseReward; }
    virtual void setFlg_CloseReward(bool v) { Flg_CloseReward = v; }
    // Counts failed loads for onRewardLoadError, which adds one and asks for another video while
    // the count is at most 9. The tenth failure sets it back to 0 and asks for nothing.
    virtual int getLoadCount() { return LoadCount; }
    virtual void setLoadCount(int v) { LoadCount = v; }
    virtual Callback getCB_PaySuccess() { return CB_PaySuccess; }
    virtual void setCB_PaySuccess(Callback cb) { CB_PaySuccess = std::move(cb); }
    virtual Callback getCB_PayDidFinish() { return CB_PayDidFinish; }
    virtual void setCB_PayDidFinish(Callback cb) { CB_PayDidFinish = std::move(cb); }
    virtual bool getFlg_Pay() { return Flg_Pay; }
    virtual void setFlg_Pay(bool v) { Flg_Pay = v; }

private:
    // Private, so getInstance is the way to obtain a store, and each one starts with empty
    // callbacks, false flags and a zero count.
    AppSingleton() { init(); }
    void init();

    Callback CB_LoadRewardSuccess;
    Callback CB_LoadRewardError;
    Callback CB_StartRewardSuccess;
    Callback CB_StartRewardError;
    Callback CB_EndReward;
    Callback CB_CloseReward;
    bool Flg_LoadReward = false;
    bool Flg_StartReward = false;
    // Set when the reward is earned and read when the video closes, to choose between CB_EndReward
    // and CB_CloseReward.
    bool Flg_EndReward = false;
    bool Flg_CloseReward = false;
    int LoadCount = 0;
    Callback CB_PaySuccess;
    Callback CB_PayDidFinish;
    // Cleared when a pay-success callback is registered and set by the success report, so it
    // describes the latest purchase.
    bool Flg_Pay = false;
};
