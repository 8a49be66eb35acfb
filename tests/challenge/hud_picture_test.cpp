// The HUD drawn for real from the baked sheets: every picture it names is in
// them, and each piece is written as a picture to look at.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "GLContext.h"
#include "HudTest.h"
#include "challenge/scene/ChallengeWindows.h"
#include "challenge/scene/CutIn.h"
#include "challenge/scene/HeaderGame.h"
#include "challenge/scene/HoldOnPrompt.h"
#include "challenge/scene/TreeSpeech.h"
#include "data/GameData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"
#include "ui/ViewPoint.h"

namespace {

// Puts the two baked sheets on top of the HudTest setup, so both tests look names up in the same
// freshly filled frame cache.
class HudPictureTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Both caches are singletons that outlive a single test. They are emptied after the base
        // setup and before the sheets load, so a name found later comes from these sheets and not
        // from a frame registered earlier under the same name.
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        auto& frames = eng::SpriteFrameCache::instance();
        frames.addSpriteFramesWithFile("common.plist", "common.png");
        frames.addSpriteFramesWithFile("tex_game.plist", "tex_game.png");
    }
};

TEST_F(HudPictureTest, EveryPictureTheHudNamesIsInTheSheets) {
    // The list is written by hand, so a picture the HUD starts to use is only checked once its
    // name is added here.
    const char* names[] = {
        "ui_coin.png",
        "ui_btn_camera.png",
        "ui_btn_camera_down.png",
        "ui_btn_pause.png",
        "ui_btn_pause_down.png",
        "ui_btn_bag.png",
        "stamina_frame.png",
        "stamina_gauge.png",
        "stamina_line.png",
        "stamina_icon.png",
        "tree_stamina_icon1.png",
        "tree_stamina_icon10.png",
        "cutin_normal_back.png",
        "cutin_normal_tepo.png",
        "cutin_normal_word.png",
        "cutin_normal_line.png",
        "cutin_final_line.png",
        "cutin_final_back.png",
        "cutin_final_tepo.png",
        "cutin_final_effect.png",
        "cutin_final_word.png",
        "holdon_word.png",
        "holdon_tap.png",
        "power_frame.png",
        "power_gauge.png",
        "power_line.png",
        "message_good.png",
        "popup_pause.png",
        "message_pause.png",
        "btn_continue_up.png",
        "btn_continue_down.png",
        "btn_return_up.png",
        "btn_return_down.png",
        "popup_fairam_back.png",
        "message_fairam_red.png",
        "message_fairam_white.png",
        "btn_fairam_up.png",
        "btn_fairam_down.png",
        "btn_fairam_noget_up.png",
        "btn_fairam_noget_down.png",
        "popup_fairam_line.png",
        "popup_clear.png",
        "message_clear_droplet.png",
        "message_clear_bonus.png",
        "btn_ok_challenge_up.png",
        "btn_ok_challenge_down.png",
    };
    // EXPECT rather than ASSERT lets the loop go on after a missing frame, so one run reports
    // every absent name.
    for (const char* name : names) EXPECT_TRUE(eng::SpriteFrameCache::instance().hasSpriteFrame(name)) << name;
}

TEST_F(HudPictureTest, ThePiecesAreDrawn) {
    const int w = 640, h = 1136;
    eng::test::GLContext gl(w, h);
    // Without a context there is nothing to draw into, so the test stops here instead of failing
    // once per piece.
    ASSERT_TRUE(gl.ok()) << gl.error();
    const std::filesystem::path folder = picturesFolder("hud");
    // The shared game and run data get their values before any piece is built, since the pieces
    // are made later, inside the loop.
    GameData::getInstance()->setPrevStage(0);
    GameData::getInstance()->setCurrentCoin(1234567);
    TemporaryChallengeData* run = TemporaryChallengeData::getInstance();
    run->setStamina(25);
    // Half of whatever life the tree has at this point, so the value follows the fixture's setup
    // instead of being fixed here.
    run->setTreeLife(run->getTreeLife() / 2);
    run->setiGetItemCount(12);

    // Each entry gives the picture's file name, the time the piece runs before it is drawn, and a
    // function that builds it. Using a function delays the building until the entry's turn, so no
    // piece exists while another is being drawn.
    const struct {
        const char* file;
        // The time must be long enough for the piece to be in view. The droplet window gets 4 s
        // because its OK button only shows from 3.5 s on, and the speech gets 1.5 s because its
        // first bubble is full size after about 1.45 s.
        float seconds;
        std::function<eng::Ptr<eng::Node>()> make;
    } shots[] = {
        {"header", 3,
         [] {
             auto header = HeaderGame::create();
             header->setPosition(ViewPoint::top(0, 30));
             return header;
         }},
        {"cutin_normal", 0.5f, [] { return CutinNormal::create(); }},
        {"cutin_final", 0.5f,
         [] {
             // The final cut-in has its animation started here, before it joins the scene; the
             // normal one is only created.
             auto cutin = CutinFinal::create();
             cutin->runAnimation();
             return cutin;
         }},
        {"holdon", 0.3f, [] { return HoldonMessage::create(); }},
        {"pause", 0.1f, [] { return PausePopup::create({}, {}); }},
        {"final_offer", 0.1f, [] { return FinalPopup::create({}, {}); }},
        {"droplet", 4, [] { return StageClearPopup::create(eng::Sprite::create("drops_of_tree_1.png"), {}); }},
        {"speech", 1.5f, [] { return TreeMessage::create(1, DISP_AISATSU, {}); }},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        // An opaque layer of one flat colour, so that on its own it adds a single entry to the
        // colour set counted below.
        auto backdrop = eng::LayerColor::create({150, 200, 230, 255});
        root->addChild(backdrop);
        eng::Ptr<eng::Node> piece = shot.make();
        // The cut-ins and the prompt stand at the centre, the windows place themselves.
        if (dynamic_cast<CutinNormal*>(piece.get()) || dynamic_cast<CutinFinal*>(piece.get()) ||
            dynamic_cast<HoldonMessage*>(piece.get()))
            piece->setPosition(ViewPoint::center(0, 0));
        root->addChild(piece);
        // The piece has to be in the scene before time is advanced, and time has to pass before
        // the drawing, or the picture would show its starting state.
        seconds(shot.seconds);
        const eng::PixelImage image = gl.drawDirector({0, 0, 0, 255});
        EXPECT_TRUE(eng::test::writePng((folder / (std::string(shot.file) + ".png")).string(), w, h, image.rgba));
        // More than the backdrop is drawn.
        std::set<uint32_t> colours;
        // One pixel in 8 is read each way, which gives 80 x 142 = 11360 samples of the 640 x 1136
        // picture.
        for (int y = 0; y < h; y += 8)
            for (int x = 0; x < w; x += 8) {
                const eng::Color4B c = image.at(x, y);
                // Packs red, green and blue into one number and leaves alpha out; the backdrop's
                // 150, 200, 230 becomes 0x96C8E6.
                colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            }
        // At least nine different colours are needed, far more than the flat backdrop can give.
        EXPECT_GT(colours.size(), 8u);
        // Takes away the backdrop and the piece together, so the next picture starts from an empty
        // root.
        root->removeAllChildren();
    }
}

}  // namespace
