// The home sheep drawn for real: every frame of its twelve states at each of
// the five horn sizes and in three wool colours, written as contact sheets
// to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "GLContext.h"
#include "HomeActorTest.h"
#include "data/GameData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "home/HomeSheep.h"
#include "home/HomeSheepAnimation.h"
#include "home/TepoGSprite.h"
#include "support/Fixtures.h"

namespace {

class HomeSheepPictureTest : public HomeActorTest {};

constexpr int kCell = 300;
constexpr int kStatesAcross = 3;  // two frames each
constexpr eng::Color4B kGrass{126, 178, 104, 255};

struct Look {
    const char* name;
    int str, phy, fig;
};

TEST_F(HomeSheepPictureTest, EveryStateDrawsAtEveryHornSizeInEveryColour) {
    const int across = kStatesAcross * 2, down = kHomeSheepAnimeCount / kStatesAcross;
    const int w = across * kCell, h = down * kCell;
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::test::GLContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    director->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    director->setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), eng::ResolutionPolicy::fixedHeight);
    loadSheets();
    const std::filesystem::path folder = picturesFolder("home_sheep");
    // Strength tints the wool yellow, physical green, fighting red.
    const Look looks[] = {{"plain", 1, 1, 1}, {"strong", 140, 30, 10}, {"fighter", 20, 10, 150}};
    const int levels[] = {1, 20, 50, 90, 140};
    for (const Look& look : looks) {
        for (int horn = 1; horn <= 5; ++horn) {
            SCOPED_TRACE(std::string(look.name) + " horn " + std::to_string(horn));
            GameData::getInstance()->setStrLv(levels[horn - 1]);
            std::vector<eng::Ptr<HomeSheepAnimeList>> cells;
            for (int s = 0; s < kHomeSheepAnimeCount; ++s) {
                for (int k = 0; k < 2; ++k) {
                    auto list = HomeSheepAnimeList::create(look.str, look.phy, look.fig);
                    const auto state = static_cast<HOME_SHEEP_ANIME>(s);
                    list->setAnm(state);
                    HomeSheepFrameAnime* animation = list->find(state);
                    ASSERT_NE(animation, nullptr);
                    for (size_t f = 0; f < animation->getFrames().size(); ++f)
                        animation->getFrames()[f]->setVisible(static_cast<int>(f) == k);
                    const int col = (s % kStatesAcross) * 2 + k, row = s / kStatesAcross;
                    // The foothold lies a tenth up from the bottom of each cell.
                    list->setPosition(static_cast<float>(col * kCell + kCell / 2),
                                      static_cast<float>(h - (row + 1) * kCell + kCell / 10));
                    root->addChild(list);
                    cells.push_back(list);
                }
            }
            const eng::PixelImage image = gl.drawDirector(kGrass);
            const std::string file = std::string(look.name) + "_horn" + std::to_string(horn) + ".png";
            EXPECT_TRUE(eng::test::writePng((folder / file).string(), w, h, image.rgba));
            // Every cell shows a sheep: a good share of its pixels are not grass.
            for (int c = 0; c < across * down; ++c) {
                const int x0 = (c % across) * kCell, y0 = (c / across) * kCell;
                int drawn = 0;
                for (int y = y0; y < y0 + kCell; y += 4)
                    for (int x = x0; x < x0 + kCell; x += 4)
                        drawn += eng::test::near(image.at(x, y), kGrass, 6) ? 0 : 1;
                EXPECT_GT(drawn, 400) << "cell " << c;
            }
            for (auto& cell : cells) root->removeChild(cell.get());
        }
    }
}

}  // namespace

namespace {

// The sheep as the home screen places it, woolly with its scissors and
// finger, and a shearing's tufts and coins on their way.
TEST_F(HomeSheepPictureTest, AShearingOnTheHomeScreen) {
    const int w = 640, h = 1136;
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::test::GLContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    loadSheets();
    const std::filesystem::path folder = picturesFolder("home_sheep");
    GameData::getInstance()->setFur(5);
    auto sheep = HomeSheep::create(1, 1, 1);
    sheep->initPosition({320, 768});
    root->addChild(sheep);
    script({1});
    sheep->anmHairyM();
    auto shoot = [&](const std::string& name) {
        const eng::PixelImage image = gl.drawDirector(kGrass);
        EXPECT_TRUE(eng::test::writePng((folder / name).string(), w, h, image.rgba));
        return image;
    };
    seconds(0.5f);  // the scissors at their brightest
    const eng::PixelImage woolly = shoot("home_woolly.png");
    // The scissors stand up and to the left of the sheep's middle.
    const eng::Vec2 scissors = sheep->getSpriteSheep()->convertToWorldSpace(sheep->getScissors()->getPosition());
    int drawn = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4)
            drawn += eng::test::near(woolly.at(static_cast<int>(scissors.x) + dx, static_cast<int>(scissors.y) + dy),
                                     kGrass, 6)
                         ? 0
                         : 1;
    EXPECT_GT(drawn, 20);
    sheep->anmCut();
    seconds(0.5f);
    shoot("home_tufts.png");
    seconds(0.7f);
    shoot("home_coins.png");
}

}  // namespace

namespace {

// The visitor as the home screen places it, in each picture of its walk and its wait.
TEST_F(HomeSheepPictureTest, TheVisitorWalksInAndWaits) {
    const int w = 640, h = 1136;
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::test::GLContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    loadSheets();
    const std::filesystem::path folder = picturesFolder("home_sheep");
    auto visitor = TepoGSprite::create();
    visitor->setObjectPosition({510, 580});
    root->addChild(visitor);
    visitor->startFrameAnmWalk();
    const struct {
        float wait;
        const char* picture;
    } shots[] = {
        {0.25f, "tepog_walk_1"}, {0.5f, "tepog_walk_2"}, {0.5f, "tepog_walk_3"}, {2.05f, "tepog_1"}, {1, "tepog_2"}};
    for (const auto& shot : shots) {
        seconds(shot.wait);
        EXPECT_EQ(visitor->getCharacterSprite()->getPictureName(), std::string(shot.picture) + ".png");
        const eng::PixelImage image = gl.drawDirector(kGrass);
        EXPECT_TRUE(eng::test::writePng((folder / ("visitor_" + std::string(shot.picture) + ".png")).string(), w, h,
                                        image.rgba));
        // Once it stands, the box is drawn on the screen where the character holds it.
        const eng::Vec2 box = visitor->getContainerNode()->convertToWorldSpace(visitor->getGiftButton()->getPosition());
        if (visitor->getNumberOfRunningActions() == 0) {
            ASSERT_LT(box.x, w);
            EXPECT_FALSE(eng::test::near(image.at(static_cast<int>(box.x), static_cast<int>(box.y)), kGrass, 6));
        }
    }
}

}  // namespace
