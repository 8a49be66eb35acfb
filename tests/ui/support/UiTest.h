// The shared set-up of the widget tests: a fresh director running a scene
// whose root layer is `root`, saved values in memory, the built assets on
// the game's search folders, a recording host, a recording route handler, and
// pictures of known sizes made on the spot. Touches and frames go through the
// director as the game's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge/RecordingHost.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "support/Fixtures.h"
#include "ui/Routes.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a fresh scene (design 640 by 1136 on a frame of the given pixels)
    // whose root layer bears `layerName`.
    void runScene(const std::string& layerName = "TestLayer", eng::Size frame = {640, 1136});

    void frames(int n);
    // One event, handled on the next frame.
    void touch(eng::TouchPhase phase, eng::Vec2 at, int id = 1);
    // Down and up at one point, one frame each.
    void tap(eng::Vec2 at, int id = 1);

    // A picture file of one colour, known to the texture cache by `name`.
    static void picture(const std::string& name, int width, int height, eng::Color4B colour = {200, 80, 40, 255});
    // A sprite frame of one colour, known to the frame cache by `name`.
    static void frame(const std::string& name, int width, int height, eng::Color4B colour = {40, 120, 200, 255});

    // The same, only when the built assets do not have it (yet).
    static void pictureIfMissing(const std::string& name, int width, int height);
    static void frameIfMissing(const std::string& name, int width, int height);

    // The effects started since the last call, by file name.
    static std::vector<std::string> takeEffects();
    std::vector<std::string> takeHostMethods();

    eng::Director* director = eng::Director::getInstance();
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Layer> root;
    eng::MemoryKeyValueStore store;
    RecordingHost host;
    std::vector<RouteRequest> routes;
    std::vector<std::string> logged;
};
