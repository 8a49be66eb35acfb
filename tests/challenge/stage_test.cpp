// The stage root: the camera (zoom, ease-out, shake, stop, whole view), the
// depths of the field, the rare character's depth changes, the sand dust
// that follows the sheep, the game-loop pause, and every stage at every time
// of day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

#include "FieldTest.h"
#include "challenge/field/Stages.h"
#include "data/GameData.h"
#include "data/StageData.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

class StageTest : public FieldTest {
protected:
    Stage* open(int stageIndex, const std::string& dayType = "a") {
        playStage(stageIndex);
        stage = createStage(stageIndex, dayType);
        root->addChild(stage);
        return stage.get();
    }
    eng::Node* base() const { return stage->getBaseNode(); }
    eng::Ptr<Stage> stage;
};

void expectNear(eng::Vec2 actual, eng::Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(StageTest, ZoomShowsTheFocusAtTheOriginAtScale) {
    open(0);
    stage->anmZoom(0, 0.6f, {-2000, -50});
    EXPECT_FLOAT_EQ(base()->getScale(), 0.6f);
    expectNear(base()->getPosition(), {1200, 30});

    stage->anmZoom(3, 0.75f, {50, -250});
    seconds(1.5f);
    EXPECT_GT(base()->getScale(), 0.6f);
    EXPECT_LT(base()->getScale(), 0.75f);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(base()->getScale(), 0.75f);
    expectNear(base()->getPosition(), {-37.5f, 187.5f});
}

TEST_F(StageTest, AnimatedZoomEndsAShakeButAnImmediateOneLetsItRun) {
    open(0);
    stage->anmZoom(0, 1, {0, 0});
    stage->shakeView(5);
    frames(1);
    stage->anmZoom(0, 0.6f, {50, -50});  // immediate: the shake goes on
    EXPECT_EQ(base()->getNumberOfRunningActions(), 5);
    stage->anmZoom(0.8f, 0.9f, {100, -512});
    EXPECT_EQ(base()->getNumberOfRunningActions(), 1);
    seconds(0.9f);
    EXPECT_FLOAT_EQ(base()->getScale(), 0.9f);
    expectNear(base()->getPosition(), {-90, 460.8f}, 0.05f);
}

TEST_F(StageTest, EaseOutZoomRunsBesideARunningZoom) {
    open(0);
    stage->anmZoom(2, 0.6f, {50, -50});
    stage->anmZoomEaseOut(1, 0.6f, {-650, -50});
    EXPECT_EQ(base()->getNumberOfRunningActions(), 2);
    seconds(2.1f);
    EXPECT_EQ(base()->getNumberOfRunningActions(), 0);
}

TEST_F(StageTest, ShakeJoltsFiveTimesWithinAThirdOfASecondAndComesBack) {
    open(0);
    stage->anmZoom(0, 0.75f, {50, -250});
    const eng::Vec2 rest = base()->getPosition();
    stage->shakeView(0);
    EXPECT_EQ(base()->getNumberOfRunningActions(), 0);

    stage->shakeView(5);
    EXPECT_EQ(base()->getNumberOfRunningActions(), 5);
    float farthest = 0;
    for (int frame = 1; frame <= 18; ++frame) {
        frames(1);
        const eng::Vec2 p = base()->getPosition();
        farthest = std::max(farthest, std::hypot(p.x - rest.x, p.y - rest.y));
        // Five jolts of 0.06 s each: the last ends at 0.3 s.
        EXPECT_EQ(base()->getNumberOfRunningActions() > 0, frame < 18) << "frame " << frame;
    }
    EXPECT_GT(farthest, 5);
    EXPECT_LE(farthest, 20.5f);
    expectNear(base()->getPosition(), rest, 0.05f);
}

TEST_F(StageTest, StopZoomFreezesTheCameraWhereItIs) {
    open(0);
    stage->anmZoom(0, 0.6f, {0, 0});
    stage->anmZoom(2, 0.9f, {100, -370});
    seconds(1);
    stage->stopZoom();
    const float scale = base()->getScale();
    seconds(1.5f);
    EXPECT_FLOAT_EQ(base()->getScale(), scale);
    EXPECT_GT(scale, 0.6f);
    EXPECT_LT(scale, 0.9f);

    // A shake stops too, wherever its jolt has got to.
    stage->shakeView(5);
    frames(4);
    stage->stopZoom();
    const eng::Vec2 held = base()->getPosition();
    EXPECT_EQ(base()->getNumberOfRunningActions(), 0);
    frames(30);
    EXPECT_EQ(base()->getPosition(), held);
}

TEST_F(StageTest, WholeViewShrinksTheStageAndDropsAnimatedZooms) {
    open(0);
    stage->setAllView(true);
    EXPECT_FLOAT_EQ(stage->getScale(), 0.1f);
    stage->anmZoom(1, 0.9f, {100, -370});
    stage->anmZoomEaseOut(1, 0.9f, {100, -370});
    EXPECT_EQ(base()->getNumberOfRunningActions(), 0);
    stage->anmZoom(0, 0.6f, {-750, -50});
    EXPECT_FLOAT_EQ(base()->getScale(), 0.6f);

    stage->setAllView(false);
    EXPECT_FLOAT_EQ(stage->getScale(), 0.1f) << "clearing the flag keeps the scale";
    stage->anmZoom(1, 0.9f, {100, -370});
    EXPECT_EQ(base()->getNumberOfRunningActions(), 1);
}

// Depths on the base node, per stage: front leaf layer, rare character,
// back ground strip, whether there is a second background.
struct Layering {
    int stageIndex;
    int frontDepth, rareDepth, stripDepth;
    bool secondBack;
    eng::Vec2 rareHome;
};

// The depth of the base node's child that shows the picture of that name.
// A field picture drawn from its sheet carries its file name as the frame's
// name; one drawn from the file itself, the file's own name.
int depthOfPicture(eng::Node* base, const std::string& name) {
    const std::string file = name.substr(name.find_last_of('/') + 1);
    for (const auto& child : base->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get()))
            if (sprite->getPictureName() == name || sprite->getPictureName() == file) return child->getLocalZOrder();
    return -1;
}

