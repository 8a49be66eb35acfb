// Every screen drawn for real, with an empty and with a full collection, into
// the build's test pictures to be looked at. Each picture must show more than
// its background: the screen's own pictures and texts are drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTest.h"
#include "data/GameData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/support/GLContext.h"
#include "engine/text/BitmapFont.h"

namespace {
struct Screen {
    const char* name;
    Route route;
    int argument;
    float settle;  // seconds before the picture
};

const Screen kScreens[] = {
    {"title", Route::title, 0, 0.5f},     {"opening", Route::opening, 0, 2},   {"select", Route::select, 0, 0.5f},
    {"detail", Route::detail, 0, 0.5f},   {"config", Route::config, 0, 0.5f},  {"charges", Route::charges, 0, 0.5f},
    {"collect", Route::collect, 0, 0.5f}, {"items", Route::itemList, 0, 0.5f}, {"droplets", Route::dropList, 0, 0.5f},
    {"rares", Route::rareList, 0, 0.5f},  {"ending", Route::ending, 0, 4},     {"true_ending", Route::trueEnding, 0, 4},
    {"message", Route::message, 0, 0.5f}, {"debug", Route::debug, 0, 0.5f},
};

}  // namespace

TEST_F(SceneTest, EveryScreenIsDrawnWithAnEmptyAndAFullCollection) {
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::BitmapFont::purgeCache();
    eng::test::GLContext gl(640, 1136);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const std::string folder = picturesFolder("scenes");
    for (const bool full : {false, true}) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            store.setBool("ProgressOpning", true);
            // The first-visit tutorials are left to their own tests; here the screens show as they stay.
            for (PROGRESS_ENUM step : {PROGRESS_SELECT, PROGRESS_DETAIL, PROGRESS_COLLECTION, PROGRESS_COLLECT_DETAIL})
                store.setBool(GameData::progressKey(step), true);
            if (full) {
                store.setInt("ClearStage", 9);
                store.setBool(GameData::progressKey(PROGRESS_ENDING), true);
                store.setBool(GameData::progressKey(PROGRESS_TRUE_END), true);
            }
            launch();
            if (full) collectEverything();
            openRoute({screen.route, screen.argument, {}});
            frames(1);
            seconds(screen.settle);
            const eng::PixelImage shot = gl.drawDirector({0, 0, 0, 255});
            EXPECT_TRUE(
                eng::test::writePng(folder + screen.name + (full ? "_full" : "_empty") + ".png", 640, 1136, shot.rgba));
            EXPECT_GT(fixtures::distinctColours(shot), 3u);
        }
    }
}

namespace {
// Sprites that show nothing because their picture was not found.
int blankSprites(const eng::Node& node) {
    int n = 0;
    for (const auto& child : node.getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite && sprite->getContentSize() == eng::Size{}) ++n;
        n += blankSprites(*child);
    }
    return n;
}
}  // namespace

TEST_F(SceneTest, EveryScreenLoadsTheSheetsItDrawsFrom) {
    store.setBool("ProgressOpning", true);
    std::vector<std::string> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(builtAssets() + "/tex"))
        if (entry.path().extension() == ".plist") sheets.push_back(entry.path().filename().string());
    ASSERT_FALSE(sheets.empty());
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Opened from an empty frame cache, a screen must find every frame that
        // it finds when all the game's sheets are loaded; pictures not drawn
        // yet are missing both ways.
        int blanks[2] = {0, 0};
        for (const bool preload : {false, true}) {
            launch();
            eng::SpriteFrameCache::instance().removeSpriteFrames();
            if (preload)
                for (const std::string& sheet : sheets)
                    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
            openRoute({screen.route, screen.argument, {}});
            frames(1);
            blanks[preload] = blankSprites(*director->getRunningScene());
        }
        EXPECT_EQ(blanks[0], blanks[1]);
    }
}
