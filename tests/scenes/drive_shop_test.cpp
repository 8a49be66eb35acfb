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
    session->handle("set ProgressOpning true");
    session->handle("set Str 1");
    session->handle("set Fig 1");
    GameData::getInstance()->init();
    session->handle("frames 1");
    ASSERT_EQ(session->handle("scene ChargesScene"), R"({"ok":true})");
    session->handle("frames 60");
    const auto fig = where("charge_btn_fig_up.png");
    const auto str = where("charge_btn_str_up.png");
    if (!fig || !str) GTEST_SKIP() << "the shop's pictures are not built";

    tap(*fig);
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

    tap(*str);
    EXPECT_EQ(payments(state()), std::vector<int>{0});
    session->handle("host payCancelCallback");
    session->handle("frames 2");
    s = state();
    EXPECT_EQ(s["store"]["Str"].GetInt(), 1);
    EXPECT_FALSE(where("reload_icon.png"));
}
