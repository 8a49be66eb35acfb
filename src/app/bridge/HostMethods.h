// The name and call signature of every host method, as a host built on a Java
// activity looks them up. The recording host records them too, so a test or
// the driver sees exactly which method a request would reach.
#pragma once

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
