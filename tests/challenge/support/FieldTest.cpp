/*
 * Builds a fresh game world around each test and takes it down again, with time moving only when a
 * helper steps the director. Set-up goes from storage and search folders to the data tables and
 * then to the scene, since each stage relies on the one before. The singletons outlive a test, so
 * whatever is installed in them here is reset or detached at the end.
 */
#include "FieldTest.h"

#include <cmath>
#include <cstdlib>

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Fixtures.h"

namespace {
// Every channel 200, the alpha too.
constexpr eng::Color4B kGrey{200, 200, 200, 200};
}  // namespace

void FieldTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    auto& files = eng::FileUtils::instance();
    files.setAssetRoot(builtAssets());
    files.setSearchPaths(fixtures::gameFolders());
    // A fixed seed makes seeded draws repeat from run to run.
    eng::Random::seed(7);
    StageData::getInstance()->init();
    StageData::getInstance()->setRareDebugFlg(false);
    GameData::getInstance()->init();
    TemporaryChallengeData::destructInstance();
    playStage(0);
    // Discards effects left over from before, so a test's first call reports its own.
    takeEffects();

    fixtures::resetDirector(*director, {640, 1136}, eng::ResolutionPolicy::fixedHeight);
    auto made = fixtures::runRootScene(*director);
    scene = made.scene;
    root = made.root;
}

void FieldTest::TearDown() {
    director->reset();
    scene = nullptr;
    root = nullptr;
    eng::Random::setUniformSource({});
    eng::Random::setCRandSource({});
    TemporaryChallengeData::destructInstance();
    // The store is a member of the fixture, so the shared pointer to it must be cleared before the
    // fixture is destroyed.
    eng::KeyValueStore::setShared(nullptr);
}

void FieldTest::frames(int n) {
    for (int i = 0; i < n; ++i) director->stepFrame(nullptr);
}

// Rounding avoids losing a frame to truncation: 0.33 s is 19.8 frames and runs 20.
void FieldTest::seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

void FieldTest::frame(const std::string& name, int width, int height) {
    eng::SpriteFrameCache::instance().addSpriteFrame(fixtures::solidFrame(width, height, kGrey), name);
}

void FieldTest::picture(const std::string& name, int width, int height) {
    eng::TextureCache::instance().addTexture(name, fixtures::solid(width, height, kGrey));
}

std::vector<std::string> FieldTest::takeEffects() { return fixtures::takeEffects(); }

void FieldTest::playStage(int stageIndex) { PlayData::getInstance()->setiNowStageNum(stageIndex); }
