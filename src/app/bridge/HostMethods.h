// The name and call signature of every host method, as a host built on a Java
// activity looks them up. The recording host records them too, so a test or
// the driver sees exactly which method a request would reach.
#pragma once

#include <cstdint>
#include <string>

namespace host_methods {

struct Method {
    const char* name;
    const char* signature;
};

inline constexpr Method kLoginPlatformServices{"LoginPlatformServices", "()V"};
inline constexpr Method kInitialize{"Initialize", "()V"};
inline constexpr Method kShowLeaderBoard{"ShowLeaderBoard", "()V"};
inline constexpr Method kSendScore{"SendScore", "(J)V"};
inline constexpr Method kPreloadReward{"PreloadReward", "(Ljava/lang/String;)V"};
inline constexpr Method kShowReward{"ShowReward", "(Ljava/lang/String;)V"};
inline constexpr Method kSaveScreenShot{"SaveScreenShot", "(Ljava/lang/String;)V"};
inline constexpr Method kInitDialogue{"InitDialogue", "()V"};
inline constexpr Method kShowDialogue{"ShowDialogue", "()V"};
inline constexpr Method kPayment{"payment", "(I)V"};
inline constexpr Method kToTheStore{"ToTheStore", "()V"};
inline constexpr Method kUnlockAchievement{"UnlockAchievement", "(I)V"};
inline constexpr Method kShowBannerAd{"ShowBannerAd", "(Ljava/lang/String;)V"};
inline constexpr Method kHideBannerAd{"HideBannerAd", "(Ljava/lang/String;)V"};
inline constexpr Method kShowRectangleAd{"ShowRectangleAd", "(Ljava/lang/String;)V"};
inline constexpr Method kHideRectangleAd{"HideRectangleAd", "(Ljava/lang/String;)V"};
inline constexpr Method kShowInterstitialAd{"ShowInterstitialAd", "(Ljava/lang/String;)V"};
inline constexpr Method kPreloadInterstitialAd{"PreloadInterstitialAd", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr Method kSendShare{"SendShare", "(Ljava/lang/String;)V"};
inline constexpr Method kSendTwitterWithCapture{"SendTwitterWithCapture", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr Method kSendLineWithCapture{"SendLineWithCapture", "(Ljava/lang/String;)V"};
inline constexpr Method kSendFacebookWithCapture{"SendFacebookWithCapture", "(Ljava/lang/String;)V"};
inline constexpr Method kSendShareWithCapture{"SendShareWithCapture", "(Ljava/lang/String;)V"};

}  // namespace host_methods

// Every request of Host, once: X(function, parameters, method, arguments),
// where method is the constant above that the request reaches and arguments
// hands the parameters on in order. A host declares and defines its requests
// from this list, so none can be missed or sent to the wrong method.
#define TEPO_HOST_REQUESTS(X)                                                                                 \
    X(loginPlatformServices, (), kLoginPlatformServices, ())                                                  \
    X(initialize, (), kInitialize, ())                                                                        \
    X(showLeaderBoard, (), kShowLeaderBoard, ())                                                              \
    X(sendScore, (std::int64_t score), kSendScore, (score))                                                   \
    X(preloadReward, (const std::string& network), kPreloadReward, (network))                                 \
    X(showReward, (const std::string& network), kShowReward, (network))                                       \
    X(saveScreenShot, (const std::string& path), kSaveScreenShot, (path))                                     \
    X(initDialogue, (), kInitDialogue, ())                                                                    \
    X(showDialogue, (), kShowDialogue, ())                                                                    \
    X(payment, (int kind), kPayment, (kind))                                                                  \
    X(toTheStore, (), kToTheStore, ())                                                                        \
    X(unlockAchievement, (int id), kUnlockAchievement, (id))                                                  \
    X(showBannerAd, (const std::string& unit), kShowBannerAd, (unit))                                         \
    X(hideBannerAd, (const std::string& unit), kHideBannerAd, (unit))                                         \
    X(showRectangleAd, (const std::string& unit), kShowRectangleAd, (unit))                                   \
    X(hideRectangleAd, (const std::string& unit), kHideRectangleAd, (unit))                                   \
    X(showInterstitialAd, (const std::string& unit), kShowInterstitialAd, (unit))                             \
    X(preloadInterstitialAd, (const std::string& unit, const std::string& network), kPreloadInterstitialAd,   \
      (unit, network))                                                                                        \
    X(sendShare, (const std::string& message), kSendShare, (message))                                         \
    X(sendTwitterWithCapture, (const std::string& message, const std::string& path), kSendTwitterWithCapture, \
      (message, path))                                                                                        \
    X(sendLineWithCapture, (const std::string& path), kSendLineWithCapture, (path))                           \
    X(sendFacebookWithCapture, (const std::string& path), kSendFacebookWithCapture, (path))                   \
    X(sendShareWithCapture, (const std::string& path), kSendShareWithCapture, (path))

// The override of one request, for a host's class body.
#define TEPO_HOST_OVERRIDE(function, parameters, method, arguments) void function parameters override;
// Takes the parentheses off an arguments list.
#define TEPO_HOST_ARGUMENTS(...) __VA_ARGS__
