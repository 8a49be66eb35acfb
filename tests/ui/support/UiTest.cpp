#include "UiTest.h"

#include <cstdlib>
#include <filesystem>

#include "app/bridge/AppPlatform.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

std::string builtAssets() {
    const char* assets = std::getenv("TEPO_ASSETS");
    return assets ? assets : BUILT_ASSETS;
}

std::string picturesFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TEST_PICTURES) / name;
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

namespace {
eng::Ptr<eng::Texture> solid(int width, int height, eng::Color4B colour) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r;
        rgba[i + 1] = colour.g;
        rgba[i + 2] = colour.b;
        rgba[i + 3] = colour.a;
    }
    return eng::Texture::createFromPixels(rgba.data(), width, height, false);
}
}  // namespace

void UiTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    auto& files = eng::FileUtils::instance();
    files.setAssetRoot(builtAssets());
    files.setSearchPaths({"tex", "fonts", "image", "image/tutorial", "image/button", "image/back", "data"});
    eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
        logged.push_back(tag + ": " + message);
    });
    Host::setCurrent(&host);
    AppPlatform::setScreenCapture([](const std::string& file, AppPlatform::CaptureDone done) { done(true, file); });
    setRouteHandler([this](const RouteRequest& request) { routes.push_back(request); });
    GameData::getInstance()->init();
    PlayData::getInstance()->setCoinCalcCount(0);
    PlayData::getInstance()->setCoinGetAnmFlg(false);
    takeEffects();
    runScene();
}

void UiTest::TearDown() {
    director->reset();
    scene = nullptr;
    root = nullptr;
    setRouteHandler({});
    AppPlatform::setScreenCapture({});
    Host::setCurrent(nullptr);
    eng::setLogSink({});
    eng::KeyValueStore::setShared(nullptr);
}

void UiTest::runScene(const std::string& layerName, eng::Size frame) {
    director->reset();
    director->startAnimation();
    director->setFrameSize(frame);
    const bool tall = frame.height / frame.width > 1.65f;
    if (tall)
        director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::fixedWidth);
    else
        director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::fixedHeight);
    ViewPoint::remeasure();
    scene = eng::Scene::create();
    root = eng::Layer::create();
    root->setName(layerName);
    scene->addChild(root);
    director->runWithScene(scene);
    director->stepFrame(nullptr);
}

void UiTest::frames(int n) {
    for (int i = 0; i < n; ++i) director->stepFrame(nullptr);
}

void UiTest::touch(eng::TouchPhase phase, eng::Vec2 at, int id) {
    director->queueTouch(phase, id, at);
    director->stepFrame(nullptr);
}

void UiTest::tap(eng::Vec2 at, int id) {
    touch(eng::TouchPhase::began, at, id);
    touch(eng::TouchPhase::ended, at, id);
}

void UiTest::picture(const std::string& name, int width, int height, eng::Color4B colour) {
    eng::TextureCache::instance().addTexture(name, solid(width, height, colour));
}

void UiTest::frame(const std::string& name, int width, int height, eng::Color4B colour) {
    auto texture = solid(width, height, colour);
    eng::SpriteFrameCache::instance().addSpriteFrame(
        eng::SpriteFrame::create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}), name);
}

void UiTest::pictureIfMissing(const std::string& name, int width, int height) {
    if (eng::FileUtils::instance().fullPathForFilename(name).empty() &&
        !eng::TextureCache::instance().getTextureForKey(name))
        picture(name, width, height);
}

void UiTest::frameIfMissing(const std::string& name, int width, int height) {
    loadCommonSheet();
    if (!eng::SpriteFrameCache::instance().hasSpriteFrame(name)) frame(name, width, height);
}

std::vector<std::string> UiTest::takeEffects() {
    std::vector<std::string> files;
    for (const auto& effect : eng::AudioEngine::instance().takeStartedEffects()) files.push_back(effect.file);
    return files;
}

std::vector<std::string> UiTest::takeHostMethods() {
    std::vector<std::string> names;
    for (const HostCall& call : host.takeCalls()) names.push_back(call.method);
    return names;
}
