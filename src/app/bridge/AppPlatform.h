// Requests from the game to the host application: one static function per
// host method. None of them waits for an answer; where the host answers, it
// does so later through the reports handled by AppCallBack. With no host, or a
// host that does not offer a method, the request is dropped silently.
#pragma once

#include <functional>
#include <string>

class AppPlatform {
public:
    enum payment { PAYMENT_STR = 0, PAYMENT_PHY = 1, PAYMENT_FIG = 2, PAYMENT_ALL = 3 };

    static void LoginPlatformServices();
    static void InitAds();
    static void ShowLeaderBoard();
    static void SendScore(long long score);
    static void PreloadReward();
    static void ShowReward();
    // Captures the next frame into "screenshot.png" in the writable folder and,
    // once the capture has succeeded, hands the host the file's full path.
    static void SaveScreenShot();
    static void InitDialogue();
    static void ShowDialogue();
    static void pay(payment kind);
    static void ToTheStor();

    static void UnlockAchievement(int id);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static void ShowRectangle(const std::string& unit);
    static void HideRectangle(const std::string& unit);
    static void ShowInterstitial(const std::string& unit);
    static void PreloadInterstitial(const std::string& unit, const std::string& network);
    static void SendShare(const std::string& message);
    // Capture "screenshot.png" first, then share it with the message or alone.
    static void SendTwitterWithCapture(const std::string& message);
    static void SendLineWithCapture();
    static void SendFacebookWithCapture();
    static void SendShareWithCapture();
    // Capture only; and hand the last capture to the host without a new one.
    static void ScreenShot();
    static void SaveCachedShot();

    // The screen capture lives in the renderer, above this layer, so the
    // application installs it. A capture writes the next frame to the named
    // file in the writable folder and later reports success and the file's
    // full path. Without one, every capture fails.
    using CaptureDone = std::function<void(bool ok, const std::string& fullPath)>;
    using ScreenCapture = std::function<void(const std::string& fileName, CaptureDone done)>;
    static void setScreenCapture(ScreenCapture capture);
    // Drops the picture cached under a path so that the next use of the same
    // name reads the new file.
    static void setTextureForgetter(std::function<void(const std::string& fullPath)> forget);

    static constexpr const char* kRewardNetwork = "admob";
    static constexpr const char* kScreenshotFile = "screenshot.png";
    // The writable-folder path followed directly by the screenshot's name.
    static std::string screenshotPath();
};
