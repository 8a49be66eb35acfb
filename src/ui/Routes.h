// The ways from one screen to another. Widgets and scenes call these to open
// a scene without including it; the launch layer, the one place that knows
// every scene, installs the handler that builds the scene and runs it. Where
// the game always uses the same transition the route fixes it; elsewhere the
// caller passes one (none by default).
//
// Callers purge the engine's caches themselves where they need to, before or
// after the route, as each screen does.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Director.h"

enum class Route {
    title,
    opening,
    home,
    select,
    detail,     // argument: stage index
    challenge,  // argument: stage index
    result,     // argument: stage index
    charges,
    collect,
    itemList,
    dropList,
    rareList,
    config,
    ending,
    trueEnding,
    message,  // argument: message kind
    debug,
};

struct RouteRequest {
    Route route = Route::home;
    int argument = 0;  // for the routes that take one, else 0
    eng::Transition transition;
};

// The class name of the scene a route opens ("HomeScene").
const char* routeSceneName(Route route);
// Whether the route's scene takes the argument.
bool routeTakesArgument(Route route);

using RouteHandler = std::function<void(const RouteRequest&)>;
// Without a handler a route does nothing. Returns the previous handler.
RouteHandler setRouteHandler(RouteHandler handler);
void openRoute(const RouteRequest& request);

void openTitle(eng::Transition transition = {});
void openOpening(eng::Transition transition = {});
void openHome(eng::Transition transition = {});
void openSelect(eng::Transition transition = {});
// From the stage select's centred card: a 0.2 s cross-fade.
void openDetail(int stageIndex);
// From the stage detail and the home's retry button: a 2 s fade.
void openChallenge(int stageIndex);
// From the end of a challenge: a 2 s fade.
void openResult(int stageIndex);
// From the header's shop button: a 1 s fade.
void openCharges();
void openCollect(eng::Transition transition = {});
// The collection hub's three lists open with a 1 s fade.
void openItemList(eng::Transition transition = eng::Transition::fade(1));
void openDropList(eng::Transition transition = eng::Transition::fade(1));
void openRareList(eng::Transition transition = eng::Transition::fade(1));
void openConfig(eng::Transition transition = {});
// The stories and the completion message come after the result with 5 s fades.
void openEnding(eng::Transition transition = eng::Transition::fade(5));
void openTrueEnding(eng::Transition transition = eng::Transition::fade(5));
void openMessage(int kind, eng::Transition transition = eng::Transition::fade(5));
// Without a transition.
void openDebug();

// The official site's address (scheme and host, no trailing slash), read once
// from "site.json"; the pages' paths are added by the callers ("/terms/").
std::string siteAddress();
