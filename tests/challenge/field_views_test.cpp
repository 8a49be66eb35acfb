// Every stage at every time of day, drawn for real through each view the
// challenge's camera takes: the opening pan, the ready step, the charge, the
// impact, the hold-on and the fall into the hole, with the sheep in the pose
// of that moment. The pictures are written out to look at; what can be told
// from the pixels is checked: nothing missing, no gap in the field, hooves on
// the ground, the sheep gone in the hole, the rare character hidden at home
// and seen when it peeks, and the fallen items in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FieldTest.h"
#include "GLContext.h"
#include "challenge/field/DropItem.h"
#include "challenge/field/Stages.h"
#include "data/GameData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"

namespace {

constexpr int kW = 640, kH = 1136;

struct View {
    float scale;
    eng::Vec2 focus;
};
// The camera of the challenge's steps.
constexpr View kOpening{0.6f, {-2000, -50}}, kPanEnd{0.6f, {270, -50}}, kReady{0.75f, {50, -250}},
    kCharge{0.6f, {-750, -50}}, kImpact{0.9f, {100, -512}}, kHoldon{0.6f, {-2048, -50}}, kCollect{0.6f, {50, -50}};

class FieldViewsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        GameData::setSpriteSheetHooks({
            .addSheet =
                [](const std::string& plist, const std::string& picture) {
                    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist, picture);
                },
            .removeSheet =
                [](const std::string& plist) { eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(plist); },
            .removeFrame =
                [](const std::string& name) { eng::SpriteFrameCache::instance().removeSpriteFrameByName(name); },
        });
        TemporaryChallengeData::getInstance()->init();
    }
    void TearDown() override {
        GameData::getInstance()->removeSheepTexture();
        GameData::setSpriteSheetHooks({});
        stage = nullptr;
        FieldTest::TearDown();
    }

    eng::Node* base() const { return stage->getBaseNode(); }

    eng::PixelImage shoot(eng::test::GLContext& gl, View view) {
        stage->anmZoom(0, view.scale, view.focus);
        // A clear of alpha 0: wherever nothing opaque is drawn, alpha stays below 255.
        return gl.drawDirector({0, 0, 0, 0});
    }
    void save(const eng::PixelImage& image, const std::string& name) const {
        EXPECT_TRUE(eng::test::writePng((folder / (name + ".png")).string(), kW, kH, image.rgba));
    }
    // Draws only `keep` of the field (and what hangs on it).
    eng::PixelImage shootOnly(eng::test::GLContext& gl, View view, eng::Node* keep) {
        std::vector<std::pair<eng::Node*, bool>> was;
        for (const auto& child : base()->getChildren()) {
            was.emplace_back(child.get(), child->isVisible());
            child->setVisible(child.get() == keep);
        }
        for (const auto& child : stage->getChildren())
            if (child.get() != base()) {
                was.emplace_back(child.get(), child->isVisible());
                child->setVisible(false);
            }
        eng::PixelImage image = shoot(gl, view);
        for (auto& [node, visible] : was) node->setVisible(visible);
        return image;
    }
    // Pixels whose colour differs between two pictures.
    static int differing(const eng::PixelImage& a, const eng::PixelImage& b) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!eng::test::near(a.at(x, y), b.at(x, y), 6)) ++n;
        return n;
    }
    // How often the picture is not fully covered in the opening.
    static int gaps(const eng::PixelImage& image) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (image.at(x, y).a < 250) ++n;
        return n;
    }
    // The field height of a picture row at this view.
    static float fieldY(View view, int row) { return (row + 0.5f - kH / 2.0f) / view.scale + view.focus.y; }
    static int column(View view, float fieldX) {
        return static_cast<int>(std::lround((fieldX - view.focus.x) * view.scale + kW / 2.0f));
    }
    // The lowest field height drawn opaque between the two field x, if any.
    static std::optional<float> lowest(const eng::PixelImage& image, View view, float x0, float x1) {
        const int c0 = std::max(0, column(view, x0)), c1 = std::min(kW - 1, column(view, x1));
        for (int y = 0; y < kH; ++y)
            for (int x = c0; x <= c1; ++x)
                if (image.at(x, y).a > 128) return fieldY(view, y);
        return std::nullopt;
    }
    // The top of the ground over the column at field x.
    static std::optional<float> groundTop(const eng::PixelImage& earthOnly, View view, float fieldX) {
        const int x = column(view, fieldX);
        for (int y = kH - 1; y >= 0; --y)
            if (earthOnly.at(x, y).a > 128) return fieldY(view, y);
        return std::nullopt;
    }

    eng::Ptr<Stage> stage;
    std::filesystem::path folder = picturesFolder("views");
};