TEST_F(StageTest, TheFieldIsLayeredByDepth) {
    const Layering stages[] = {
        {0, 5, 4, 3, true, {150, -695}}, {1, 5, 4, 8, true, {150, -695}},  {6, 5, 4, 3, true, {100, -695}},
        {7, 5, 4, 3, true, {-20, -695}}, {8, 5, 4, 3, false, {150, -695}}, {9, 7, 6, 8, true, {150, -395}},
    };
    for (const Layering& expected : stages) {
        SCOPED_TRACE("stage index " + std::to_string(expected.stageIndex));
        picture("stage" + std::to_string(expected.stageIndex + 1) + "/a/earth_back.png", 4, 4);
        open(expected.stageIndex);
        EXPECT_EQ(stage->getSheep()->getLocalZOrder(), 10);
        EXPECT_EQ(stage->getTree()->getLocalZOrder(), 11);
        EXPECT_EQ(stage->getRare()->getLocalZOrder(), expected.rareDepth);
        expectNear(stage->getRare()->getInitPos(), expected.rareHome);
        EXPECT_EQ(stage->getBack0()->getLocalZOrder(), 1);
        EXPECT_EQ(stage->getEarth()->getLocalZOrder(), 15);
        EXPECT_EQ(stage->getDust()->getLocalZOrder(), 17);
        EXPECT_EQ(stage->getBack1() != nullptr, expected.secondBack);
        EXPECT_EQ(depthOfPicture(base(), stage->getFolder() + "earth_back.png"), expected.stripDepth);
        // The leaf layers are the two layer nodes; the front one is added last.
        std::vector<int> layerDepths;
        for (const auto& child : base()->getChildren())
            if (dynamic_cast<LeafLayer*>(child.get())) layerDepths.push_back(child->getLocalZOrder());
        ASSERT_EQ(layerDepths.size(), 2u);
        EXPECT_EQ(layerDepths[0], 5);
        EXPECT_EQ(layerDepths[1], expected.frontDepth);
        expectNear(stage->getSheep()->getPosition(), {-600, -775});
        root->removeChild(stage.get());
    }
}

