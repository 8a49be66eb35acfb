// The entry for the host's reports (a purchase went through, a video started,
// ...). A host may report from any thread; each report hands its AppCallBack
// handler to the main thread through the installed poster, so the handlers run
// there, one after another, in the order the host reported. The application
// installs the director's main-thread queue; until then a report is handled at
// once on the calling thread, which is what single-threaded tests want.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

enum class HostReport {
    payCallback,
    payCancelCallback,
    addPaymentItem,
    hideDialogCallback,
    remindDialogCallback,
    reviewDialogCallback,
    rewardBaseVies,
    rewardDidReceive,
    rewardOpen,
    rewardStart,
    rewardClose,
    rewardWithError,
    notRewardVideo,
};

inline constexpr int kHostReportCount = 13;

// The host-side name of a report, as the host's native method is called.
const char* hostReportName(HostReport report);
std::optional<HostReport> hostReportFromName(std::string_view name);

// Safe to call from any thread. The argument is used by addPaymentItem only.
void deliverHostReport(HostReport report, int argument = 0);

using MainThreadPoster = std::function<void(std::function<void()>)>;
// An empty poster restores handling at once on the reporting thread.
void setMainThreadPoster(MainThreadPoster poster);
