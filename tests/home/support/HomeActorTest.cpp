/*
 * Points the engine's shared store, clock, log and random source at members of the fixture, runs a
 * scene for each test, and detaches them all again afterwards. The hooks go in before the game
 * data is initialised and the scene is started, so both work on the test's own values. A test then
 * moves time on with the frame helpers and reads what was recorded through the take functions,
 * which empty the record as they return it.
 */
#include "HomeActorTest.h"

#include <cmath>
#include <cstdlib>

#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Fixtures.h"

void HomeActorTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    eng::Clock::setSource([] { return kNow; });
    auto& files = eng::FileUtils::instance();
    files.setAssetRoot(builtAssets());
    files.setSearchPaths(fixtures::gameFolders());
    fixtures::collectLog(logged);
    eng::Random::seed(7);
    // After script({5, 9}) the draws are 5, 9 and then 0 for as long as the test runs.
    eng::Random::setUniformSource([this]() -> uint32_t {
        if (scripted.empty()) return 0;
        const uint32_t v = scripted.front();
        scripted.pop_front();
        return v;
    });
    GameData::getInstance()->init();
    GameData::getInstance()->setPrevTime();
    PlayData::getInstance()->setCoinCalcCount(0);
    PlayData::getInstance()->setViewCoin(0);
    BgmPlayer::getInstance()->setSoundOn(true);
    GameData::getInstance()->setSound(true);
    // Drops the effects recorded so far, so that a test's first call returns only its own.
    takeEffects();

    fixtures::resetDirector(*director, {640, 1136}, eng::ResolutionPolicy::fixedHeight);
    loadSheets();
    auto made = fixtures::runRootScene(*director);
    scene = made.scene;
    root = made.root;
}

// The scene goes first, while the sources it may use are still in place. The hooks refer to
// members of this fixture, so they must be detached before it is destroyed.
void HomeActorTest::TearDown() {
    director->reset();
    scene = nullptr;
    root = nullptr;
    eng::Random::setUniformSource({});
    eng::Random::setCRandSource({});
    eng::Clock::setSource({});
    eng::setLogSink({});
    BgmPlayer::getInstance()->setSoundOn(false);
    eng::KeyValueStore::setShared(nullptr);
}

void HomeActorTest::loadSheets() {
    auto& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("tex_home2.plist", "tex_home2.png");
    cache.addSpriteFramesWithFile("common.plist", "common.png");
    // The visitor's pictures come with the home screen's other sheet, once it is drawn.
    if (eng::FileUtils::instance().isFileExist("tex_home1.plist"))
        cache.addSpriteFramesWithFile("tex_home1.plist", "tex_home1.png");
    for (const char* name :
         {"tepog_1.png", "tepog_2.png", "tepog_walk_1.png", "tepog_walk_2.png", "tepog_walk_3.png", "present.png"})
        frameIfMissing(name, 160, 160);
}

void HomeActorTest::frames(int n) {
    for (int i = 0; i < n; ++i) director->stepFrame(nullptr);
}

// Rounding keeps a product just under a whole number from losing a frame: 0.5 gives 30 frames,
// 0.01 gives 1 and 0.008 gives none.
void HomeActorTest::seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

// New draws queue up behind those not yet used.
void HomeActorTest::script(std::vector<uint32_t> draws) { scripted.insert(scripted.end(), draws.begin(), draws.end()); }

std::vector<std::string> HomeActorTest::takeEffects() { return fixtures::takeEffects(); }

std::vector<std::string> HomeActorTest::takeLog(const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : logged)
        if (line.find(part) != std::string::npos) found.push_back(line);
    // Lines that did not match are dropped too, so a second call for another text finds only what
    // was logged in between.
    logged.clear();
    return found;
}

void HomeActorTest::frameIfMissing(const std::string& name, int width, int height) {
    auto& cache = eng::SpriteFrameCache::instance();
    // A picture from the loaded sheets wins, so this must run after them.
    if (cache.hasSpriteFrame(name)) return;
    auto frame = fixtures::solidFrame(width, height, {200, 200, 200, 200});
    frame->setName(name);
    cache.addSpriteFrame(frame, name);
}
