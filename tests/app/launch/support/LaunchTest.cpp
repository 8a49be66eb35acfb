/*
 * Points the process-wide services (key-value store, file utilities, director, scene registry, log
 * sink) at one case's own objects and detaches them afterwards. SetUp creates the application but
 * does not launch it, so a case can still change the store before it calls launch().
 */
#include "LaunchTest.h"

#include "app/bridge/AppCallBack.h"
#include "app/bridge/HostReports.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Routes.h"

void LaunchTest::SetUp() {
    eng::KeyValueStore::setShared(&store);
    eng::FileUtils::instance().setAssetRoot(builtAssets());
    eng::FileUtils::instance().setSearchPaths({});
    director = eng::Director::getInstance();
    director->reset();
    director->startAnimation();
    fixtures::collectLog(logged);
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

// The store and the host are members of the fixture and die with it, so the shared pointers to
// them are cleared here, while both still exist.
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
    // A fatal assertion returns from launch() alone; the calling test body carries on after a
    // failed launch.
    ASSERT_TRUE(app->applicationDidFinishLaunching());
}

std::string LaunchTest::runningScene() const {
    return director->getRunningScene() ? director->getRunningScene()->getName() : "";
}

std::vector<std::string> LaunchTest::takeHostMethods() { return fixtures::takeHostMethods(host); }
