/*
 * Ties scene classes to names, and routes to those names. registerScenes stores a maker for each
 * class in the engine's registry and installRoutes stores a handler; neither builds a scene. When
 * a route is requested, the handler looks up its name, has the registry make the scene and hands
 * it to the director. So both must have run before the first request, and the names must match
 * what routeSceneName returns.
 */
#include "app/launch/SceneList.h"

#include <optional>
#include <string>

#include "challenge/scene/ChallengeScene.h"
#include "engine/core/Log.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "home/HomeScene.h"
#include "scenes/collection/CollectScene.h"
#include "scenes/collection/ItemScene.h"
#include "scenes/collection/RecordLists.h"
#include "scenes/menu/ChargesScene.h"
#include "scenes/menu/ConfigScene.h"
#include "scenes/menu/DebugScene.h"
#include "scenes/menu/TitleScene.h"
#include "scenes/stage/DetailScene.h"
#include "scenes/stage/ResultScene.h"
#include "scenes/stage/SelectScene.h"
#include "scenes/story/EndingScroll.h"
#include "scenes/story/MessageScene.h"
#include "scenes/story/OpeningScene.h"
#include "ui/Routes.h"

// The scenes. Each line: the class's header above, and in registerScenes
//   add<HomeScene>("HomeScene");                    for createScene()
//   addIndexed<DetailScene>("DetailScene");         for createScene(int)

namespace {
// A maker registered before the launch (by a test or a tool) is kept.
[[maybe_unused]] bool isRegistered(const char* name) {
    for (const std::string& known : eng::SceneRegistry::names())
        if (known == name) return true;
    return false;
}

template <class SceneClass>
[[maybe_unused]] void add(const char* name) {
    // The first maker under a name wins, so calling registerScenes a second time adds nothing.
    if (isRegistered(name)) return;
    // The maker has to accept an argument because the registry calls all makers alike; here it is
    // ignored.
    eng::SceneRegistry::add(name, [](std::optional<int>) -> eng::Ptr<eng::Scene> { return SceneClass::createScene(); });
}

// Scenes opened with a stage index or a message kind; the driver may leave
// the argument out, which opens the first stage or kind.
template <class SceneClass>
[[maybe_unused]] void addIndexed(const char* name) {
    if (isRegistered(name)) return;
    eng::SceneRegistry::add(name, [](std::optional<int> argument) -> eng::Ptr<eng::Scene> {
        return SceneClass::createScene(argument.value_or(0));
    });
}
}  // namespace

void registerScenes() {
    add<TitleScene>("TitleScene");
    add<OpeningScene>("OpeningScene");
    add<HomeScene>("HomeScene");
    add<SelectScene>("SelectScene");
    // A scene that opens by index belongs under addIndexed; add would call createScene without the
    // route's argument.
    addIndexed<DetailScene>("DetailScene");
    addIndexed<ChallengeScene>("ChallengeScene");
    addIndexed<ResultScene>("ResultScene");
    add<ConfigScene>("ConfigScene");
    add<ChargesScene>("ChargesScene");
    add<CollectScene>("CollectScene");
    add<ItemScene>("ItemScene");
    add<DropScene>("DropScene");
    add<RareCharaScene>("RareCharaScene");
    add<EndingScene>("EndingScene");
    add<TrueEndingScene>("TrueEndingScene");
    addIndexed<MessageScene>("MessageScene");
    add<DebugScene>("DebugScene");
}

void installRoutes() {
    setRouteHandler([](const RouteRequest& request) {
        const char* name = routeSceneName(request.route);
        std::optional<int> argument;
        // For a route without an argument the optional stays empty, so whatever the request holds
        // in that field does not reach the maker.
        if (routeTakesArgument(request.route)) argument = request.argument;
        eng::Ptr<eng::Scene> scene = eng::SceneRegistry::make(name, argument);
        // Leaving before the director is touched keeps the running scene on screen.
        if (!scene) {
            eng::log(eng::LogLevel::warning, "routes", std::string("no scene ") + name + " to open yet");
            return;
        }
        eng::Director* director = eng::Director::getInstance();
        // Replacing needs a scene to replace, so the first one is run directly and its request's
        // transition goes unused.
        if (!director->getRunningScene())
            director->runWithScene(std::move(scene));
        else
            director->replaceScene(std::move(scene), request.transition);
    });
}
