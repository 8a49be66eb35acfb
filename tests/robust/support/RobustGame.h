// The whole game as a player meets it, for the robustness tests: the real
// launch through the driver, saved values in a real store in a scratch
// folder, the recording host, and simulated time. On top of it a seeded
// random player (taps, drags, two fingers, cancels, host reports in any order
// and jumps of the clock) and a way home made of ordinary taps, found by
// reading what the screen shows.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "DriveSession.h"
#include "engine/core/Types.h"

namespace robust {

// Saved values to start from: key and value, as the store keeps them.
using SavedValue = std::pair<std::string, std::variant<bool, int>>;
struct SavePoint {
    const char* label;
    std::vector<SavedValue> values;
};
// A fresh save, one just past the opening, one in the middle of the game
// (stages cleared, coins, levels, a pending present) and one near its end.
const std::vector<SavePoint>& savePoints();

// The built assets (TEPO_ASSETS overrides the build's own folder).
std::string builtAssets();
// An empty folder of that name, removed when the process ends.
std::string scratch(const std::string& name);

class Game {
public:
    // The game on the save in `saveDir`, which gets `values` before it starts.
    Game(const std::string& saveDir, uint64_t seed, const std::vector<SavedValue>& values = {},
         const std::string& assetsDir = builtAssets());
    ~Game();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // A driver command line; its JSON answer.
    std::string command(const std::string& line);
    void frames(int n) { session_->runFrames(n); }
    void draw() { session_->drawFrame(); }
    std::string scene() const { return session_->sceneName(); }
    void tap(eng::Vec2 at);
    // Moves the game's clock by that many seconds.
    void jumpClock(long seconds);

    struct Picture {
        std::string name;
        eng::Vec2 centre;
    };
    std::vector<Picture> pictures() const;

    // A stretch of random play of about `frameBudget` frames; every finger
    // it puts down is lifted again before it returns. Returns the frames run.
    long randomStretch(std::mt19937& rng, long frameBudget);

    // Ordinary taps, at most `maxTaps`, until the home scene runs. The taps
    // made are listed in `trace` ("scene:name@x y"). The host meanwhile ends
    // the flows it was asked to start, as a store or a video player does:
    // a purchase ends, a video closes.
    bool goHome(int maxTaps, std::string& trace);

    // The scenes that random play has been in, with the number of its moves in each.
    const std::map<std::string, long>& scenesVisited() const { return visited_; }

private:
    void touch(const char* phase, eng::Vec2 at, int id);
    void finishHostFlows();

    std::unique_ptr<drive::Session> session_;
    std::string error_;
    std::time_t clock_ = 0;
    std::map<std::string, long> visited_;
    bool paymentOpen_ = false, videoOpen_ = false;
};

}  // namespace robust
