#include "app/bridge/RecordingHost.h"

#include <utility>

namespace hm = host_methods;

std::string HostCall::toString() const {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        if (const auto* n = std::get_if<std::int64_t>(&args[i])) {
            out += std::to_string(*n);
        } else {
            out += "\"" + std::get<std::string>(args[i]) + "\"";
        }
    }
    return out + ")";
}

void RecordingHost::record(hm::Method method, std::vector<HostCall::Arg> args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({method.name, method.signature, std::move(args)});
}

std::vector<HostCall> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<HostCall> RecordingHost::takeCalls() {
    std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
}

void RecordingHost::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingHost::loginPlatformServices() { record(hm::kLoginPlatformServices); }
void RecordingHost::initialize() { record(hm::kInitialize); }
void RecordingHost::showLeaderBoard() { record(hm::kShowLeaderBoard); }
void RecordingHost::sendScore(std::int64_t score) { record(hm::kSendScore, {score}); }
void RecordingHost::preloadReward(const std::string& network) { record(hm::kPreloadReward, {network}); }
void RecordingHost::showReward(const std::string& network) { record(hm::kShowReward, {network}); }
void RecordingHost::saveScreenShot(const std::string& path) { record(hm::kSaveScreenShot, {path}); }
void RecordingHost::initDialogue() { record(hm::kInitDialogue); }
void RecordingHost::showDialogue() { record(hm::kShowDialogue); }
void RecordingHost::payment(int kind) { record(hm::kPayment, {std::int64_t{kind}}); }
void RecordingHost::toTheStore() { record(hm::kToTheStore); }
void RecordingHost::unlockAchievement(int id) { record(hm::kUnlockAchievement, {std::int64_t{id}}); }
void RecordingHost::showBannerAd(const std::string& unit) { record(hm::kShowBannerAd, {unit}); }
void RecordingHost::hideBannerAd(const std::string& unit) { record(hm::kHideBannerAd, {unit}); }
void RecordingHost::showRectangleAd(const std::string& unit) { record(hm::kShowRectangleAd, {unit}); }
void RecordingHost::hideRectangleAd(const std::string& unit) { record(hm::kHideRectangleAd, {unit}); }
void RecordingHost::showInterstitialAd(const std::string& unit) { record(hm::kShowInterstitialAd, {unit}); }
void RecordingHost::preloadInterstitialAd(const std::string& unit, const std::string& network) {
    record(hm::kPreloadInterstitialAd, {unit, network});
}
void RecordingHost::sendShare(const std::string& message) { record(hm::kSendShare, {message}); }
void RecordingHost::sendTwitterWithCapture(const std::string& message, const std::string& path) {
    record(hm::kSendTwitterWithCapture, {message, path});
}
void RecordingHost::sendLineWithCapture(const std::string& path) { record(hm::kSendLineWithCapture, {path}); }
void RecordingHost::sendFacebookWithCapture(const std::string& path) { record(hm::kSendFacebookWithCapture, {path}); }
void RecordingHost::sendShareWithCapture(const std::string& path) { record(hm::kSendShareWithCapture, {path}); }
