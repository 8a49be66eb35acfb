// The shared set-up of the tests of the home screen's actors (the sheep, its
// flip-books, the wool tufts and the visitor): a fresh director running a
// scene with a root layer, saved values in memory, the built assets on the
// game's search folders with the home sheet and the common sheet loaded, the
// clock held still, the log and the effects recorded, and both random
// sources scripted when a test gives them values. Time passes only through
// frames, 60 to the second.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"

class HomeActorTest : public ::testing::Test {
protected:
    static constexpr std::time_t kNow = 1'780'000'000;  // a fixed moment for the wool clock

    void SetUp() override;
    void TearDown() override;

    void frames(int n);
    // Whole frames for the seconds, rounded to the nearest frame.
    void seconds(float s);

    // The next draws of the uniform source; once they run out it draws 0.
    void script(std::vector<uint32_t> draws);
    size_t scriptLeft() const { return scripted.size(); }
    // The effects started since the last call, by file name.
    static std::vector<std::string> takeEffects();
    // The log lines since the last call that contain `part`.
    std::vector<std::string> takeLog(const std::string& part);
    // A sprite frame of one colour, only when the built assets lack it.
    static void frameIfMissing(const std::string& name, int width, int height);
    // Loads the sheets that the home screen draws its actors from.
    static void loadSheets();

    eng::Director* director = eng::Director::getInstance();
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Layer> root;
    eng::MemoryKeyValueStore store;
    std::deque<uint32_t> scripted;
    bool scripting = false;
    std::vector<std::string> logged;
};
