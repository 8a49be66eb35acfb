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
#include "ui/ViewPoint.h"

namespace {
eng::Ptr<eng::Texture> solid(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
    return eng::Texture::createFromPixels(rgba.data(), width, height, false);
}
}  // namespace

void FieldTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    auto& files = eng::FileUtils::instance();
    const char* assets = std::getenv("TEPO_ASSETS");
    files.setAssetRoot(assets ? assets : TEPO_TEST_ASSETS);
    files.setSearchPaths({"tex", "tex/tex_tepo", "stage", "data", "bgm", "se", "fonts", "image", "image/dropItem",
                          "image/tutorial", "image/back", "image/button", "image/tree", "image/message", "data"});
    eng::Random::seed(7);
    StageData::getInstance()->init();
    StageData::getInstance()->setRareDebugFlg(false);
    GameData::getInstance()->init();
    TemporaryChallengeData::destructInstance();
    playStage(0);
    takeEffects();

    director->reset();
    director->startAnimation();
    director->setFrameSize({640, 1136});
    director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::fixedHeight);
    ViewPoint::remeasure();
    scene = eng::Scene::create();
    root = eng::Layer::create();
    scene->addChild(root);
    director->runWithScene(scene);
    director->stepFrame(nullptr);
}

void FieldTest::TearDown() {
    director->reset();
    scene = nullptr;
    root = nullptr;
    eng::Random::setUniformSource({});
    eng::Random::setCRandSource({});
    TemporaryChallengeData::destructInstance();
    eng::KeyValueStore::setShared(nullptr);
}

void FieldTest::frames(int n) {
    for (int i = 0; i < n; ++i) director->stepFrame(nullptr);
}

void FieldTest::seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

void FieldTest::frame(const std::string& name, int width, int height) {
    eng::SpriteFrameCache::instance().addSpriteFrame(
        eng::SpriteFrame::create(solid(width, height), {0, 0, static_cast<float>(width), static_cast<float>(height)}),
        name);
}

void FieldTest::picture(const std::string& name, int width, int height) {
    eng::TextureCache::instance().addTexture(name, solid(width, height));
}

std::vector<std::string> FieldTest::takeEffects() {
    std::vector<std::string> files;
    for (const auto& effect : eng::AudioEngine::instance().takeStartedEffects()) files.push_back(effect.file);
    return files;
}

void FieldTest::playStage(int stageIndex) { PlayData::getInstance()->setiNowStageNum(stageIndex); }
