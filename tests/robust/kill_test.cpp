// The game killed with SIGKILL at random moments while it earns and spends:
// a child process shears, levels up, takes presents and plays challenges on
// one save, and is killed; the next start must find a state that some frame
// ended with. Coins and levels tell: every coin earned is added to the
// lifetime count as well as to the coins held, and the only way to spend is
// a level-up, so the lifetime count minus the coins held must equal what the
// level-ups from level 1 to the saved levels cost. A save torn inside a
// frame (coins paid but the level not raised, or the other way round) breaks
// that. Every drop file must also read back whole, and each item it lists
// must be marked as collected, which the same frame does.
//
// TEPO_ROBUST_KILLS sets the number of kills (a few by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "RobustGame.h"
#include "data/GameData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/support/Scratch.h"

namespace {

constexpr const char* kChildSave = "TEPO_ROBUST_CHILD_SAVE";
constexpr const char* kChildSeed = "TEPO_ROBUST_CHILD_SEED";

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    return *end ? fallback : v;
}

// A save past every tutorial, with no coins and every stat at level 1.
std::vector<robust::SavedValue> startingSave() {
    std::vector<robust::SavedValue> values;
    for (const auto& point : robust::savePoints())
        if (std::string(point.label) == "mid-game")
            for (const auto& v : point.values)
                if (v.first.rfind("Progress", 0) == 0 || v.first.rfind("Gauge", 0) == 0 || v.first == "CollectDetail")
                    values.push_back(v);
    return values;
}

// Taps what the screen shows, but never the shop: a purchase raises levels
// without coins.
void tapSomething(robust::Game& game, std::mt19937& rng) {
    std::vector<robust::Game::Picture> seen;
    for (auto& p : game.pictures())
        if (p.name.rfind("ui_btn_shop", 0) != 0 && p.name.rfind("ui_btn_ranking", 0) != 0 &&
            p.name.rfind("ui_btn_camera", 0) != 0 && p.name.rfind("heading_btn_shop", 0) != 0)
            seen.push_back(p);
    if (seen.empty()) return game.tap({320, 568});
    game.tap(seen[rng() % seen.size()].centre);
}

// One challenge: long presses to charge and ram, taps on what falls, until
// the run hands over to its result.
void playChallenge(robust::Game& game, std::mt19937& rng) {
    game.command("scene ChallengeScene " + std::to_string(rng() % 3));
    for (int step = 0; step < 200 && game.scene() != "ResultScene"; ++step) {
        if (rng() % 2) {
            game.command("down 320 700 0");
            game.frames(30 + static_cast<int>(rng() % 150));
            game.command("up 320 700 0");
        } else {
            tapSomething(game, rng);
        }
        game.frames(static_cast<int>(rng() % 60));
    }
    for (int tap = 0; tap < 6; ++tap) {
        game.tap({320, 568});
        game.frames(60);
    }
}

// What the child does until it is killed.
[[noreturn]] void earnAndSpend(robust::Game& game, std::mt19937& rng) {
    for (;;) {
        std::string trace;
        game.goHome(40, trace);
        game.jumpClock(3600 * static_cast<long>(1 + rng() % 8));  // the wool grows back
        for (int i = 0; i < 30; ++i) {
            tapSomething(game, rng);
            game.frames(static_cast<int>(rng() % 20));
        }
        if (rng() % 3 == 0) {
            for (const char* report : {"rewardStart", "rewardDidReceive", "rewardClose"}) {
                game.command(std::string("host ") + report);
                game.frames(static_cast<int>(rng() % 30));
            }
        }
        if (rng() % 2 == 0) playChallenge(game, rng);
    }
}

long long levelCosts(const GameData& data, int level, int base) {
    long long sum = 0;
    for (int l = 1; l < level; ++l) sum += data.getCost(l, base);
    return sum;
}

struct Seen {
    long long coins = 0, lifetime = 0;
    int str = 1, phy = 1, fig = 1;
};

