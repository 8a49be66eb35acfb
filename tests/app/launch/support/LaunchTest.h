// The shared set-up of the launch tests: a fresh director on the offscreen
// driver, saved values in memory, the built assets, a recording host, and
// stand-in title and opening scenes registered under their class names, so
// that the launch's choice of first scene can be seen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge/RecordingHost.h"
#include "app/launch/AppDelegate.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "support/Fixtures.h"

namespace eng {
class Director;
}

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the frame size (pixels) and runs the launch handler.
    void launch(float width, float height);
    // The name of the running scene ("" for none): the stand-ins carry their class's.
    std::string runningScene() const;
    // The names of the host methods called since the last take.
    std::vector<std::string> takeHostMethods();
    // Lines logged since the set-up.
    std::vector<std::string> logged;

    eng::MemoryKeyValueStore store;
    RecordingHost host;
    AppDelegate* app = nullptr;
    eng::Director* director = nullptr;
};
