// The host application seen from the game: one virtual function per request
// that the game can make of it (ads, purchases, the review dialogue, the
// leaderboard, screenshots, the store page). The desktop executable, the
// Java-activity library and the recording host of the tests each implement it.
// A host that does not offer a request keeps the empty default, so the request
// is skipped, as a missing host method is.
#pragma once

#include <cstdint>
#include <string>

class Host {
public:
    virtual ~Host() = default;

    virtual void loginPlatformServices() {}
    virtual void initialize() {}
    virtual void showLeaderBoard() {}
    virtual void sendScore(std::int64_t /*score*/) {}
    virtual void preloadReward(const std::string& /*network*/) {}
    virtual void showReward(const std::string& /*network*/) {}
    virtual void saveScreenShot(const std::string& /*path*/) {}
    virtual void initDialogue() {}
    virtual void showDialogue() {}
    virtual void payment(int /*kind*/) {}
    virtual void toTheStore() {}

    // Offered to the game but not used by any screen today.
    virtual void unlockAchievement(int /*id*/) {}
    virtual void showBannerAd(const std::string& /*unit*/) {}
    virtual void hideBannerAd(const std::string& /*unit*/) {}
    virtual void showRectangleAd(const std::string& /*unit*/) {}
    virtual void hideRectangleAd(const std::string& /*unit*/) {}
    virtual void showInterstitialAd(const std::string& /*unit*/) {}
    virtual void preloadInterstitialAd(const std::string& /*unit*/, const std::string& /*network*/) {}
    virtual void sendShare(const std::string& /*message*/) {}
    virtual void sendTwitterWithCapture(const std::string& /*message*/, const std::string& /*path*/) {}
    virtual void sendLineWithCapture(const std::string& /*path*/) {}
    virtual void sendFacebookWithCapture(const std::string& /*path*/) {}
    virtual void sendShareWithCapture(const std::string& /*path*/) {}

    // The host that requests go to; null (the start) drops every request.
    // Not owned: the host outlives the game's use of it.
    static Host* current();
    static void setCurrent(Host* host);
};
