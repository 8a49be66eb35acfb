// The shared set-up of the field tests: a fresh director running a scene
// with a root layer, saved values in memory, the built assets on the game's
// search folders, the stage table loaded, and pictures of known sizes made
// on the spot. Time passes only through frames, 60 to the second.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void frames(int n);
    // Whole frames for the seconds, rounded to the nearest frame.
    void seconds(float s);

    // A sprite frame of one colour known to the frame cache by `name`.
    static void frame(const std::string& name, int width, int height);
    // A picture file of one colour known to the texture cache by `name`.
    static void picture(const std::string& name, int width, int height);
    // The effects started since the last call, by file name.
    static std::vector<std::string> takeEffects();
    // Plays the stage of that 0-based index from now on.
    static void playStage(int stageIndex);

    eng::Director* director = eng::Director::getInstance();
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Layer> root;
    eng::MemoryKeyValueStore store;
};
