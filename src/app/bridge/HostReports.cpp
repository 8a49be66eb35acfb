/*
 * Carries a host report from the reporting thread to its AppCallBack handler. deliverHostReport
 * wraps the report in a task for the installed poster, or handles it directly when there is none.
 * The name table translates between reports and the strings the host uses.
 */
#include "app/bridge/HostReports.h"

#include <array>
#include <mutex>
#include <utility>

#include "app/bridge/AppCallBack.h"

namespace {
// Indexed by the enum value, so the order must match HostReport: rewardStart is 9 and its name
// stands at index 9. A missing entry would still compile and leave a null pointer at the end.
constexpr std::array<const char*, kHostReportCount> kNames = {
    "payCallback",          "payCancelCallback", "addPaymentItem",   "hideDialogCallback", "remindDialogCallback",
    "reviewDialogCallback", "rewardBaseVies",    "rewardDidReceive", "rewardOpen",         "rewardStart",
    "rewardClose",          "rewardWithError",   "notRewardVideo",
};

std::mutex& posterMutex() {
    static std::mutex m;
    return m;
}
MainThreadPoster& posterRef() {
    static MainThreadPoster poster;
    return poster;
}

void handle(HostReport report, int argument) {
    switch (report) {
        case HostReport::payCallback: AppCallBack::InAppPurchaseSuccess(); break;
        case HostReport::payCancelCallback: AppCallBack::InAppPurchaseDidFinish(); break;
        case HostReport::addPaymentItem: AppCallBack::addPaymentItem(argument); break;
        case HostReport::hideDialogCallback: AppCallBack::ReviewCancelCallBack(); break;
        case HostReport::remindDialogCallback: AppCallBack::ReviewRemindCallBack(); break;
        case HostReport::reviewDialogCallback: AppCallBack::ReviewCallBack(); break;
        // The report carries no reward type or amount; the handler ignores both, so placeholders
        // are enough.
        case HostReport::rewardBaseVies: AppCallBack::RewardBaseVies("", 0.0); break;
        case HostReport::rewardDidReceive: AppCallBack::RewardDidReceive(); break;
        case HostReport::rewardOpen: AppCallBack::RewardOpen(); break;
        case HostReport::rewardStart: AppCallBack::RewardStart(); break;
        case HostReport::rewardClose: AppCallBack::RewardClose(); break;
        case HostReport::rewardWithError: AppCallBack::RewardWithError(); break;
        case HostReport::notRewardVideo: AppCallBack::notRewardVideo(); break;
    }
}
}  // namespace

const char* hostReportName(HostReport report) {
    // The unsigned cast turns a negative value into a huge index, so one comparison rejects both
    // ends of the range.
    auto i = static_cast<size_t>(report);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<HostReport> hostReportFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<HostReport>(i);
    }
    return std::nullopt;
}

void deliverHostReport(HostReport report, int argument) {
    MainThreadPoster poster;
    {
        // Only the copy is made under the lock. Calling the poster while holding it would deadlock
        // if a handler run at once delivered another report or changed the poster.
        std::lock_guard lock(posterMutex());
        poster = posterRef();
    }
    if (!poster) {
        handle(report, argument);
        return;
    }
    poster([report, argument] { handle(report, argument); });
}

void setMainThreadPoster(MainThreadPoster poster) {
    std::lock_guard lock(posterMutex());
    posterRef() = std::move(poster);
}
