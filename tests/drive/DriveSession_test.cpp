// The driver against a small application of the test's own: a coloured
// background, one picture, one label and a touch that writes a saved value
// and plays an effect.
#include "DriveSession.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/support/GLContext.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/text/Label.h"
#include "support/KeepVideoLoaded.h"

namespace {

namespace fs = std::filesystem;

// The colour at (x, y) of a PNG, y counted from the bottom row.
std::optional<eng::Color4B> pixelOf(const std::string& file, int x, int yUp, int* width = nullptr,
                                    int* height = nullptr) {
    // Both x and yUp must lie inside the picture, since the row and column are computed without a
    // check. An empty result means that the file could not be loaded or converted.
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which is what lets
    // the code below read four bytes at x * 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    if (width) *width = rgba->w;
    if (height) *height = rgba->h;
    // SDL keeps the top row first, so the row is flipped: in a picture 1136 high, yUp 20 is row
    // 1115. Rows are stepped by pitch, because a row may take more bytes than width * 4.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + (rgba->h - 1 - yUp) * rgba->pitch;
    eng::Color4B c(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    SDL_FreeSurface(rgba);
    return c;
}

// The scene content that the session tests look at. Its picture, label and touch listener each
// feed a different part of the state reply: pictures, texts, and store with sounds.
class TestRootLayer : public eng::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        addChild(eng::LayerColor::create({40, 120, 200, 255}));
        auto picture = eng::Sprite::create("block.png");
        picture->setPosition(320, 568);
        addChild(picture);
        // The text comes from the engine's random numbers, so the state reply depends on the seed.
        // SameSeedAndScriptGiveTheSameResult relies on this; the other tests only count the texts.
        addChild(eng::Label::createWithSystemFont(std::to_string(eng::Random::uniform32() % 1000), "", 30));
        auto listener = eng::TouchListener::create();
        listener->onTouchBegan = [](const eng::Touch&) { return true; };
        listener->onTouchEnded = [](const eng::Touch& t) {
            // Writes the touch's x cut to a whole number, so "tap 200 300" leaves 200 under
            // TappedX.
            eng::KeyValueStore::shared().setInt("TappedX", static_cast<int>(t.getLocation().x));
            eng::AudioEngine::instance().playEffect("tap.mp3");
        };
        addTouchListener(listener);
        return true;
    }
};

// Builds a new scene on each call, both for the launch and for the "scene" command. The scene is a
// plain eng::Scene; the name TestRootLayer belongs to the layer inside it.
eng::Ptr<eng::Scene> makeTestScene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::create<TestRootLayer>());
    return scene;
}

class TestApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = eng::Director::getInstance();
        director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::fixedWidth);
        // Lets the layer ask for "block.png" by its bare name, although SetUp writes it to
        // assets/image.
        eng::FileUtils::instance().setSearchPaths({"image"});
        // Read during launch, so the test can tell whether a value set beforehand was already in
        // the store. Without the key it becomes -1, which differs from the 0 held before any
        // launch.
        launchedWithValue = eng::KeyValueStore::shared().getInt("Preset", -1);
        // The name is what the "scene" command looks up. The optional stage index is accepted and
        // ignored.
        eng::SceneRegistry::add("TestRootLayer", [](std::optional<int>) { return makeTestScene(); });
        director->runWithScene(makeTestScene());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launchedWithValue = 0;
};

// Gives each test a scratch folder named after it, with one picture as its assets. The save
// folders lie beside the assets, so a test can run several sessions on the same assets with
// separate saves.
class DriveSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tepo_test::keepVideoLoaded();
        root = eng::test::scratchFolder("drive-" +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root / "assets" / "image");
        // The size and colour are repeated in the tests: 100 by 50 in the state reply, and the red
        // in the middle of the shot.
        ASSERT_TRUE(eng::test::writePng((root / "assets/image/block.png").string(), 100, 50,
                                        eng::test::solidPixels(100, 50, {250, 20, 20, 255})));
    }
    // The seed is the same for every session; only the save folder changes with the argument.
    drive::Options options(const std::string& save) {
        drive::Options o;
        o.saveDir = (root / save).string();
        o.assetsDir = (root / "assets").string();
        o.seed = 7;
        return o;
    }
    // A parse error is recorded without stopping the test, and the document is returned all the
    // same.
    static rapidjson::Document json(const std::string& line) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        EXPECT_FALSE(d.HasParseError()) << line;
        return d;
    }
    fs::path root;
};

