// The set-up of the challenge scene tests: the HUD tests' world with the
// challenge scene running in it, every route it asks for recorded, the
// sheep's sheets loaded as the game loads them, the tutorials already seen
// (unless a test wants them), the clock at midday, and an outcome source that gives one chosen
// value at every draw, so a test decides what the rolls come out as.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HudTest.h"
#include "challenge/scene/ChallengeScene.h"
#include "ui/Routes.h"

class ChallengeSceneTest : public HudTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a fresh challenge of the 0-based stage; `attemptedBefore` gives it
    // its skip button.
    ChallengeScene* open(int stageIndex, bool attemptedBefore = true);
    // The skip, then frames until the sheep is ready.
    void skipToReady();
    // Frames (at most `limit` seconds) until the phase is reached.
    bool waitFor(ChallengePhase phase, float limit = 20);
    // A press held for the seconds, then released.
    void charge(float heldSeconds);
    // Touches every item lying on the tree (the droplet too) until none is
    // left or the phase moves past collecting.
    void collectItems(float limit = 20);
    // Taps the middle of the screen until the phase is reached.
    bool tapUntil(ChallengePhase phase, int taps = 12);
    void tapNode(const eng::Node* node);
    std::vector<RouteRequest> takeRoutes();
    // The scene's first child of the type, or null.
    template <class T>
    T* child() const {
        for (const auto& node : challenge->getChildren())
            if (auto* found = dynamic_cast<T*>(node.get())) return found;
        return nullptr;
    }
    // Whether the effect was started since the last call; forgets them all.
    bool played(const std::string& file);

    ChallengeScene* challenge = nullptr;
    // Every outcome draw gives this (odd: no rare arrival, no cut-in, no
    // coin-flip final attack; u close to 0).
    uint32_t drawValue = 1;
    std::vector<RouteRequest> routes;
};
