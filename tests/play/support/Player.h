// A scripted player: the real game off screen from an empty save, played by
// touches alone. It reads what the screen shows (the pictures and texts of
// the scene graph) to find what to touch, charges by feel rather than
// exactly, taps about five times a second, never pays and never watches a
// video. Now and then it puts the phone away for some hours: the game is shut
// down and started again on the same save.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DriveSession.h"
#include "engine/runtime/SceneInspector.h"

namespace play {

// What a play-through went through, counted as it happened.
struct Figures {
    std::array<int, 10> runsToClear{};       // runs on each stage up to and including its first clear
    std::array<int, 10> levelsAtFirstRun{};  // the three stat levels added up, at a stage's first run
    int runs = 0;                            // challenges started
    int runsToEnding = 0;                    // runs played before the ending was shown (0: not yet)
    int runsToTrueEnding = 0;
    int holdOns = 0;   // hold-ons the sheep went into
    int falls = 0;     // lost hold-ons: the sheep fell into the hole
    int failures = 0;  // runs that ended in a failure
    int cutIns = 0;
    int finalOffers = 0;  // final-attack offers (always declined)
    int presents = 0;     // visits of the present character (always declined)
    int shearings = 0;
    int levelUps = 0;
    int restarts = 0;
    int itemsTaken = 0;
    bool endingSeen = false;
    bool completionSeen = false;
    bool trueEndingSeen = false;
};

class Player {
public:
    Player(std::string saveDir, std::string assetsDir, uint64_t seed);
    ~Player();

    // Plays until the true ending has been shown or something goes wrong;
    // false with the reason in error(). maxRuns bounds the play-through.
    bool playThrough(int maxRuns);

    const Figures& figures() const { return figures_; }
    const std::string& error() const { return error_; }
    // One line of the figures, for the log.
    std::string summary() const;

private:
    bool open();
    bool restart();
    void close();
    bool step();  // one decision; false on a fault

    // The player's hand.
    void wait(int frames);
    void tap(eng::Vec2 at, float jitter = 6);
    void pause();  // the gap between two taps: about a fifth of a second

    // What the screen shows.
    eng::SeenScene look() const;
    static const eng::SeenPicture* find(const eng::SeenScene& seen, const std::string& name);
    static const eng::SeenPicture* findPrefix(const eng::SeenScene& seen, const std::string& prefix);
    static const eng::SeenPicture* findContaining(const eng::SeenScene& seen, const std::string& part);

    // One handler per screen.
    bool onOpening(const eng::SeenScene& seen);
    bool onTitle(const eng::SeenScene& seen);
    bool onHome(const eng::SeenScene& seen);
    bool onSelect(const eng::SeenScene& seen);
    bool onDetail(const eng::SeenScene& seen);
    bool onChallenge(const eng::SeenScene& seen);
    bool onResult(const eng::SeenScene& seen);
    bool onStory(const eng::SeenScene& seen);
    bool onMessage(const eng::SeenScene& seen);
    bool onCollection(const eng::SeenScene& seen);
    bool onOther(const eng::SeenScene& seen);

    void charge();
    int targetStage() const;  // the stage the player means to play next
    bool tryLevelUp(const eng::SeenScene& seen);
    void enterScene(const std::string& scene);
    bool fail(const std::string& why);
    std::string describe(const eng::SeenScene& seen) const;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::string saveDir_, assetsDir_;
    uint64_t seed_;
    std::mt19937 rng_;
    std::time_t clock_;  // the local time the next start begins at
    std::unique_ptr<drive::Session> session_;
    Figures figures_;
    std::string error_;

    std::string scene_;         // the running scene's class name
    uint64_t sceneFrames_ = 0;  // frames spent in it since it started
    uint64_t frames_ = 0;       // frames of this play-through
    int phase_ = -1;            // the challenge's last phase seen
    int runStage_ = -1;         // the stage of the run being played
    int clearedBefore_ = -1;    // the highest cleared stage when the run began
    int fallsThisRun_ = 0;
    bool cutInShown_ = false;
    bool presentSeen_ = false;
    bool leaveAfterRun_ = false;
    bool shotTaken_ = false;
    bool browseDue_ = false;
    bool listSeen_ = false;
    int shotCount_ = 0;
    std::array<int, 10> runsOnStage_{};
};

}  // namespace play
