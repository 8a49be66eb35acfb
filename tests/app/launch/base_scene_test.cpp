// The base of every scene: one side banner over the margins of a wide
// screen, above the background and above whatever the scene adds under z
// order 255, drawn for real.
#include <gtest/gtest.h>

#include <functional>

#include "LaunchTest.h"
#include "app/scene/BaseScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/support/GLContext.h"
#include "engine/scene/Director.h"
#include "ui/ViewPoint.h"

namespace {
class TestScene : public BaseScene {
public:
    std::function<bool(TestScene&)> how;
    bool init() override { return how(*this); }
    void back() override { ++backs; }
    int backs = 0;
};

struct Initialisation {
    const char* name;
    std::function<bool(TestScene&)> how;
    const char* background;  // a picture file, or "" when none or from a sheet
    size_t children;         // right after the initialisation
};

// Sprites of the layer showing the given picture file, and their z orders.
std::vector<int> zOrdersOf(const eng::Node& layer, const std::string& file) {
    auto texture = eng::TextureCache::instance().getTextureForKey(file);
    std::vector<int> z;
    for (const auto& child : layer.getChildren()) {
        auto sprite = std::dynamic_pointer_cast<eng::Sprite>(child);
        if (texture && sprite && sprite->getTexture() == texture) z.push_back(child->getLocalZOrder());
    }
    return z;
}
}  // namespace

TEST_F(LaunchTest, OneSideBannerLiesOverTheBackgroundAndEverythingBelowZ255) {
    // A 768 by 1024 screen: 852 by 1136 points, margins of 106 on either side.
    launch(768, 1024);
    ViewPoint::remeasure();
    eng::test::GLContext gl(852, 1136);
    ASSERT_TRUE(gl.ok()) << gl.error();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");

    const std::vector<Initialisation> ways = {
        {"init", [](TestScene& s) { return s.BaseScene::init(); }, "", 1},
        {"initBack", [](TestScene& s) { return s.initBack("btn_return_up.png"); }, "btn_return_up.png", 2},
        {"initBackWithSpriteFrameName",
         [](TestScene& s) { return s.initBackWithSpriteFrameName("btn_continue_up.png"); }, "", 2},
    };
    const std::string shots = picturesFolder("base_scene");
    for (const Initialisation& way : ways) {
        SCOPED_TRACE(way.name);
        auto scene = std::make_shared<TestScene>();
        scene->how = way.how;
        ASSERT_TRUE(scene->init());
        EXPECT_EQ(zOrdersOf(*scene, BaseScene::kSideBanner), std::vector<int>{255});
        EXPECT_EQ(scene->getChildren().size(), way.children);
        if (*way.background) {
            EXPECT_EQ(zOrdersOf(*scene, way.background), std::vector<int>{0});
        }

        // Added after the banner, yet under it.
        scene->addChild(eng::LayerColor::create({255, 0, 0, 255}), 254);
        gl.renderer().beginFrame({0, 0, 255, 255});
        scene->visit(gl.renderer(), eng::Mat4(1.0f));
        gl.renderer().flush();
        const eng::Color4B margin = gl.pixel(40, 568), opening = gl.pixel(426, 568), rightMargin = gl.pixel(812, 300);
        EXPECT_FALSE(eng::test::near(margin, {255, 0, 0, 255}, 40)) << eng::test::describe(margin);
        EXPECT_FALSE(eng::test::near(rightMargin, {255, 0, 0, 255}, 40)) << eng::test::describe(rightMargin);
        EXPECT_TRUE(eng::test::near(opening, {255, 0, 0, 255})) << eng::test::describe(opening);
        gl.renderer().savePNG(shots + way.name + ".png");

        scene->onKeyReleased(BaseScene::kBackKey + 1);
        EXPECT_EQ(scene->backs, 0);
    }
}
