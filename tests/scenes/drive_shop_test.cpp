// The shop through the driver, as a player and the host would go through it:
// taps on the real screen, the host's requests as the recording host saw
// them, and the host's pay reports sent by name.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>

#include "DriveSession.h"
#include "SceneTest.h"
#include "app/launch/AppDelegate.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/support/GLContext.h"
#include "support/KeepVideoLoaded.h"

namespace {
class DriveShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        tepo_test::keepVideoLoaded();
        drive::Options options;
        options.saveDir = eng::test::scratchFolder("drive-shop");
        options.assetsDir = builtAssets();
        session = std::make_unique<drive::Session>(options, [](Host* host) {
            return std::shared_ptr<eng::Application>(createApplication(host), [](eng::Application*) {});
        });
        std::string error;
        ASSERT_TRUE(session->open(error)) << error;
        // The tables and saved values of this process may have been read elsewhere.
        eng::FileUtils::instance().setSearchPaths(AppDelegate::searchFolders());
        StageData::getInstance()->init();
        ItemData::getInstance()->init();
        RareCharaData::getInstance()->init();
        DropOfTreesData::getInstance()->init();
    }
    void TearDown() override { session.reset(); }

    rapidjson::Document state() {
        rapidjson::Document d;
        d.Parse(session->handle("state").c_str());
        return d;
    }
    std::optional<std::pair<int, int>> where(const std::string& picture) {
        auto s = state();
        for (const auto& p : s["pictures"].GetArray())
            if (picture == p["name"].GetString())
                return std::make_pair(static_cast<int>(p["x"].GetDouble()), static_cast<int>(p["y"].GetDouble()));
        return std::nullopt;
    }
    // Where a picture of the shop is; the pictures are always built, so a
    // missing one fails the test.
    std::pair<int, int> at(const std::string& picture) {
        auto found = where(picture);
        EXPECT_TRUE(found) << picture << " is not on the screen";
        return found.value_or(std::make_pair(-1000, -1000));
    }
    // The state is read once: reading it takes the host's calls.
    static int count(const rapidjson::Document& s, const std::string& picture) {
        int n = 0;
        for (const auto& p : s["pictures"].GetArray()) n += picture == p["name"].GetString();
        return n;
    }
    void touch(const std::string& phase, int finger, std::pair<int, int> at) {
        ASSERT_EQ(session->handle(phase + " " + std::to_string(at.first) + " " + std::to_string(at.second) + " " +
                                  std::to_string(finger)),
                  R"({"ok":true})");
    }
    void openShop() {
        session->handle("set ProgressOpning true");
        session->handle("set Str 1");
        session->handle("set Phy 1");
        session->handle("set Fig 1");
        GameData::getInstance()->init();
        session->handle("frames 1");
        ASSERT_EQ(session->handle("scene ChargesScene"), R"({"ok":true})");
        session->handle("frames 60");
    }
    void tap(std::pair<int, int> at) {
        ASSERT_EQ(session->handle("tap " + std::to_string(at.first) + " " + std::to_string(at.second)),
                  R"({"ok":true})");
        session->handle("frames 2");
    }
    std::vector<int> payments(const rapidjson::Document& s) {
        std::vector<int> kinds;
        for (const auto& call : s["host"].GetArray())
            if (std::string(call["method"].GetString()) == "payment") kinds.push_back(call["args"][0].GetInt());
        return kinds;
    }
    std::unique_ptr<drive::Session> session;
};
}  // namespace

TEST_F(DriveShopTest, APurchaseIsPaidByTheHostAndACancelledOneChangesNothing) {
    openShop();
    const auto fig = at("charge_btn_fig_up.png");
    const auto str = at("charge_btn_str_up.png");
    ASSERT_FALSE(HasFailure());

    tap(fig);
    auto s = state();
    EXPECT_EQ(payments(s), std::vector<int>{2});
    EXPECT_TRUE(where("reload_icon.png")) << "the spinner turns";
    session->handle("host payCallback");
    session->handle("frames 2");
    session->handle("host payCancelCallback");
    session->handle("frames 2");
    s = state();
    EXPECT_EQ(s["store"]["Fig"].GetInt(), 51);
    EXPECT_FALSE(where("reload_icon.png"));

    tap(str);
    EXPECT_EQ(payments(state()), std::vector<int>{0});
    session->handle("host payCancelCallback");
    session->handle("frames 2");
    s = state();
    EXPECT_EQ(s["store"]["Str"].GetInt(), 1);
    EXPECT_FALSE(where("reload_icon.png"));
}