TEST_F(StageTest, OnlyTheMorningHasSunshineFixedOnTheScreen) {
    for (const char* day : {"m", "a", "n"}) {
        open(3, day);
        // The stage node holds the base node and, in the morning, the sunshine at depth 18.
        const auto& children = stage->getChildren();
        const bool morning = std::string(day) == "m";
        ASSERT_EQ(children.size(), morning ? 2u : 1u) << day;
        if (morning) {
            EXPECT_EQ(children.back()->getLocalZOrder(), 18);
        }
        EXPECT_EQ(stage->getFolder(), std::string("stage4/") + day + "/");
        root->removeChild(stage.get());
    }
}

TEST_F(StageTest, RareCharacterComesForwardToFallAndGoesBackIntoTheTree) {
    for (int index : {0, 9}) {
        open(index);
        const int inTree = index == 9 ? 6 : 4;
        stage->anmRareFall();
        EXPECT_EQ(stage->getRare()->getLocalZOrder(), 12);
        stage->anmRareAppear();
        EXPECT_EQ(stage->getRare()->getLocalZOrder(), inTree);
        EXPECT_TRUE(stage->getRare()->isVisible());
        root->removeChild(stage.get());
    }
}

TEST_F(StageTest, DustFollowsTheSheepUntilItCanNoLongerHoldOn) {
    open(0);
    ChallengeSheep* sheep = stage->getSheep();
    sheep->anmReady();
    stage->addDust();
    EXPECT_TRUE(stage->getDust()->getEmitters().at(0)->isActive());
    sheep->anmHoldon1();
    seconds(1);
    expectNear(stage->getDust()->getPosition(), sheep->getPosition() + eng::Vec2(30, -70), 0.5f);
    EXPECT_TRUE(stage->isDustFollowing());

    sheep->anmHoldon2();  // slides past -1700
    seconds(2.7f);
    EXPECT_FALSE(sheep->getActivatableFlg());
    EXPECT_FALSE(stage->isDustFollowing());
    for (auto* emitter : stage->getDust()->getEmitters()) EXPECT_FALSE(emitter->isActive());
    stage->stopDust();  // harmless when already off
    EXPECT_FALSE(stage->isDustFollowing());
}

TEST_F(StageTest, PauseStopsTheWholeGameLoop) {
    open(0);
    stage->anmZoom(0, 0.6f, {0, 0});
    stage->anmZoom(1, 0.9f, {0, 0});
    Stage::pauseGameLoop();
    seconds(2);
    EXPECT_FLOAT_EQ(base()->getScale(), 0.6f);
    Stage::resumeGameLoop();
    seconds(1.1f);
    EXPECT_FLOAT_EQ(base()->getScale(), 0.9f);
}

TEST_F(StageTest, SceneryOfTheStagesMoves) {
    // Stage 3's fluttering objects start at scale 2 and end their first step at width 0.1.
    open(2);
    std::vector<eng::Node*> flutterers;
    for (const auto& child : base()->getChildren())
        if (child->getLocalZOrder() == 16) flutterers.push_back(child.get());
    ASSERT_EQ(flutterers.size(), 50u);
    EXPECT_FLOAT_EQ(flutterers[0]->getScaleX(), 2);
    seconds(2.05f);  // the longest first step is 2 s
    for (eng::Node* object : flutterers) {
        EXPECT_GE(object->getScaleX(), 0.1f - 1e-4f);
        EXPECT_LE(object->getScaleX(), 1.0f + 1e-4f);
    }
    root->removeChild(stage.get());

    // Stage 10's twinkles stand at their fixed places.
    open(9);
    ASSERT_NE(base()->getChildByTag(4), nullptr);
    expectNear(base()->getChildByTag(0)->getPosition(), {-155, -540});
    expectNear(base()->getChildByTag(4)->getPosition(), {600, 420});
    EXPECT_EQ(base()->getChildByTag(2)->getLocalZOrder(), 9);
}

