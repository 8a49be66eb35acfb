// The set-up of the HUD tests: the field tests' scene, plus touches through
// the director, a recording host whose screen captures always succeed, and a
// listener behind everything that records the touches that reach it.
#pragma once

#include <string>
#include <vector>

#include "FieldTest.h"
#include "app/bridge/RecordingHost.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

class HudTest : public FieldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One event, handled on the next frame.
    void touch(eng::TouchPhase phase, eng::Vec2 at, int id = 1);
    // Down and up at one point, one frame each.
    void tap(eng::Vec2 at, int id = 1);
    std::vector<std::string> takeHostMethods();
    // A sprite frame of known size that also tells its name, as frames of a
    // baked sheet do.
    static void namedFrame(const std::string& name, int width, int height);

    RecordingHost host;
    // The file names of the screen captures asked for.
    std::vector<std::string> captures;
    // Touches that began and reached the root layer, beneath every HUD node.
    int touchesBehind = 0;
};
