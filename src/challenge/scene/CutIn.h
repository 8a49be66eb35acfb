// The cut-ins: a band with the sheep's portrait and a word that slams open
// over the stage, holds for a second and bursts away (1.4 s in all), then
// takes itself out of its parent. CutinNormal announces a cut-in attack and
// plays as soon as it is made; CutinFinal announces the final attack, is made
// hidden when the challenge is set up and plays on runAnimation. Neither plays
// a sound: the caller does. A paused game loop freezes them mid-way.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

class CutinNormal : public eng::Node {
public:
    static eng::Ptr<CutinNormal> create() { return eng::create<CutinNormal>(); }
    // Builds the band and starts it at once.
    bool init() override;

    // Lets a game loop that a tutorial paused run on.
    static void resumeGameLoop();

    eng::Node* getContainer() const { return container; }

private:
    eng::Node* container = nullptr;  // child of the cut-in
};

class CutinFinal : public eng::Node {
public:
    static eng::Ptr<CutinFinal> create() { return eng::create<CutinFinal>(); }
    // Only hides the node; the band is built when it plays.
    bool init() override;
    // Shows the node, builds the band and plays it once; later calls do nothing.
    void runAnimation();

    eng::Node* getContainer() const { return container; }
    eng::Sprite* getEffect() const { return effect; }

private:
    eng::Node* container = nullptr;  // children of the cut-in
    eng::Sprite* effect = nullptr;
};