TEST_F(FieldViewsTest, EveryStageAtEveryTimeOfDayHoldsUpThroughTheCamera) {
    eng::test::GLContext gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const DAY_TYPE days[] = {DAY_TYPE_MORNING, DAY_TYPE_AFTERNOON, DAY_TYPE_NIGHT};
    const char* letters[] = {"m", "a", "n"};
    for (int index = 0; index < 10; ++index)
        for (int d = 0; d < 3; ++d) {
            const std::string variant = std::to_string(index + 1) + letters[d];
            SCOPED_TRACE("stage " + variant);
            eng::TextureCache::instance().removeAllTextures();
            eng::SpriteFrameCache::instance().removeSpriteFrames();
            eng::clearMissing();
            GameData* data = GameData::getInstance();
            data->removeSheepTexture();
            data->loadSheepTexture(days[d]);
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile("tex_item.plist", "tex_item.png");
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile("tex_game.plist", "tex_game.png");
            playStage(index);
            stage = createStage(index, letters[d]);
            ASSERT_TRUE(stage);
            stage->setPosition(kW / 2.0f, kH / 2.0f);
            root->addChild(stage);
            ChallengeSheep* sheep = stage->getSheep();
            Rare* rare = stage->getRare();
            Tree* tree = stage->getTree();

            // Whole views, each with the sheep where that step puts it. The
            // gaps are counted in the opening of 640 x 1136.
            auto whole = [&](const std::string& name, View view) {
                frames(2);
                const eng::PixelImage image = shoot(gl, view);
                save(image, "stage" + variant + "_" + name);
                EXPECT_EQ(gaps(image), 0) << name << ": the field leaves pixels uncovered";
                return image;
            };
            sheep->setVisible(false);  // the opening pans without the sheep
            whole("1_opening", kOpening);
            whole("2_pan", kPanEnd);
            sheep->setVisible(true);
            sheep->shortCutToReady();
            sheep->anmReady();
            whole("3_ready", kReady);
            // Hooves on the ground at the ready step and at the hit.
            auto hoovesOnGround = [&](const char* when, View view) {
                frames(1);
                const float x = sheep->getPositionX();
                const auto hooves = lowest(shootOnly(gl, view, sheep), view, x - 100, x + 100);
                const auto ground = groundTop(shootOnly(gl, view, stage->getEarth()), view, x);
                ASSERT_TRUE(hooves && ground) << when;
                EXPECT_NEAR(*hooves, *ground, 25)
                    << when << ": the hooves stand at " << *hooves << ", the ground at " << *ground;
            };
            hoovesOnGround("ready", kReady);

            sheep->anmCharge4(100);  // backed up as far as a full charge takes it
            seconds(0.2f);
            whole("4_charge", kCharge);
            sheep->stopAllActions();
            sheep->shortCutToReady();
            sheep->anmRun();
            seconds(1.1f);
            sheep->anmShock();
            whole("5_impact", kImpact);
            hoovesOnGround("impact", kImpact);

            sheep->stopAllActions();
            sheep->anmHoldon1();
            seconds(2.6f);
            sheep->anmHoldon2();
            seconds(2.7f);
            whole("6_holdon", kHoldon);
            sheep->anmFall();
            seconds(0.35f);
            whole("7_falling", kHoldon);
            seconds(0.3f);
            {
                // Once the sheep is below the rim of the hole, still in the
                // view's lower part, the front ground hides it wholly.
                int inView = 0;
                const eng::PixelImage alone = shootOnly(gl, kHoldon, sheep);
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        if (alone.at(x, y).a > 128) ++inView;
                EXPECT_GT(inView, 1000) << "the falling sheep has left the view";
                const eng::PixelImage in = whole("8_in_hole", kHoldon);
                sheep->setVisible(false);
                EXPECT_EQ(differing(in, shoot(gl, kHoldon)), 0) << "the sheep shows in the hole";
                sheep->setVisible(true);
            }
            sheep->stopAllActions();
            sheep->setRotation(0);
            sheep->shortCutToReady();

            // The rare character: hidden at home and where its arrival starts
            // (stage 10's spirit is always in sight), seen when it peeks out.
            stage->anmRareAppear();
            frames(1);
            rare->stopAllActions();
            auto rareShows = [&](eng::Vec2 at, float scale) {
                rare->eng::Node::setPosition(at);
                rare->setScale(scale);
                frames(1);
                const eng::PixelImage with = shoot(gl, kReady);
                rare->setVisible(false);
                const int n = differing(with, shoot(gl, kReady));
                rare->setVisible(true);
                return n;
            };
            // The arrival's first frame puts it where it starts from.
            const eng::Vec2 arrivalStart = rare->getPosition();
            const float arrivalScale = rare->getScale();
            const eng::Vec2 home = rare->getInitPos();
            if (index != 9) {
                // Both idle frames, a second apart.
                for (int look = 0; look < 2; ++look) {
                    EXPECT_EQ(rareShows(home, 1.0f), 0) << "the rare character shows at home, look " << look;
                    frames(60);
                }
                save(shoot(gl, kReady), "stage" + variant + "_9_rare_home");
                EXPECT_EQ(rareShows(arrivalStart, arrivalScale), 0)
                    << "the rare character shows where its arrival starts";
            }
            rare->eng::Node::setPosition(home);
            rare->setScale(1);
            stage->anmRareAppear();
            seconds(1.0f);
            {
                const eng::PixelImage peek = whole("9_rare_peek", kReady);
                rare->setVisible(false);
                EXPECT_GT(differing(peek, shoot(gl, kReady)), 2000) << "the peeking rare character is hardly seen";
                rare->setVisible(true);
            }
            rare->stopAllActions();
            rare->setInitPos();

            // Items shaken loose lie on the ground in sight of the collecting
            // views. Only the front ground stands before the tree's items, so
            // it may hide the foot of an item and no more.
            std::vector<eng::Ptr<DropItem>> items;
            for (int id : StageData::get(index)->appearItems)
                if (auto item = DropItem::create(id)) items.push_back(item);
            ASSERT_FALSE(items.empty());
            if (items.size() > 8) items.resize(8);
            tree->anmItemFall(items);
            seconds(3.5f);
            for (View view : {kReady, kCollect}) {
                whole(view.scale == kReady.scale ? "10_items" : "11_collect", view);
                const eng::PixelImage ground = shootOnly(gl, view, stage->getEarth());
                for (auto& item : items) {
                    item->removeSpriteNew();
                    item->setVisible(false);
                }
                for (auto& item : items) {
                    item->setVisible(true);
                    const eng::PixelImage alone = shootOnly(gl, view, tree);
                    item->setVisible(false);
                    int drawn = 0, covered = 0;
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            if (alone.at(x, y).a > 128) {
                                ++drawn;
                                if (ground.at(x, y).a > 128) ++covered;
                            }
                    EXPECT_GT(drawn, 500) << "item " << item->getNumber() << " lies out of sight";
                    EXPECT_LT(covered, drawn * 0.3f) << "item " << item->getNumber() << " lying at "
                                                     << item->getPositionX() << " is hidden in the ground";
                }
                for (auto& item : items) item->setVisible(true);
            }
            tree->deleteAllItem();

            for (const std::string& missing : eng::missingSinceStart())
                EXPECT_TRUE(missing.rfind("sound:", 0) == 0) << "missing " << missing;
            root->removeChild(stage.get());
            stage = nullptr;
        }
}

}  // namespace
