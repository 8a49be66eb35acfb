#include "RobustGame.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/bridge/HostReports.h"
#include "app/launch/AppDelegate.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/support/GLContext.h"
#include "engine/runtime/SceneInspector.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/KeepVideoLoaded.h"

namespace robust {
namespace {

constexpr eng::Vec2 kCentre{320, 568};

std::vector<SavedValue> coins(const char* prefix, long long v) {
    std::vector<SavedValue> groups;
    for (const char* suffix : {"_0", "_a", "_b", "_c", "_d", "_e"}) {
        groups.push_back({std::string(prefix) + suffix, static_cast<int>(v % 1000)});
        v /= 1000;
    }
    return groups;
}

void append(std::vector<SavedValue>& to, const std::vector<SavedValue>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Every tutorial step done; the story flags (the two endings) as given.
std::vector<SavedValue> tutorialsDone() {
    std::vector<SavedValue> v;
    for (int i = 0; i < kProgressCount; ++i) {
        const auto step = static_cast<PROGRESS_ENUM>(i);
        if (step != PROGRESS_ENDING && step != PROGRESS_TRUE_END) v.push_back({GameData::progressKey(step), true});
    }
    return v;
}

std::vector<SavedValue> clearedUpTo(int highest) {
    std::vector<SavedValue> v{{"ClearStage", highest}};
    for (int i = 0; i <= highest; ++i) {
        v.push_back({"ChallangeClearTimes_" + std::to_string(i), 1 + i % 3});
        v.push_back({"ChallangeTimes_" + std::to_string(i), 2 + i});
    }
    return v;
}

// A jump of the clock: mostly minutes or hours ahead, sometimes days, and
// now and then backwards.
std::time_t clockJump(std::mt19937& rng) {
    switch (rng() % 6) {
        case 0: return -static_cast<std::time_t>(rng() % (3 * 86400));
        case 1: return static_cast<std::time_t>(rng() % (40 * 86400));
        case 2: return static_cast<std::time_t>(rng() % 60);
        default: return static_cast<std::time_t>(rng() % (12 * 3600));
    }
}

std::string timeText(std::time_t t) {
    eng::LocalTime l = eng::Clock::toLocal(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute,
                  l.second);
    return text;
}

std::string point(eng::Vec2 at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

// The ordinary ways out of a screen, in the order a player looking for home
// would try them: close what is open, decline offers, leave the challenge
// through its pause window, the home tab or a heading that leads back, and
// last the buttons and prompts that lead on (a tutorial may allow nothing
// else).
const std::array<const char*, 21> kWayOut = {
    "btn_ok_up.png",
    "btn_ok_challenge_up.png",
    "btn_agree_up.png",
    "skip.png",
    "btn_fairam_noget_up.png",
    "btn_present_noget_up.png",
    "btn_return_up.png",
    "ui_btn_home.png",
    "collection_btn_return_up.png",
    "heading_btn_shop_up.png",
    "heading_btn_item_up.png",
    "heading_btn_droplet_up.png",
    "heading_btn_rare_up.png",
    "heading_btn_detail_up.png",
    "ui_btn_pause.png",
    "mes_next_up.png",
    "btn_challenge_up.png",
    "mes_retry_up.png",
    "tap_message_coin.png",
    "tap_message_home.png",
    "message_touch_screen.png",
};

}  // namespace

const std::vector<SavePoint>& savePoints() {
    static const std::vector<SavePoint> points = [] {
        std::vector<SavePoint> list;
        list.push_back({"fresh", {}});
        list.push_back({"after the opening", {{"ProgressOpning", true}}});

        SavePoint middle{"mid-game", tutorialsDone()};
        append(middle.values, clearedUpTo(3));
        append(middle.values, coins("CurrentCoin", 12'345));
        append(middle.values, coins("AccumulationCoin", 40'000));
        append(middle.values, coins("PresentCoin", 900));
        append(middle.values, {{"Str", 14},
                               {"Phy", 9},
                               {"Fig", 21},
                               {"FurCount", 40},
                               {"ClearFailed", 3},
                               {"PresentFlag", 1},
                               {"PrevStage", 3},
                               {"NewStageAppear", true}});
        for (int i = 0; i < 30; i += 2) middle.values.push_back({"TotalCollectItemKind_" + std::to_string(i), true});
        list.push_back(middle);

        SavePoint nearEnd{"near the end", tutorialsDone()};
        append(nearEnd.values, clearedUpTo(8));
        append(nearEnd.values, coins("CurrentCoin", 987'654'321'000LL));
        append(nearEnd.values, coins("AccumulationCoin", 999'999'999'999'999'000LL));
        append(nearEnd.values, {{"Str", 199}, {"Phy", 150}, {"Fig", 200}, {"FurCount", 200}, {"PrevStage", 9}});
        for (int i = 0; i < 120; ++i) {
            nearEnd.values.push_back({"TotalCollectItemKind_" + std::to_string(i), true});
            nearEnd.values.push_back({"ItemNum_" + std::to_string(i), 1 + i % 7});
        }
        for (int i = 0; i < 9; ++i) {
            nearEnd.values.push_back({"TotalCollectDropOfTreesKind_" + std::to_string(i), true});
            nearEnd.values.push_back({"TotalCollectRareCharaKind_" + std::to_string(i), true});
        }
        list.push_back(nearEnd);
        return list;
    }();
    return points;
}

std::string builtAssets() {
    const char* assets = std::getenv("TEPO_ASSETS");
    return assets ? assets : BUILT_ASSETS;
}

std::string scratch(const std::string& name) { return eng::test::scratchFolder(name); }

Game::Game(const std::string& saveDir, uint64_t seed, const std::vector<SavedValue>& values,
           const std::string& assetsDir) {
    tepo_test::keepVideoLoaded();
    drive::Options options;
    options.saveDir = saveDir;
    options.assetsDir = assetsDir;
    options.seed = seed;
    clock_ = *drive::parseLocalTime("2026-05-01T12:00");
    options.clock = clock_;
    session_ = std::make_unique<drive::Session>(options, [](Host* host) {
        return std::shared_ptr<eng::Application>(createApplication(host), [](eng::Application*) {});
    });
    if (!session_->open(error_)) return;
    for (const auto& [key, value] : values) {
        std::string text = std::holds_alternative<bool>(value) ? (std::get<bool>(value) ? "true" : "false")
                                                               : std::to_string(std::get<int>(value));
        session_->handle("set " + key + " " + text);
    }
    // The tables and saved values are read once per process; this game may
    // not be the first one in it.
    eng::FileUtils::instance().setSearchPaths(AppDelegate::searchFolders());
    StageData::getInstance()->init();
    ItemData::getInstance()->init();
    RareCharaData::getInstance()->init();
    DropOfTreesData::getInstance()->init();
    GameData::getInstance()->init();
    if (!session_->launch(error_)) return;
    error_.clear();
}

Game::~Game() { session_.reset(); }

std::string Game::command(const std::string& line) { return session_->handle(line); }

void Game::touch(const char* phase, eng::Vec2 at, int id) {
    session_->handle(std::string(phase) + " " + point(at) + " " + std::to_string(id));
}

void Game::tap(eng::Vec2 at) { session_->handle("tap " + point(at)); }

void Game::jumpClock(long seconds) {
    clock_ += seconds;
    session_->handle("clock " + timeText(clock_));
}

std::vector<Game::Picture> Game::pictures() const {
    std::vector<Picture> list;
    for (const auto& p : eng::inspectScene(eng::Director::getInstance()->getRunningScene()).pictures)
        list.push_back({p.name, p.centre});
    return list;
}

long Game::randomStretch(std::mt19937& rng, long frameBudget) {
    auto anywhere = [&] { return eng::Vec2{static_cast<float>(rng() % 640), static_cast<float>(rng() % 1136)}; };
    auto near = [&](eng::Vec2 p, int spread) {
        return eng::Vec2{p.x + static_cast<float>(static_cast<int>(rng() % (2 * spread + 1)) - spread),
                         p.y + static_cast<float>(static_cast<int>(rng() % (2 * spread + 1)) - spread)};
    };
    auto somePicture = [&]() -> eng::Vec2 {
        auto seen = pictures();
        if (seen.empty()) return anywhere();
        return near(seen[rng() % seen.size()].centre, 10);
    };
    long ran = 0;
    auto step = [&](int n) {
        frames(n);
        ran += n;
    };

    // A third of the stretches begin in some other scene, as if the player
    // had come there (a result with nothing collected, an ending, a stage).
    if (rng() % 3 == 0) {
        // Not the developers' scene: nothing a player can reach leads there.
        auto names = eng::SceneRegistry::names();
        names.erase(std::remove(names.begin(), names.end(), "DebugScene"), names.end());
        if (!names.empty()) {
            session_->handle("scene " + names[rng() % names.size()] + " " + std::to_string(rng() % 10));
            step(1);
        }
    }

    while (ran < frameBudget) {
        const unsigned roll = rng() % 100;
        if (scene() == "ChallengeScene" && roll < 40) {  // charge and ram, as a challenge is played
            touch("down", near(kCentre, 150), 0);
            step(20 + static_cast<int>(rng() % 200));
            touch("up", kCentre, 0);
            step(static_cast<int>(rng() % 60));
        } else if (roll < 30) {  // a button or anything else on the screen
            tap(somePicture());
            ran += 2;
        } else if (roll < 40) {
            tap(anywhere());
            ran += 2;
        } else if (roll < 52) {  // a long press, maybe wandering, maybe cancelled
            eng::Vec2 at = rng() % 2 ? somePicture() : anywhere();
            touch("down", at, 0);
            int hold = 10 + static_cast<int>(rng() % 300);
            for (int held = 0; held < hold; held += 10) {
                step(10);
                if (rng() % 4 == 0) touch("move", near(at, 30), 0);
            }
            touch(rng() % 5 == 0 ? "cancel" : "up", at, 0);
            step(1);
        } else if (roll < 62) {  // a drag
            eng::Vec2 from = anywhere(), to = anywhere();
            touch("down", from, 0);
            const int steps = 2 + static_cast<int>(rng() % 10);
            for (int s = 1; s <= steps; ++s) {
                touch("move", from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)), 0);
                step(1);
            }
            touch(rng() % 4 == 0 ? "cancel" : "up", to, 0);
            step(1);
        } else if (roll < 72) {  // two fingers, lifted in either order
            eng::Vec2 a = somePicture(), b = somePicture();
            touch("down", a, 0);
            step(static_cast<int>(rng() % 3));
            touch("down", b, 1);
            step(1 + static_cast<int>(rng() % 40));
            touch("move", near(a, 40), 0);
            touch("move", near(b, 40), 1);
            step(1);
            const bool firstUp = rng() % 2;
            touch(rng() % 6 == 0 ? "cancel" : "up", a, firstUp ? 0 : 1);
            step(static_cast<int>(rng() % 5));
            touch("up", b, firstUp ? 1 : 0);
            step(1);
        } else if (roll < 84) {  // the host reports whatever it likes
            const char* name = hostReportName(static_cast<HostReport>(rng() % kHostReportCount));
            session_->handle(std::string("host ") + name);
            step(static_cast<int>(rng() % 30));
        } else if (roll < 90) {
            jumpClock(static_cast<long>(clockJump(rng)));
            step(1);
        } else {
            step(1 + static_cast<int>(rng() % 240));
        }
        if (rng() % 8 == 0) draw();
        ++visited_[scene()];
    }
    return ran;
}

void Game::finishHostFlows() {
    rapidjson::Document state;
    state.Parse(session_->handle("state").c_str());
    if (state.IsObject() && state.HasMember("host"))
        for (const auto& call : state["host"].GetArray()) {
            const std::string method = call["method"].GetString();
            if (method == "payment") paymentOpen_ = true;
            if (method == "ShowReward") videoOpen_ = true;
        }
    if (paymentOpen_) session_->handle("host payCancelCallback");
    if (videoOpen_) session_->handle("host rewardClose");
    if (paymentOpen_ || videoOpen_) frames(2);
    paymentOpen_ = videoOpen_ = false;
}

bool Game::goHome(int maxTaps, std::string& trace) {
    std::map<std::string, size_t> triesOn;  // taps so far on each screen seen
    for (int taps = 0; taps <= maxTaps; ++taps) {
        // Let a transition or a window's entrance finish first.
        for (int waited = 0; waited < 600 && eng::Director::getInstance()->isInTransition(); waited += 10) frames(10);
        frames(30);
        if (scene() == "HomeScene" && !eng::Director::getInstance()->isInTransition()) return true;
        if (taps == maxTaps) break;
        finishHostFlows();

        // The ways out shown, best first (the front-most of a name), then a
        // touch on the screen, which moves stories and results on.
        auto seen = pictures();
        std::vector<Picture> ways;
        for (const char* way : kWayOut)
            for (auto p = seen.rbegin(); p != seen.rend(); ++p)
                if (p->name == way) {
                    ways.push_back(*p);
                    break;
                }
        // Away from the middle too: a results window in the middle ignores taps.
        for (eng::Vec2 at : {kCentre, eng::Vec2{320, 140}, eng::Vec2{320, 880}}) ways.push_back({"screen", at});

        // A screen seen before (the tap changed nothing, or led back to it):
        // the next way this time.
        std::string screen = scene();
        for (const auto& w : ways) screen += " " + w.name;
        const size_t tries = triesOn[screen]++;
        const Picture& way = ways[tries % ways.size()];
        trace += scene() + ":" + way.name + "@" + point(way.centre) + "; ";
        if (way.name == "screen") {
            // Held, and longer each time nothing changes: a held finger
            // hurries a story scroll on.
            touch("down", way.centre, 0);
            frames(30 + 60 * static_cast<int>(std::min<size_t>(tries, 10)));
            touch("up", way.centre, 0);
            frames(1);
        } else {
            tap(way.centre);
        }
    }
    trace += "still " + scene();
    return false;
}

}  // namespace robust
