// The shared set-up of the scene tests: the game's own launch (its design
// size, folders, scene list and routes) on a fresh director with saved
// values in memory, a recording host and web opener, every route the scenes
// take recorded on its way to the real handler, and stand-in pictures of
// fixed sizes for every picture and frame the screens draw that the built
// assets do not have yet. Frames and touches go through the director as the
// game's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge/RecordingHost.h"
#include "app/launch/AppDelegate.h"
#include "engine/input/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "support/Fixtures.h"
#include "ui/Routes.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The launch handler: it runs the opening or the title as the game does.
    void launch();
    // The window launch() opens, in pixels; a case may set it first.
    eng::Size screen{640, 1136};
    // Sets up as the launch does, then runs the route's scene at once.
    void start(Route route, int argument = 0);

    void frames(int n);
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    void touch(eng::TouchPhase phase, eng::Vec2 at, int id = 1);
    // Down and up at one point, then one more frame for the buttons' callbacks.
    void tap(eng::Vec2 at);
    void tapNode(const eng::Node* node);
    // Down at one point, moves to another in steps, up there.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 6);

    // The class name of the running scene's root layer ("" for none).
    std::string running() const;
    template <class T>
    T* layer() const {
        auto* scene = director->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }
    // The routes taken since the last call.
    std::vector<RouteRequest> takeRoutes();
    std::vector<std::string> takeEffects();
    std::vector<std::string> takeHostMethods();
    std::vector<std::string> takeUrls();
    std::string music() const;
    // The texts of the visible labels of the running scene.
    std::vector<std::string> texts() const;
    bool showsText(const std::string& text) const;
    // Whether a visible picture of that name is drawn, and how many.
    int countPictures(const std::string& name) const;

    // Every item, droplet and rare character collected, two of each item.
    void collectEverything();
    // Stand-ins again, for a new GL context.
    void makeStandIns();

    eng::Director* director = eng::Director::getInstance();
    eng::MemoryKeyValueStore store;
    RecordingHost host;
    AppDelegate* app = nullptr;
    std::vector<RouteRequest> routes;
    std::vector<std::string> urls;
    bool urlsSucceed = true;
    std::vector<std::string> logged;

private:
    std::vector<eng::Ptr<eng::Texture>> heldTextures;
    std::vector<eng::Ptr<eng::SpriteFrame>> heldFrames;
};