// Two fingers press the strength and the physical purchase together: only the
// purchase whose finger lifts first is asked for, whichever finger that is,
// in one frame or one after the other, and the other finger's release starts
// nothing. The host's success report grants
// that purchase once, and the end of its flow leaves the shop idle: one
// spinner went up and none is left, and the next purchase goes through.
TEST_F(DriveShopTest, TwoFingersOnTwoPurchasesStartOneFlowThatEndsIdle) {
    struct Case {
        const char* name;
        bool strFirst;      // which finger lifts first
        bool frameBetween;  // the spinner is up before the second finger lifts
    };
    for (const Case c :
         {Case{"strength first, one frame", true, false}, Case{"physical first, one frame", false, false},
          Case{"strength first, then physical", true, true}, Case{"physical first, then strength", false, true}}) {
        SCOPED_TRACE(c.name);
        openShop();
        const auto str = at("charge_btn_str_up.png");
        const auto phy = at("charge_btn_phy_up.png");
        const auto fig = at("charge_btn_fig_up.png");
        ASSERT_GE(fig.first, 0);
        state();  // forget the host calls made so far

        touch("down", 1, str);
        touch("down", 2, phy);
        session->handle("frames 2");
        touch("up", c.strFirst ? 1 : 2, c.strFirst ? str : phy);
        if (c.frameBetween) session->handle("frames 2");
        touch("up", c.strFirst ? 2 : 1, c.strFirst ? phy : str);
        session->handle("frames 2");
        auto s = state();
        const std::vector<int> asked = payments(s);
        ASSERT_EQ(asked.size(), 1u) << "one purchase flow at a time";
        EXPECT_EQ(asked[0], c.strFirst ? 0 : 1) << "the purchase whose finger lifted first";
        EXPECT_EQ(count(s, "reload_icon.png"), 1);

        session->handle("host payCallback");
        session->handle("frames 2");
        session->handle("host payCallback");  // a second report of the same purchase grants nothing
        session->handle("frames 2");
        session->handle("host payCancelCallback");
        session->handle("frames 2");
        s = state();
        EXPECT_EQ(s["store"]["Str"].GetInt(), asked[0] == 0 ? 51 : 1);
        EXPECT_EQ(s["store"]["Phy"].GetInt(), asked[0] == 1 ? 51 : 1);
        EXPECT_EQ(count(s, "reload_icon.png"), 0) << "the shop is idle again";

        tap(fig);
        s = state();
        EXPECT_EQ(payments(s), std::vector<int>{2});
        EXPECT_EQ(count(s, "reload_icon.png"), 1);
        session->handle("host payCancelCallback");
        session->handle("frames 2");
        EXPECT_EQ(count(state(), "reload_icon.png"), 0);
    }
}

// A finger already down on the heading or the header's ranking when a
// purchase starts neither leaves the shop nor asks the host for anything when
// it lifts under the spinner.
TEST_F(DriveShopTest, AFingerDownBeforeThePurchaseStartsNothingUnderTheSpinner) {
    for (const char* picture : {"heading_btn_shop_up.png", "ui_btn_ranking.png"}) {
        SCOPED_TRACE(picture);
        openShop();
        const auto leave = at(picture);
        const auto fig = at("charge_btn_fig_up.png");
        ASSERT_GE(fig.first, 0);
        state();
        touch("down", 1, leave);
        session->handle("frames 2");
        tap(fig);
        touch("up", 1, leave);
        session->handle("frames 90");
        EXPECT_EQ(session->sceneName(), "ChargesScene");
        auto s = state();
        EXPECT_EQ(count(s, "reload_icon.png"), 1);
        EXPECT_EQ(payments(s), std::vector<int>{2});
        EXPECT_EQ(s["host"].Size(), 1u) << "only the purchase reaches the host";
        session->handle("host payCancelCallback");
        session->handle("frames 2");
    }
}
