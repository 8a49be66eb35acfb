/*
 * Puts the process-wide services (saved values, log, host, routes, screen capture) onto the
 * fixture's own members before each test and takes them off again afterwards. A test then adds
 * widgets to root and drives them through touch, tap and frames, all of which step the same
 * director. What the widgets do comes back through routes, logged, takeEffects and
 * takeHostMethods.
 */
#include "UiTest.h"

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

using fixtures::solid;

void UiTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    auto& files = eng::FileUtils::instance();
    files.setAssetRoot(builtAssets());
    files.setSearchPaths({"tex", "fonts", "image", "image/tutorial", "image/button", "image/back", "data"});
    fixtures::collectLog(logged);
    Host::setCurrent(&host);
    AppPlatform::setScreenCapture([](const std::string& file, AppPlatform::CaptureDone done) { done(true, file); });
    setRouteHandler([this](const RouteRequest& request) { routes.push_back(request); });
    GameData::getInstance()->init();
    // The game's data objects are shared by all tests in the process, so values left by an earlier
    // test are cleared here.
    PlayData::getInstance()->setCoinCalcCount(0);
    PlayData::getInstance()->setCoinGetAnmFlg(false);
    // The result is dropped on purpose: it empties the list of effects started before this test.
    takeEffects();
    runScene();
}

void UiTest::TearDown() {
    // The scene goes first, while the host and the store are still in place. The rest is then
    // unhooked because it points into this fixture, which is destroyed after this call.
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
    // 640 by 1136 (1.78) counts as tall and keeps the design's width; 768 by 1024 (1.33) keeps its
    // height.
    const bool tall = frame.height / frame.width > 1.65f;
    fixtures::resetDirector(*director, frame,
                            tall ? eng::ResolutionPolicy::fixedWidth : eng::ResolutionPolicy::fixedHeight);
    auto made = fixtures::runRootScene(*director, layerName);
    scene = made.scene;
    root = made.root;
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
    // The common sheet is loaded before the check, so that a real frame of that name wins over a
    // plain one.
    loadCommonSheet();
    if (!eng::SpriteFrameCache::instance().hasSpriteFrame(name)) frame(name, width, height);
}

std::vector<std::string> UiTest::takeEffects() { return fixtures::takeEffects(); }

std::vector<std::string> UiTest::takeHostMethods() { return fixtures::takeHostMethods(host); }
