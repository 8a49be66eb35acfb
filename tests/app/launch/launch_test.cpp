// The launch handler: the design size it picks for a frame, what the anchors
// then measure, the host requests it makes, the asset folders, the first
// scene it runs through the routes, the reward reload retry, and the
// background and foreground handlers.
#include <gtest/gtest.h>

#include <filesystem>

#include "LaunchTest.h"
#include "app/bridge/AppCallBack.h"
#include "app/bridge/AppPlatform.h"
#include "app/bridge/AppSingleton.h"
#include "app/bridge/HostReports.h"
#include "data/GameData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/support/GLContext.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"

using eng::Size;
using eng::Vec2;

namespace {
struct Screen {
    const char* name;
    Size frame;
    Size design;  // what the policy makes of it
    Size usable;  // the anchors' area
    Vec2 offset;  // of the usable area in the visible one
    Vec2 top, left, right, topRight, bottomLeft;
};

void expectPoint(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}
}  // namespace

TEST_F(LaunchTest, DesignSizeFollowsTheFrameAndAnchorsSitOnTheDesignArea) {
    const std::vector<Screen> screens = {
        // Taller than 1.65: the design width stays 640.
        {"640x1136",
         {640, 1136},
         {640, 1136},
         {640, 1136},
         {0, 0},
         {320, 1136},
         {0, 568},
         {640, 568},
         {640, 1136},
         {0, 0}},
        {"1080x1920",
         {1080, 1920},
         {640, 1137.78f},
         {640, 1136},
         {0, 0},
         {320, 1136},
         {0, 568},
         {640, 568},
         {640, 1136},
         {0, 0}},
        {"640x1280",
         {640, 1280},
         {640, 1280},
         {640, 1136},
         {0, 72},
         {320, 1208},
         {0, 640},
         {640, 640},
         {640, 1208},
         {0, 72}},
        // A little less tall than the design area: the height is cut to whole points.
        {"960x1600",
         {960, 1600},
         {640, 1066.67f},
         {640, 1066},
         {0, 0},
         {320, 1066},
         {0, 533},
         {640, 533},
         {640, 1066},
         {0, 0}},
        // At most 1.65: the design height stays 1136, the margins are split.
        {"768x1024",
         {768, 1024},
         {852, 1136},
         {640, 1136},
         {106, 0},
         {426, 1136},
         {106, 568},
         {746, 568},
         {746, 1136},
         {106, 0}},
        {"1000x1650 (exactly 1.65)",
         {1000, 1650},
         {688.48f, 1136},
         {640, 1136},
         {24, 0},
         {344, 1136},
         {24, 568},
         {664, 568},
         {664, 1136},
         {24, 0}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        launch(s.frame.width, s.frame.height);
        const Size design = director->getWinSize();
        EXPECT_NEAR(design.width, s.design.width, 0.01f);
        EXPECT_NEAR(design.height, s.design.height, 0.01f);

        ViewPoint::remeasure();
        EXPECT_EQ(ViewPoint::getVisibleSize(), s.usable);
        expectPoint(ViewPoint::getInstance()->getOffset(), s.offset, "offset");
        expectPoint(ViewPoint::top(0, 0), s.top, "top");
        expectPoint(ViewPoint::left(0, 0), s.left, "left");
        expectPoint(ViewPoint::right(0, 0), s.right, "right");
        expectPoint(ViewPoint::topRight(0, 0), s.topRight, "topRight");
        expectPoint(ViewPoint::bottomLeft(0, 0), s.bottomLeft, "bottomLeft");
        // The other anchors and the offsets they add, from the same area.
        const Vec2 o = s.offset;
        const Size u = s.usable;
        expectPoint(ViewPoint::center(10, -20), {o.x + u.width / 2 + 10, o.y + u.height / 2 - 20}, "center");
        expectPoint(ViewPoint::bottom(0, 50), {o.x + u.width / 2, o.y + 50}, "bottom");
        expectPoint(ViewPoint::topLeft(5, -5), {o.x + 5, o.y + u.height - 5}, "topLeft");
        expectPoint(ViewPoint::bottomRight(-5, 5), {o.x + u.width - 5, o.y + 5}, "bottomRight");
    }
}

TEST_F(LaunchTest, AnchorsKeepTheAreaOfTheirFirstUse) {
    launch(768, 1024);
    ViewPoint::remeasure();
    const Vec2 right = ViewPoint::right(0, 0);
    launch(640, 1136);  // the view changes; the anchors are not measured again
    expectPoint(ViewPoint::right(0, 0), right, "right");
    EXPECT_EQ(ViewPoint::getLocation("nothing", ""), Vec2(0, 0));
}

TEST_F(LaunchTest, LaunchAsksTheHostSetsTheLoopAndAddsTheFolders) {
    launch(640, 1136);
    EXPECT_EQ(takeHostMethods(), (std::vector<std::string>{"Initialize", "LoginPlatformServices"}));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-7);
    EXPECT_EQ(eng::FileUtils::instance().getSearchPaths(),
              (std::vector<std::string>{"tex", "tex/tex_tepo", "stage", "data", "bgm", "se", "fonts", "image",
                                        "image/dropItem", "image/tutorial", "image/back", "image/button", "image/tree",
                                        "image/message", "data"}));
    // The data tables are found through them.
    GameData::getInstance()->init();
    EXPECT_TRUE(GameData::getInstance()->isRegUsable());

    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    const auto frames = director->getFrameCount();
    director->stepFrame(nullptr);
    EXPECT_EQ(director->getFrameCount(), frames);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(LaunchTest, FirstSceneIsTheOpeningUntilItHasBeenSeenThenTheTitle) {
    launch(640, 1136);
    EXPECT_EQ(runningScene(), "OpeningScene");

    director->reset();
    store.setBool("ProgressOpning", true);
    launch(640, 1136);
    EXPECT_EQ(runningScene(), "TitleScene");  // run at once, not at the next frame
    EXPECT_FALSE(director->isInTransition());
}

TEST_F(LaunchTest, RoutesOpenTheirSceneWithTheirTransitionOrLogOneLineWithoutIt) {
    launch(640, 1136);
    std::vector<std::pair<std::optional<int>, std::string>> made;
    eng::SceneRegistry::add("DetailScene", [&made](std::optional<int> stage) {
        made.push_back({stage, "DetailScene"});
        auto scene = eng::Scene::create();
        scene->setName("DetailScene");
        return scene;
    });
    openDetail(4);
    director->stepFrame(nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, 4);
    EXPECT_EQ(runningScene(), "DetailScene");
    EXPECT_TRUE(director->isInTransition());  // the 0.2 s cross-fade

    // A scene that cannot be made leaves the running one in place.
    eng::SceneRegistry::add("HomeScene", [](std::optional<int>) { return eng::Ptr<eng::Scene>(); });
    logged.clear();
    openHome();
    director->stepFrame(nullptr);
    EXPECT_EQ(runningScene(), "DetailScene");
    EXPECT_EQ(logged, (std::vector<std::string>{"routes: no scene HomeScene to open yet"}));
}

TEST_F(LaunchTest, FailedRewardLoadsAskAgainNineTimesThenRest) {
    launch(640, 1136);
    takeHostMethods();
    auto failLoad = [this] {
        deliverHostReport(HostReport::rewardWithError);
        director->stepFrame(nullptr);  // reports run on the main thread's queue
    };
    deliverHostReport(HostReport::rewardWithError);
    EXPECT_EQ(AppSingleton::getInstance()->getLoadCount(), 0) << "handled before the next frame";
    director->stepFrame(nullptr);
    EXPECT_EQ(AppSingleton::getInstance()->getLoadCount(), 1);

    for (int i = 2; i <= 9; ++i) {
        if (i == 5) {
            // A successful load or a scene's new reward set-up leaves the count alone.
            deliverHostReport(HostReport::rewardDidReceive);
            AppCallBack::removeShowRewardCallBack();
        }
        failLoad();
    }
    EXPECT_EQ(AppSingleton::getInstance()->getLoadCount(), 9);
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>(9, "PreloadReward"));

    failLoad();  // the tenth
    EXPECT_EQ(AppSingleton::getInstance()->getLoadCount(), 0);
    EXPECT_TRUE(takeHostMethods().empty());

    failLoad();  // a new series
    EXPECT_EQ(AppSingleton::getInstance()->getLoadCount(), 1);
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"PreloadReward"});
}

TEST_F(LaunchTest, AScreenshotIsCapturedFromTheNextFrameThenHandedToTheHost) {
    eng::test::GLContext gl(640, 1136);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const std::string writable = eng::test::scratchFolder("writable");
    eng::FileUtils::instance().setWritablePath(writable);
    launch(640, 1136);
    takeHostMethods();

    AppPlatform::SaveScreenShot();
    EXPECT_TRUE(host.calls().empty()) << "nothing before the frame is drawn";
    gl.renderer().beginFrame();
    director->stepFrame(&gl.renderer());
    gl.renderer().endFrame();
    director->stepFrame(nullptr);

    const auto calls = host.takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "SaveScreenShot");
    const std::string path = eng::FileUtils::instance().getWritablePath() + "screenshot.png";
    EXPECT_EQ(calls[0].args, std::vector<HostCall::Arg>{path});
    EXPECT_TRUE(std::filesystem::exists(path));
}