TEST_F(DriveSessionTest, StateDescribesTheRunningGame) {
    // Stays null until the session calls the factory. It is only a view: the shared pointer handed
    // to the session owns the application.
    TestApp* app = nullptr;
    drive::Session session(options("save"), [&](Host*) {
        auto made = std::make_shared<TestApp>();
        app = made.get();
        return made;
    });
    std::string error;
    ASSERT_TRUE(session.open(error)) << error;

    // The order matters: the value is stored first, and the "frames" command then launches the
    // game, which must find 42 already there.
    EXPECT_EQ(session.handle("set Preset 42"), R"({"ok":true})");
    EXPECT_FALSE(session.launched()) << "set does not launch the game";
    EXPECT_EQ(session.handle("frames 2"), R"({"ok":true})");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->launchedWithValue, 42);

    auto state = json(session.handle("state"));
    EXPECT_STREQ(state["scene"].GetString(), "TestRootLayer");
    EXPECT_TRUE(state["phase"].IsNull());
    ASSERT_EQ(state["pictures"].Size(), 1u);
    const auto& picture = state["pictures"][0];
    EXPECT_STREQ(picture["name"].GetString(), "block.png");
    EXPECT_EQ(picture["x"].GetInt(), 320);
    EXPECT_EQ(picture["y"].GetInt(), 568);
    EXPECT_EQ(picture["w"].GetInt(), 100);
    EXPECT_EQ(picture["h"].GetInt(), 50);
    EXPECT_EQ(state["texts"].Size(), 1u);
    EXPECT_EQ(state["store"]["Preset"].GetInt(), 42);
    EXPECT_TRUE(state["music"].IsNull());
    EXPECT_EQ(state["sounds"].Size(), 0u);

    // One "tap" must carry the touch through to its end, because the value and the effect both
    // come from onTouchEnded and are expected in the very next state.
    EXPECT_EQ(session.handle("tap 200 300"), R"({"ok":true})");
    state = json(session.handle("state"));
    EXPECT_EQ(state["store"]["TappedX"].GetInt(), 200);
    ASSERT_EQ(state["sounds"].Size(), 1u);
    EXPECT_STREQ(state["sounds"][0].GetString(), "tap.mp3");
    bool reported = false;
    // Entries carry their kind before the name. The whole list is searched, so other missing files
    // would not upset the check.
    for (const auto& m : state["missing"].GetArray()) reported |= std::string(m.GetString()) == "sound:tap.mp3";
    EXPECT_TRUE(reported) << "the effect has no file in this test's assets";
    EXPECT_EQ(json(session.handle("state"))["sounds"].Size(), 0u) << "sounds are those since the last state";
}

// A coordinate that is not a finite number (a field gone wrong) still gives
// a reply that is JSON: such a number goes out as null.
TEST_F(DriveSessionTest, APictureAtNoNumberStillGivesJson) {
    drive::Session session(options("save"), [](Host*) { return std::make_shared<TestApp>(); });
    std::string error;
    ASSERT_TRUE(session.open(error)) << error;
    session.handle("frames 2");
    eng::Sprite* picture = nullptr;
    // Walks scene, layer, child, which is the depth at which TestRootLayer places its picture. The
    // scene keeps owning the sprite, so the raw pointer stays good for the rest of the test.
    for (const auto& layer : eng::Director::getInstance()->getRunningScene()->getChildren())
        for (const auto& child : layer->getChildren())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get())) picture = sprite;
    ASSERT_TRUE(picture);
    // One NaN and one infinity, since JSON has no number for either.
    picture->setPosition(std::nanf(""), std::numeric_limits<float>::infinity());
    auto state = json(session.handle("state"));
    ASSERT_TRUE(state.IsObject());
    ASSERT_EQ(state["pictures"].Size(), 1u);
    EXPECT_TRUE(state["pictures"][0]["x"].IsNull());
    EXPECT_TRUE(state["pictures"][0]["y"].IsNull());
}

TEST_F(DriveSessionTest, BadCommandsAnswerWithAnError) {
    drive::Session session(options("save"), [](Host*) { return std::make_shared<TestApp>(); });
    std::string error;
    ASSERT_TRUE(session.open(error)) << error;
    // The lines fail at different points: an unknown verb, a scene name that is not registered, an
    // unknown host report, and a count left out. Each must give a reply, not end the session.
    for (const char* line : {"fly 1 2", "scene NoSuchScene", "host noSuchReport", "frames"}) {
        auto reply = json(session.handle(line));
        EXPECT_TRUE(reply.HasMember("error")) << line;
    }
    // The same session still takes a good command after four refusals.
    EXPECT_EQ(session.handle("scene TestRootLayer"), R"({"ok":true})");
}

TEST_F(DriveSessionTest, ShotDrawsTheSceneToAPicture) {
    drive::Session session(options("save"), [](Host*) { return std::make_shared<TestApp>(); });
    std::string error;
    ASSERT_TRUE(session.open(error)) << error;
    session.handle("frames 1");
    std::string file = (root / "shot.png").string();
    ASSERT_EQ(session.handle("shot " + file), R"({"ok":true})");
    int width = 0, height = 0;
    // The block is centred on this point, and pixelOf counts y from the bottom as the scene does.
    // The second sample at (20, 20) lies outside the block and must show the background.
    auto centre = pixelOf(file, 320, 568, &width, &height);
    ASSERT_TRUE(centre);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 1136);
    EXPECT_TRUE(eng::test::near(*centre, {250, 20, 20, 255})) << eng::test::describe(*centre);
    auto corner = pixelOf(file, 20, 20);
    ASSERT_TRUE(corner);
    EXPECT_TRUE(eng::test::near(*corner, {40, 120, 200, 255})) << eng::test::describe(*corner);
}

TEST_F(DriveSessionTest, SameSeedAndScriptGiveTheSameResult) {
    // Each call has its own session, destroyed before the next call starts, and its own save
    // folder, so the second run cannot begin with the first one's TappedX. EXPECT_TRUE is used
    // because ASSERT_TRUE cannot appear in a function that returns a value.
    auto play = [&](const std::string& save) {
        drive::Session session(options(save), [](Host*) { return std::make_shared<TestApp>(); });
        std::string error;
        EXPECT_TRUE(session.open(error)) << error;
        session.handle("frames 3");
        session.handle("tap 10 20");
        return session.handle("state");
    };
    // Compares the replies as whole text, so the random label, the store, the sounds and the order
    // of the fields must all agree.
    EXPECT_EQ(play("first"), play("second"));
}

}  // namespace
