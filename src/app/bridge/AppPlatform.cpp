/*
 * Passes the game's requests to the current Host, if there is one. Plain requests go straight
 * through toHost; those that need a picture go through captureThen first, and reach the host only
 * after the installed screen capture reports success. The host pointer, the capture function and
 * the texture forgetter are shared state of this file, set from outside, and each may be absent.
 */
#include "app/bridge/AppPlatform.h"

#include <utility>

#include "app/bridge/Host.h"
#include "engine/platform/FileUtils.h"

namespace {
Host* currentHost = nullptr;

// A function-local static is built on first use, so installing or reading the capture does not
// depend on the order in which source files initialise their globals.
AppPlatform::ScreenCapture& captureRef() {
    static AppPlatform::ScreenCapture capture;
    return capture;
}
std::function<void(const std::string&)>& forgetRef() {
    static std::function<void(const std::string&)> forget;
    return forget;
}

// Runs the call before returning, so lambdas passed here may capture by reference. The host is
// looked up at that moment: after a capture, it is the host current at completion, not at the
// request.
template <typename Call>
void toHost(Call&& call) {
    if (Host* h = Host::current()) call(*h);
}

// Captures the screenshot and, on success, runs then(full path) with the
// stale picture already dropped from the cache.
void captureThen(std::function<void(const std::string&)> then) {
    // With no capture installed the request ends here, and then is never run.
    if (!captureRef()) return;
    // The continuation is moved into the callback because the capture may finish after this
    // function has returned.
    captureRef()(AppPlatform::kScreenshotFile, [then = std::move(then)](bool ok, const std::string& reported) {
        if (!ok) return;
        // Must come before then, so that whoever loads the picture next under this path gets the
        // new file.
        if (forgetRef()) forgetRef()(reported);
        if (then) then(AppPlatform::screenshotPath());
    });
}
}  // namespace

Host* Host::current() { return currentHost; }
void Host::setCurrent(Host* host) { currentHost = host; }

// No separator is inserted, so the writable path has to end with one: "/data/" gives
// "/data/screenshot.png".
std::string AppPlatform::screenshotPath() { return eng::FileUtils::instance().getWritablePath() + kScreenshotFile; }

void AppPlatform::setScreenCapture(ScreenCapture capture) { captureRef() = std::move(capture); }
void AppPlatform::setTextureForgetter(std::function<void(const std::string&)> forget) {
    forgetRef() = std::move(forget);
}

void AppPlatform::LoginPlatformServices() {
    toHost([](Host& h) { h.loginPlatformServices(); });
}
void AppPlatform::InitAds() {
    toHost([](Host& h) { h.initialize(); });
}
void AppPlatform::ShowLeaderBoard() {
    toHost([](Host& h) { h.showLeaderBoard(); });
}
void AppPlatform::SendScore(long long score) {
    toHost([score](Host& h) { h.sendScore(score); });
}
void AppPlatform::PreloadReward() {
    toHost([](Host& h) { h.preloadReward(kRewardNetwork); });
}
void AppPlatform::ShowReward() {
    toHost([](Host& h) { h.showReward(kRewardNetwork); });
}
void AppPlatform::SaveScreenShot() {
    captureThen([](const std::string& path) { toHost([&](Host& h) { h.saveScreenShot(path); }); });
}
void AppPlatform::InitDialogue() {
    toHost([](Host& h) { h.initDialogue(); });
}
void AppPlatform::ShowDialogue() {
    toHost([](Host& h) { h.showDialogue(); });
}
// The enum value itself is what the host receives, so PAYMENT_FIG arrives as 2; renumbering the
// enum changes what is bought.
void AppPlatform::pay(payment kind) {
    toHost([kind](Host& h) { h.payment(static_cast<int>(kind)); });
}
void AppPlatform::ToTheStor() {
    toHost([](Host& h) { h.toTheStore(); });
}

void AppPlatform::UnlockAchievement(int id) {
    toHost([id](Host& h) { h.unlockAchievement(id); });
}
void AppPlatform::ShowBanner(const std::string& unit) {
    toHost([&](Host& h) { h.showBannerAd(unit); });
}
void AppPlatform::HideBanner(const std::string& unit) {
    toHost([&](Host& h) { h.hideBannerAd(unit); });
}
void AppPlatform::ShowRectangle(const std::string& unit) {
    toHost([&](Host& h) { h.showRectangleAd(unit); });
}
void AppPlatform::HideRectangle(const std::string& unit) {
    toHost([&](Host& h) { h.hideRectangleAd(unit); });
}
void AppPlatform::ShowInterstitial(const std::string& unit) {
    toHost([&](Host& h) { h.showInterstitialAd(unit); });
}
void AppPlatform::PreloadInterstitial(const std::string& unit, const std::string& network) {
    toHost([&](Host& h) { h.preloadInterstitialAd(unit, network); });
}
void AppPlatform::SendShare(const std::string& message) {
    toHost([&](Host& h) { h.sendShare(message); });
}
void AppPlatform::SendTwitterWithCapture(const std::string& message) {
    // The message is copied into the lambda, since the caller's string may be gone when the
    // capture completes. The inner lambda can use references because toHost runs it at once.
    captureThen(
        [message](const std::string& path) { toHost([&](Host& h) { h.sendTwitterWithCapture(message, path); }); });
}
void AppPlatform::SendLineWithCapture() {
    captureThen([](const std::string& path) { toHost([&](Host& h) { h.sendLineWithCapture(path); }); });
}
void AppPlatform::SendFacebookWithCapture() {
    captureThen([](const std::string& path) { toHost([&](Host& h) { h.sendFacebookWithCapture(path); }); });
}
void AppPlatform::SendShareWithCapture() {
    captureThen([](const std::string& path) { toHost([&](Host& h) { h.sendShareWithCapture(path); }); });
}
// The empty continuation still lets a successful capture drop the cached picture.
void AppPlatform::ScreenShot() { captureThen({}); }
// Does not check that a capture was ever made; the host gets the path either way.
void AppPlatform::SaveCachedShot() {
    toHost([](Host& h) { h.saveScreenShot(screenshotPath()); });
}