TEST_F(StageTest, CloudsDriftLeftAndComeInAgainOnTheRight) {
    // Scripted draws: picture 0, x = 0 (the left end), y = 1000, k = 0 (a 120 s lap).
    std::vector<int> draws{0, 0, 1000, 0};
    size_t next = 0;
    eng::Random::setCRandSource([&] { return next < draws.size() ? draws[next++] : 0; });
    playStage(4);
    stage = Stage5::create("a");
    eng::Random::setCRandSource({});
    root->addChild(stage);
    eng::Node* cloud = nullptr;
    for (const auto& child : base()->getChildren())
        if (child->getLocalZOrder() == 2) {
            cloud = child.get();
            break;
        }
    ASSERT_NE(cloud, nullptr);
    expectNear(cloud->getPosition(), {-3000, 0});
    frames(2);
    EXPECT_GT(cloud->getPositionX(), 1990) << "a cloud at the left end re-enters on the right at once";
    seconds(60);
    EXPECT_NEAR(cloud->getPositionX(), -500, 30);
}

// A frame that a stage's own sheet should hold (the sheep's come from its own sheets).
bool ofStageSheet(const std::string& missing) {
    for (const char* prefix : {"frame:face", "frame:rare_", "frame:cloud", "frame:obj", "frame:sizuku_effect"})
        if (missing.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST_F(StageTest, EveryStageBuildsAtEveryTimeOfDay) {
    // Thousands of pictures may still be missing; keep the log quiet and list them once at the end.
    const eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    std::set<std::string> missing;
    int built = 0;
    for (int index = 0; index < 10; ++index) {
        for (const char* day : {"m", "a", "n"}) {
            SCOPED_TRACE("stage " + std::to_string(index + 1) + day);
            eng::clearMissing();
            playStage(index);
            auto made = createStage(index, day);
            ASSERT_NE(made, nullptr);
            root->addChild(made);
            frames(2);
            EXPECT_EQ(made->getStageNumber(), index + 1);
            EXPECT_NE(made->getTree(), nullptr);
            EXPECT_NE(made->getRare(), nullptr);
            EXPECT_NE(made->getSheep(), nullptr);
            for (const std::string& what : eng::missingSinceStart()) {
                if (what.find("stage") != std::string::npos)
                    missing.insert(what);
                else if (ofStageSheet(what))
                    missing.insert(what + " in " + made->getFolder());
            }
            root->removeChild(made.get());
            ++built;
        }
    }
    eng::setLogSink(previous);
    EXPECT_EQ(built, 30);
    EXPECT_EQ(createStage(10, "a"), nullptr);
    // Pictures not drawn yet draw nothing; list them for whoever draws them.
    RecordProperty("missing_stage_pictures", static_cast<int>(missing.size()));
    if (!missing.empty()) {
        std::cout << "[ missing  ] " << missing.size() << " stage pictures and sheets:";
        for (const std::string& what : missing) std::cout << ' ' << what;
        std::cout << '\n';
    }
}

}  // namespace

namespace {

TEST_F(StageTest, AStageWithoutItsPicturesStillBuilds) {
    // No such folder: every picture and the sheet are missing, so stage 7's
    // snow has no span to start in and the tree no size.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    const eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    open(6, "x");
    eng::setLogSink(previous);
    int falling = 0;
    for (const auto& child : base()->getChildren()) {
        if (child->getLocalZOrder() != 14) continue;
        ++falling;
        EXPECT_FLOAT_EQ(child->getPositionX(), 0);
        EXPECT_FLOAT_EQ(child->getPositionY(), 1136);
    }
    EXPECT_EQ(falling, 200);
    frames(10);
    stage->getTree()->shake(10);
    stage->getTree()->setFace(1);
    frames(10);
}

}  // namespace
