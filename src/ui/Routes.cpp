/*
 * Turns the named open functions into route requests and passes them to one installed handler, so
 * callers need not know the scene classes. Each open function goes through open() and openRoute(),
 * which does nothing while no handler is set. A table gives each route's scene name and whether it
 * takes an argument. Apart from that, siteAddress() reads the site's address from a file once and
 * keeps it.
 */
#include "ui/Routes.h"

#include <rapidjson/document.h>

#include <array>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
struct RouteInfo {
    const char* scene;
    bool takesArgument;
};

// Indexed by the value of Route, so the rows must stay in the order of the enum: Route::detail is
// 4 and finds "DetailScene". A route added to the enum needs its row at the same place and a
// larger array size.
constexpr std::array<RouteInfo, 17> kRoutes = {{
    {"TitleScene", false},
    {"OpeningScene", false},
    {"HomeScene", false},
    {"SelectScene", false},
    {"DetailScene", true},
    {"ChallengeScene", true},
    {"ResultScene", true},
    {"ChargesScene", false},
    {"CollectScene", false},
    {"ItemScene", false},
    {"DropScene", false},
    {"RareCharaScene", false},
    {"ConfigScene", false},
    {"EndingScene", false},
    {"TrueEndingScene", false},
    {"MessageScene", true},
    {"DebugScene", false},
}};

// A static inside the function is built on first use, so a handler can be installed even while
// other globals are still being set up.
RouteHandler& handlerRef() {
    static RouteHandler handler;
    return handler;
}

void open(Route route, int argument, eng::Transition transition) { openRoute({route, argument, transition}); }

constexpr const char* kSiteFile = "site.json";
constexpr const char* kFallbackSite = "https://www.example.com";
}  // namespace

const char* routeSceneName(Route route) {
    // A value outside the enum gives an empty name instead of reading past the table; a negative
    // one turns into a huge size_t and fails the same test.
    const auto i = static_cast<size_t>(route);
    return i < kRoutes.size() ? kRoutes[i].scene : "";
}

bool routeTakesArgument(Route route) {
    const auto i = static_cast<size_t>(route);
    return i < kRoutes.size() && kRoutes[i].takesArgument;
}

// Swaps the handlers in one step, so a caller can keep the old one and put it back later. An empty
// handler turns routing off.
RouteHandler setRouteHandler(RouteHandler handler) { return std::exchange(handlerRef(), std::move(handler)); }

void openRoute(const RouteRequest& request) {
    // A copy, so that a handler may replace itself while it runs.
    const RouteHandler handler = handlerRef();
    if (handler) handler(request);
}

void openTitle(eng::Transition transition) { open(Route::title, 0, transition); }
void openOpening(eng::Transition transition) { open(Route::opening, 0, transition); }
void openHome(eng::Transition transition) { open(Route::home, 0, transition); }
void openSelect(eng::Transition transition) { open(Route::select, 0, transition); }
void openDetail(int stageIndex) { open(Route::detail, stageIndex, eng::Transition::crossFade(0.2f)); }
void openChallenge(int stageIndex) { open(Route::challenge, stageIndex, eng::Transition::fade(2)); }
void openResult(int stageIndex) { open(Route::result, stageIndex, eng::Transition::fade(2)); }
void openCharges() { open(Route::charges, 0, eng::Transition::fade(1)); }
void openCollect(eng::Transition transition) { open(Route::collect, 0, transition); }
void openItemList(eng::Transition transition) { open(Route::itemList, 0, transition); }
void openDropList(eng::Transition transition) { open(Route::dropList, 0, transition); }
void openRareList(eng::Transition transition) { open(Route::rareList, 0, transition); }
void openConfig(eng::Transition transition) { open(Route::config, 0, transition); }
void openEnding(eng::Transition transition) { open(Route::ending, 0, transition); }
void openTrueEnding(eng::Transition transition) { open(Route::trueEnding, 0, transition); }
void openMessage(int kind, eng::Transition transition) { open(Route::message, kind, transition); }
void openDebug() { open(Route::debug, 0, {}); }

// The first call reads the file and later calls return the stored text, so a change to the file
// shows after a restart. call_once also makes callers on other threads wait until the address is
// ready.
std::string siteAddress() {
    static std::once_flag once;
    static std::string address;
    std::call_once(once, [] {
        // Set first, so that the early return below leaves a usable address.
        address = kFallbackSite;
        auto text = eng::FileUtils::instance().getStringFromFile(kSiteFile);
        rapidjson::Document doc;
        // The order matters: each test relies on the ones before it, since a member may be looked
        // up only in a parsed object and read as a string only if it is one.
        if (!text || doc.Parse(text->c_str()).HasParseError() || !doc.IsObject() || !doc.HasMember("address") ||
            !doc["address"].IsString()) {
            eng::logError(std::string(kSiteFile) + " has no address; using " + kFallbackSite);
            return;
        }
        address = doc["address"].GetString();
        while (!address.empty() && address.back() == '/') address.pop_back();
    });
    return address;
}
