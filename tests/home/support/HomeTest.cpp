/*
 * Opens the real home screen for a test, at a fixed time of day and with plain coloured pictures
 * wherever the built assets have none. A test calls openHome first, which launches the game, lets
 * the test change the saved data and then shows the screen; reopenHome visits it again with the
 * data as it then stands. Both set the home pointer anew, so nodes fetched from the earlier screen
 * must be fetched again.
 */
#include "HomeTest.h"

#include "data/PlayData.h"
#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"

namespace {
struct StandIn {
    std::string name;
    int width, height;
};

std::vector<StandIn> homeFrames() {
    std::vector<StandIn> list = {
        {"ui_menu_horn.png", 200, 160},
        {"ui_menu_life.png", 200, 160},
        {"ui_menu_spirit.png", 200, 160},
        {"strength_up.png", 200, 60},
        {"physical_up.png", 200, 60},
        {"fighting_up.png", 200, 60},
        {"levelup.png", 200, 60},
        {"hairy_message_1.png", 500, 120},
        {"hairy_message_2.png", 500, 120},
        {"hairy_message_3.png", 500, 120},
        {"message_present_get.png", 460, 200},
        {"popup_back_present.png", 560, 400},
        {"popup_line_present.png", 560, 400},
        {"message_present_in.png", 460, 140},
        {"btn_present_get_up.png", 220, 90},
        {"btn_present_get_down.png", 220, 90},
        {"btn_present_noget_up.png", 220, 90},
        {"btn_present_noget_down.png", 220, 90},
        {"message_new_challenge.png", 460, 260},
        {"present.png", 90, 90},
        {"tepog_1.png", 180, 180},
        {"tepog_2.png", 180, 180},
        {"tepog_walk_1.png", 180, 180},
        {"tepog_walk_2.png", 180, 180},
        {"tepog_walk_3.png", 180, 180},
    };
    for (const char* caption : {"first", "retry", "next"})
        for (const char* state : {"up", "down"})
            list.push_back({std::string("mes_") + caption + "_" + state + ".png", 200, 50});
    for (int st = 1; st <= 10; ++st)
        for (const char* state : {"up", "down"}) {
            list.push_back({std::string("btn_retry_") + state + "_st" + std::to_string(st) + ".png", 260, 170});
            list.push_back({std::string("mes_tree_") + state + "_st" + std::to_string(st) + ".png", 200, 40});
        }
    return list;
}

eng::Ptr<eng::Texture> solid(int width, int height, uint8_t shade) {
    // Four bytes for each pixel. Red and green run against each other, so shade 97 gives 97, 158,
    // 180 and full opacity.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = shade;
        rgba[i + 1] = static_cast<uint8_t>(255 - shade);
        rgba[i + 2] = 180;
        rgba[i + 3] = 255;
    }
    return eng::Texture::createFromPixels(rgba.data(), width, height, false);
}

// A fixed afternoon, so that the time of day does not depend on the run.
std::time_t anAfternoon() { return eng::Clock::fromLocal({2026, 6, 15, 13, 0, 0}); }
}  // namespace

void HomeTest::SetUp() {
    SceneTest::SetUp();
    now = anAfternoon();
    // The source reads the member at each call, so a test can move the time by changing it. It is
    // set after the base set-up so that this clock is the one that stays.
    eng::Clock::setSource([this] { return now; });
}

void HomeTest::TearDown() {
    // The base takes down its part while the clock and the pictures are still there. The clock
    // source refers to this fixture and must be cleared before the fixture goes.
    SceneTest::TearDown();
    eng::Clock::setSource({});
    textures.clear();
    frames_.clear();
}

void HomeTest::makeHomeStandIns() {
    auto& cache = eng::SpriteFrameCache::instance();
    // The home sheets are loaded first, so that a stand-in fills only a gap.
    cache.addSpriteFramesWithFile("tex_home1.plist", "tex_home1.png");
    cache.addSpriteFramesWithFile("tex_home2.plist", "tex_home2.png");
    uint8_t shade = 60;
    for (const StandIn& f : homeFrames()) {
        // The shade moves on even for pictures that are skipped, so each one's colour depends only
        // on its place in the list. The cast wraps it round: 60 becomes 97 for the first picture,
        // and 245 is followed by 26.
        shade = static_cast<uint8_t>(shade + 37);
        if (cache.hasSpriteFrame(f.name)) continue;
        auto texture = solid(f.width, f.height, shade);
        auto frame =
            eng::SpriteFrame::create(texture, {0, 0, static_cast<float>(f.width), static_cast<float>(f.height)});
        frame->setName(f.name);
        cache.addSpriteFrame(frame, f.name);
        frames_.push_back(frame);
    }
    if (eng::FileUtils::instance().fullPathForFilename("back_home.png").empty()) {
        auto texture = solid(640, 1136, 230);
        eng::TextureCache::instance().addTexture("back_home.png", texture);
        textures.push_back(texture);
    }
}

void HomeTest::openHome(const std::function<void(GameData&)>& prepare) {
    // Stored before the launch, so that the game already finds these two steps done when it
    // starts.
    store.setBool("ProgressOpning", true);
    store.setBool(GameData::progressKey(PROGRESS_DETAIL), true);
    launch();
    makeHomeStandIns();
    GameData* data = GameData::getInstance();
    data->setPrevTime();
    // The defaults come before the test's own preparation, so that a test can override them.
    data->setFur(0);
    if (prepare) prepare(*data);
    // The title's shown coins were taken before the case set its own.
    PlayData::getInstance()->setViewCoin(data->getCurrentCoin());
    ::openHome();
    frames(1);
    // Discards the routes recorded while getting here, so that a test counts only those it causes
    // itself.
    takeRoutes();
    home = layer<HomeScene>();
    ASSERT_TRUE(home);
}

// Neither launches again nor touches the saved data, so it shows what an earlier visit has left
// behind.
void HomeTest::reopenHome() {
    ::openHome();
    frames(1);
    takeRoutes();
    home = layer<HomeScene>();
    ASSERT_TRUE(home);
}

HeaderCommon* HomeTest::header() const {
    auto found = childrenOf<HeaderCommon>();
    return found.empty() ? nullptr : found.front();
}

eng::Vec2 HomeTest::selectTab() { return ViewPoint::bottom(-82, 30); }

// A missing label reads as empty text, so the comparison fails with a message instead of the test
// crashing.
std::string HomeTest::textOf(const Number* number) { return number ? number->getLabelNum()->getString() : ""; }
