#include "LaunchTest.h"

#include <cstdlib>
#include <filesystem>

#include "app/bridge/AppCallBack.h"
#include "app/bridge/HostReports.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Routes.h"

std::string builtAssets() {
    const char* assets = std::getenv("TEPO_ASSETS");
    return assets ? assets : BUILT_ASSETS;
}

std::string picturesFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TEST_PICTURES) / name;
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

void LaunchTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    eng::FileUtils::instance().setAssetRoot(builtAssets());
    eng::FileUtils::instance().setSearchPaths({});
    director = eng::Director::getInstance();
    director->reset();
    director->startAnimation();
    eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
        logged.push_back(tag + ": " + message);
    });
    eng::SceneRegistry::clear();
    for (const char* name : {"TitleScene", "OpeningScene"}) {
        eng::SceneRegistry::add(name, [name](std::optional<int>) {
            auto scene = eng::Scene::create();
            scene->setName(name);
            return scene;
        });
    }
    app = createApplication(&host);
}

void LaunchTest::TearDown() {
    setMainThreadPoster({});
    setRouteHandler({});
    director->reset();
    AppCallBack::removeAllCallBack();
    eng::SceneRegistry::clear();
    eng::setLogSink({});
    Host::setCurrent(nullptr);
    eng::KeyValueStore::setShared(nullptr);
}

void LaunchTest::launch(float width, float height) {
    director->setFrameSize({width, height});
    // The game data is built once per process; read this case's saved values.
    GameData::getInstance()->init();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
}

std::string LaunchTest::runningScene() const {
    return director->getRunningScene() ? director->getRunningScene()->getName() : "";
}

std::vector<std::string> LaunchTest::takeHostMethods() {
    std::vector<std::string> names;
    for (const HostCall& call : host.takeCalls()) names.push_back(call.method);
    return names;
}
