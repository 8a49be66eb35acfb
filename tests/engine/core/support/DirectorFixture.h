// A fixture with a fresh director (640 by 1136 frame and design, fixed
// height) running an empty scene; everything is reset again afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::test {

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setFrameSize({640, 1136});
        director->setDesignResolutionSize(640, 1136, ResolutionPolicy::fixedHeight);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        director->reset();
        scene = nullptr;
    }
    void frames(int n, Renderer* renderer = nullptr) {
        for (int i = 0; i < n; ++i) director->stepFrame(renderer);
    }
    void touch(TouchPhase phase, int id, Vec2 at) {
        director->queueTouch(phase, id, at);
        director->stepFrame(nullptr);
    }

    Director* director = Director::getInstance();
    Ptr<Scene> scene;
};

}  // namespace eng::test