// Starts the game on the save and checks what it holds.
Seen checkSave(const std::string& save, int kill) {
    Seen seen;
    robust::Game game(save, 1);
    EXPECT_TRUE(game.ok()) << "kill " << kill << ": " << game.error();
    if (!game.ok()) return seen;
    GameData* data = GameData::getInstance();
    const GameRegulation rules = data->getReg();
    seen = {data->getCurrentCoin(), data->getAccumulationCoin(), data->getStrLv(), data->getPhyLv(), data->getFigLv()};
    const long long spent = levelCosts(*data, seen.str, rules.HornGrowthCost) +
                            levelCosts(*data, seen.phy, rules.PhysicalGrowthCost) +
                            levelCosts(*data, seen.fig, rules.FightingGrowthCost);
    EXPECT_EQ(seen.lifetime - seen.coins, spent)
        << "kill " << kill << ": coins " << seen.coins << ", lifetime " << seen.lifetime << ", levels " << seen.str
        << "/" << seen.phy << "/" << seen.fig;

    for (int stage = 0; stage < 10; ++stage) {
        const std::string file = save + "/" + GameData::dropFileName(stage);
        if (!std::filesystem::exists(file)) continue;
        EXPECT_TRUE(eng::FileUtils::instance().getDictFromFile(file)) << "kill " << kill << ": " << file;
        for (const auto& drop : data->getChallengeCollectDrop(stage))
            EXPECT_TRUE(drop->num <= 0 || data->isItemGet(drop->kind))
                << "kill " << kill << ": stage " << stage << " lists item " << drop->kind
                << ", which is not marked as collected";
    }
    std::string trace;
    EXPECT_TRUE(game.goHome(40, trace)) << "kill " << kill << ": " << trace;
    return seen;
}

}  // namespace

// The child's part; run only by the test below, in a process of its own.
TEST(KilledGame, DISABLED_EarnsAndSpendsUntilKilled) {
    const char* save = std::getenv(kChildSave);
    if (!save) GTEST_SKIP() << "run by KilledGame.EveryStartFindsTheEndOfSomeFrame";
    const long seed = envNumber(kChildSeed, 1);
    robust::Game game(save, static_cast<uint64_t>(seed));
    ASSERT_TRUE(game.ok()) << game.error();
    std::mt19937 rng(static_cast<uint32_t>(seed));
    earnAndSpend(game, rng);
}

TEST(KilledGame, EveryStartFindsTheEndOfSomeFrame) {
    const long kills = envNumber("TEPO_ROBUST_KILLS", 3);
    const std::string save = robust::scratch("killed-game");
    {
        robust::Game first(save, 1, startingSave());
        ASSERT_TRUE(first.ok()) << first.error();
    }

    // The child is this test program again, started afresh so that it
    // shares nothing with this process but the save.
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=KilledGame.DISABLED_EarnsAndSpendsUntilKilled";
    std::mt19937 rng(static_cast<uint32_t>(envNumber("TEPO_ROBUST_SEED", 1)));

    Seen before = checkSave(save, 0);
    int progressed = 0, diedEarly = 0, done = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 1; kill <= kills && !HasFailure(); ++kill, ++done) {
        // Everything the child needs is made before the fork: between fork
        // and exec it may only make system calls.
        std::vector<std::string> env{std::string(kChildSave) + "=" + save,
                                     std::string(kChildSeed) + "=" + std::to_string(rng())};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind(kChildSave, 0) != 0 && std::string(*e).rfind(kChildSeed, 0) != 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string also = "--gtest_also_run_disabled_tests";
        char* argv[] = {self.data(), filter.data(), also.data(), nullptr};
        // From the middle of its start to well into its play.
        const long after = 1'000'000 + static_cast<long>(rng() % 9'000'000);
        int code = test::runInChildKilledAfter(
            [&] {
                int quiet = open("/dev/null", O_WRONLY);
                if (quiet >= 0) dup2(quiet, 1);
                execve(self.c_str(), argv, envp.data());
                return 127;
            },
            after);
        if (code != -SIGKILL) {
            ++diedEarly;
            ADD_FAILURE() << "kill " << kill << ": the game ended by itself with " << code;
        }
        Seen now = checkSave(save, kill);
        if (now.lifetime != before.lifetime || now.str + now.phy + now.fig != before.str + before.phy + before.fig)
            ++progressed;
        before = now;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "killed %d times in %.1f s; %d kills came after the save had moved on; at the end coins %lld, "
        "lifetime %lld, levels %d/%d/%d\n",
        done, seconds, progressed, before.coins, before.lifetime, before.str, before.phy, before.fig);
    EXPECT_EQ(diedEarly, 0);
}
