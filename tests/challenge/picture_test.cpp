// The field drawn for real: a few stages at their times of day, written as
// pictures to look at, through the camera the challenge opens with.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "FieldTest.h"
#include "GLContext.h"
#include "challenge/field/Stages.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"

namespace {

class PictureTest : public FieldTest {};

TEST_F(PictureTest, StagesDrawTheirField) {
    const int w = 640, h = 1136;
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::test::GLContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const std::filesystem::path folder = picturesFolder("field");
    const struct {
        int index;
        const char* day;
    } shots[] = {{0, "m"}, {2, "a"}, {6, "n"}, {8, "a"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(std::to_string(shot.index + 1) + shot.day);
        playStage(shot.index);
        auto stage = createStage(shot.index, shot.day);
        stage->setPosition(320, 568);
        root->addChild(stage);
        stage->anmZoom(0, 0.75f, {50, -250});  // the ready step's camera
        stage->getSheep()->shortCutToReady();
        frames(2);
        const eng::PixelImage image = gl.drawDirector({0, 0, 0, 255});
        EXPECT_TRUE(eng::test::writePng(
            (folder / ("stage" + std::to_string(shot.index + 1) + shot.day + ".png")).string(), w, h, image.rgba));
        // Something of the field is drawn: more than a handful of colours.
        std::set<uint32_t> colours;
        for (int y = 0; y < h; y += 16)
            for (int x = 0; x < w; x += 16) {
                const eng::Color4B c = image.at(x, y);
                colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 8u);
        root->removeChild(stage.get());
    }
}

}  // namespace
