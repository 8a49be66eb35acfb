// The challenge drawn for real at its main moments, written as pictures to
// look at: the ready sheep under the header, items waiting with the finger
// hint, the pause window, the droplet window, the final-attack offer and its
// error window, the cut-in and the defeat message.
#include <filesystem>
#include <set>

#include "ChallengeSceneTest.h"
#include "GLContext.h"
#include "app/bridge/HostReports.h"
#include "challenge/scene/ChallengeWindows.h"
#include "data/TemporaryChallengeData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"
#include "support/Fixtures.h"

namespace {
class ChallengePicturesTest : public ChallengeSceneTest {
protected:
    void SetUp() override {
        ChallengeSceneTest::SetUp();
        // Textures made before the context would not draw in it.
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        eng::BitmapFont::purgeCache();
        gl = std::make_unique<eng::test::GLContext>(kWidth, kHeight);
        folder = picturesFolder("challenge_scene");
    }
    void TearDown() override {
        ChallengeSceneTest::TearDown();
        gl.reset();
    }
    // Draws the frame, writes it and checks that more than a plain screen was drawn.
    void shoot(const std::string& name) {
        ASSERT_TRUE(gl->ok()) << gl->error();
        const eng::PixelImage image = gl->drawDirector({0, 0, 0, 255});
        EXPECT_TRUE(eng::test::writePng((folder / (name + ".png")).string(), kWidth, kHeight, image.rgba));
        std::set<uint32_t> colours;
        for (int y = 0; y < kHeight; y += 16)
            for (int x = 0; x < kWidth; x += 16) {
                const eng::Color4B c = image.at(x, y);
                colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 8u) << name;
    }
    TemporaryChallengeData* runState() { return TemporaryChallengeData::getInstance(); }

    static constexpr int kWidth = 640, kHeight = 1136;
    std::unique_ptr<eng::test::GLContext> gl;
    std::filesystem::path folder;
};
}  // namespace

TEST_F(ChallengePicturesTest, AWeakHitTheItemsThePauseAndTheDroplet) {
    open(1);
    skipToReady();
    shoot("ready");
    runState()->setTreeLife(1);
    charge(1.2f);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    seconds(3.7f);
    shoot("items_and_hint");
    tapNode(challenge->getHeaderMenu()->getPauseItem());
    frames(20);
    shoot("pause");
    tapNode(child<PausePopup>()->getContinueButton());
    collectItems();
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_DROPLET, 5));
    seconds(6);
    shoot("droplet_window");
}

TEST_F(ChallengePicturesTest, TheFinalOfferItsErrorAndTheDefeat) {
    open(0);
    skipToReady();
    runState()->setStamina(1);
    runState()->setTreeLife(10);
    charge(1.2f);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    collectItems();
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_FINAL_OFFER, 2));
    seconds(2.2f);
    shoot("final_offer");
    tapNode(child<FinalPopup>()->getGetButton());
    shoot("video_wait");
    deliverHostReport(HostReport::notRewardVideo);
    seconds(0.6f);
    shoot("no_video");
    tapNode(challenge->getErrorPopup()->getOkButton());
    seconds(1.5f);
    shoot("defeat");
    seconds(2);
    shoot("defeat_words");
}

TEST_F(ChallengePicturesTest, TheCutIn) {
    open(0);
    skipToReady();
    drawValue = 0;
    charge(1.9f);
    seconds(0.5f);
    shoot("cutin");
}
