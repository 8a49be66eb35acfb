// Requests to the host: each reaches the host method with its arguments, and
// the screenshot is handed over only after its capture succeeded.
#include <gtest/gtest.h>

#include <functional>

#include "app/bridge/AppPlatform.h"
#include "app/bridge/Host.h"
#include "app/bridge/RecordingHost.h"
#include "engine/platform/FileUtils.h"

namespace {
using Arg = HostCall::Arg;

// Puts a recording host in place of the real one, so that a test can compare the method name,
// signature and arguments of each request.
class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screenshot paths expected below, "/saved/screenshot.png", are built on this folder.
        eng::FileUtils::instance().setWritablePath("/saved/");
        Host::setCurrent(&host);
    }
    // The current host points at a member of this fixture, and the capture functions may hold
    // references to locals of the test body. Both are global settings, so they are cleared before
    // those objects are gone and before the next test starts.
    void TearDown() override {
        Host::setCurrent(nullptr);
        AppPlatform::setScreenCapture({});
        AppPlatform::setTextureForgetter({});
    }
    RecordingHost host;
};
}  // namespace

TEST_F(HostCallsTest, EveryRequestReachesItsHostMethod) {
    struct Case {
        std::function<void()> call;
        HostCall expected;
    };
    const Case cases[] = {
        {AppPlatform::LoginPlatformServices, {"LoginPlatformServices", "()V", {}}},
        {AppPlatform::InitAds, {"Initialize", "()V", {}}},
        {AppPlatform::ShowLeaderBoard, {"ShowLeaderBoard", "()V", {}}},
        {[] { AppPlatform::SendScore(5'000'000'123LL); }, {"SendScore", "(J)V", {Arg{std::int64_t{5'000'000'123}}}}},
        {AppPlatform::PreloadReward, {"PreloadReward", "(Ljava/lang/String;)V", {Arg{"admob"}}}},
        {AppPlatform::ShowReward, {"ShowReward", "(Ljava/lang/String;)V", {Arg{"admob"}}}},
        {AppPlatform::InitDialogue, {"InitDialogue", "()V", {}}},
        {AppPlatform::ShowDialogue, {"ShowDialogue", "()V", {}}},
        {[] { AppPlatform::pay(AppPlatform::PAYMENT_STR); }, {"payment", "(I)V", {Arg{std::int64_t{0}}}}},
        {[] { AppPlatform::pay(AppPlatform::PAYMENT_ALL); }, {"payment", "(I)V", {Arg{std::int64_t{3}}}}},
        {AppPlatform::ToTheStor, {"ToTheStore", "()V", {}}},
        {[] { AppPlatform::UnlockAchievement(7); }, {"UnlockAchievement", "(I)V", {Arg{std::int64_t{7}}}}},
        {[] { AppPlatform::ShowBanner("b"); }, {"ShowBannerAd", "(Ljava/lang/String;)V", {Arg{"b"}}}},
        {[] { AppPlatform::HideBanner("b"); }, {"HideBannerAd", "(Ljava/lang/String;)V", {Arg{"b"}}}},
        {[] { AppPlatform::ShowRectangle("r"); }, {"ShowRectangleAd", "(Ljava/lang/String;)V", {Arg{"r"}}}},
        {[] { AppPlatform::HideRectangle("r"); }, {"HideRectangleAd", "(Ljava/lang/String;)V", {Arg{"r"}}}},
        {[] { AppPlatform::ShowInterstitial("i"); }, {"ShowInterstitialAd", "(Ljava/lang/String;)V", {Arg{"i"}}}},
        {[] { AppPlatform::PreloadInterstitial("i", "n"); },
         {"PreloadInterstitialAd", "(Ljava/lang/String;Ljava/lang/String;)V", {Arg{"i"}, Arg{"n"}}}},
        {[] { AppPlatform::SendShare("hello"); }, {"SendShare", "(Ljava/lang/String;)V", {Arg{"hello"}}}},
        {AppPlatform::SaveCachedShot, {"SaveScreenShot", "(Ljava/lang/String;)V", {Arg{"/saved/screenshot.png"}}}},
    };
    for (const Case& c : cases) {
        c.call();
        // Taking the calls also empties the record, so each case starts from nothing and must add
        // exactly one. The ASSERT stops the test before calls[0] is read from an empty list.
        std::vector<HostCall> calls = host.takeCalls();
        ASSERT_EQ(calls.size(), 1u) << c.expected.toString();
        EXPECT_EQ(calls[0], c.expected) << calls[0].toString();
    }

    Host::setCurrent(nullptr);  // no host: requests are dropped
    AppPlatform::ShowReward();
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostCallsTest, ScreenshotsAreHandedOverAfterEachSuccessfulCapture) {
    std::vector<std::string> captured;
    std::vector<AppPlatform::CaptureDone> pending;
    std::vector<size_t> callsWhenForgotten;
    AppPlatform::setScreenCapture([&](const std::string& name, AppPlatform::CaptureDone done) {
        captured.push_back(name);
        pending.push_back(std::move(done));
    });
    // The stale picture must be dropped before the host is told of the new file.
    AppPlatform::setTextureForgetter([&](const std::string& path) {
        EXPECT_EQ(path, "/saved/screenshot.png");
        // Notes how many calls the host had received at the moment the picture was forgotten; this
        // is how the order of the two steps is checked.
        callsWhenForgotten.push_back(host.calls().size());
    });

    // Two requests in a row start two captures; the second is not merged into the first. The
    // capture gets the bare file name and reports the full path.
    AppPlatform::SaveScreenShot();
    AppPlatform::SaveScreenShot();
    EXPECT_EQ(captured, (std::vector<std::string>{"screenshot.png", "screenshot.png"}));
    EXPECT_TRUE(host.calls().empty());  // nothing before the capture reports

    pending[0](true, "/saved/screenshot.png");
    // Looks without taking, so this call is still in the record when the second capture ends.
    ASSERT_EQ(host.calls().size(), 1u);
    pending[1](true, "/saved/screenshot.png");
    const HostCall expected{"SaveScreenShot", "(Ljava/lang/String;)V", {Arg{"/saved/screenshot.png"}}};
    EXPECT_EQ(host.takeCalls(), (std::vector<HostCall>{expected, expected}));
    // The first forgetting saw 0 calls and the second saw 1, the call from the first capture.
    // Telling the host first would give 1 and 2.
    EXPECT_EQ(callsWhenForgotten, (std::vector<size_t>{0, 1}));

    // A failed capture sends nothing to the host and leaves the old picture alone: the forgetter
    // still stands at two runs.
    AppPlatform::SaveScreenShot();
    pending[2](false, "");
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(callsWhenForgotten.size(), 2u);

    AppPlatform::SendTwitterWithCapture("look");
    // Index 3 because this is the fourth capture requested; the text given with the request is
    // held until the capture ends and is sent along with the path.
    pending[3](true, "/saved/screenshot.png");
    EXPECT_EQ(host.takeCalls(), (std::vector<HostCall>{{"SendTwitterWithCapture",
                                                        "(Ljava/lang/String;Ljava/lang/String;)V",
                                                        {Arg{"look"}, Arg{"/saved/screenshot.png"}}}}));
}

// With no capture function set there is nothing to complete the request, so the host hears
// nothing.
TEST_F(HostCallsTest, WithoutACaptureNothingIsHandedOver) {
    AppPlatform::SaveScreenShot();
    AppPlatform::SendLineWithCapture();
    EXPECT_TRUE(host.calls().empty());
}
