/*
 * Steps the director frame by frame and checks what each frame does, from the order of its phases
 * to scene changes, the main-thread queue and the design resolution. The fixture supplies a
 * freshly reset director with an empty running scene, and time passes only through its frames()
 * and touch() helpers, so durations are counted in frames of 1/60 s. Scenes that count lifecycle
 * calls, listeners that write to a log and a recording renderer make the effects visible. A scene
 * change is requested first and carried out inside a frame, so the tests step before they check
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/support/DirectorFixture.h"
#include "engine/core/support/RecordingRenderer.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

using test::DirectorFixture;
using test::ProbeNode;
using test::RecordedCall;
using test::RecordingRenderer;

class DirectorTest : public DirectorFixture {};

// A scene that counts its lifecycle calls and its frames.
struct CountingScene : Scene {
    int enters = 0, exits = 0, finished = 0, updates = 0;
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        ++finished;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    void update(float) override { ++updates; }
};

// The log is captured by reference and must outlive the listener; the name is copied into both
// callbacks.
Ptr<TouchListener> claimingListener(std::vector<std::string>& log, const std::string& name) {
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&log, name](const Touch&) {
        log.push_back(name + " began");
        // Claiming the touch is what lets the ended phase arrive here too.
        return true;
    };
    listener->onTouchEnded = [&log, name](const Touch&) { log.push_back(name + " ended"); };
    return listener;
}

// The touch callback itself starts the action and the timer, so the expected log also shows that
// work added in an early phase is picked up by later phases of the same frame.
TEST_F(DirectorTest, FrameRunsTouchesTasksActionsUpdatesTimersSceneChangeThenDrawing) {
    std::vector<std::string> log;
    struct Logging : ProbeNode {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    auto node = create<Logging>();
    // If the outgoing scene were still drawn, this name would turn up in drawnNames().
    node->setName("old");
    node->log = &log;
    scene->addChild(node);
    node->scheduleUpdate();
    auto next = Scene::create();
    next->addChild(ProbeNode::create("new"));

    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) {
        log.push_back("touch");
        node->runAction(call([&] { log.push_back("action"); }));
        node->scheduleOnce(
            [&](float) {
                log.push_back("timer");
                director->replaceScene(next);
            },
            0, "once");
        return false;
    };
    node->addTouchListener(listener);
    // Queued before the touch yet expected after it: the phase decides the order, not the time of
    // queueing.
    director->performInMainThread([&] { log.push_back("task"); });
    director->queueTouch(TouchPhase::began, 1, {5, 5});

    RecordingRenderer renderer;
    director->stepFrame(&renderer);
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "task", "action", "update", "timer"}));
    // The scene change of this frame is drawn in this frame.
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(renderer.calls.back().kind, RecordedCall::Kind::flush);
}

TEST_F(DirectorTest, GameTimeAdvancesOneSixtiethPerFrame) {
    auto node = Node::create();
    scene->addChild(node);
    int firedAt = -1;
    node->scheduleOnce(
        [&](float elapsed) {
            // The count goes up after a frame's callbacks, so the sixtieth frame, where 60 steps
            // of 1/60 s reach 1 s, still reads 59.
            firedAt = static_cast<int>(director->getFrameCount());
            EXPECT_NEAR(elapsed, 1.0f, 1e-4);
        },
        1.0f, "second");
    // Runs well past the due time, so a second firing would overwrite firedAt with a larger
    // number.
    frames(120);
    EXPECT_EQ(firedAt, 59);  // the sixtieth frame, counted from 0
    EXPECT_EQ(director->getFrameCount(), 120u);
    EXPECT_DOUBLE_EQ(director->getGameTime(), 120 * static_cast<double>(Director::kFrameTime));
}

TEST_F(DirectorTest, PausedLoopFreezesActionsButDeliversTouchesAndDraws) {
    auto probe = ProbeNode::create("probe");
    scene->addChild(probe);
    // 60 points in 1 s is one point per frame, so ten frames end at x = 10.
    probe->runAction(moveBy(1, {60, 0}));
    int ticks = 0;
    probe->schedule([&](float) { ++ticks; }, 0, "tick");
    std::vector<std::string> log;
    probe->addTouchListener(claimingListener(log, "probe"));
    frames(10);
    director->pause();
    RecordingRenderer renderer;
    frames(10, &renderer);
    // Each touch() steps a frame of its own without a renderer, so 12 frames pass while paused but
    // only 10 flushes are recorded.
    touch(TouchPhase::began, 1, {1, 1});
    touch(TouchPhase::ended, 1, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"probe began", "probe ended"}));
    EXPECT_EQ(renderer.count(RecordedCall::Kind::flush), 10u);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 10);
    EXPECT_EQ(ticks, 10);
    director->resume();
    // Paused time is not made up for: ten more frames give x = 20, not more.
    frames(10);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 20);
    EXPECT_EQ(ticks, 20);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    int tasks = 0;
    director->stopAnimation();
    // The task is not lost while frames are skipped; it stays queued and runs in the first frame
    // after startAnimation.
    director->performInMainThread([&] { ++tasks; });
    RecordingRenderer renderer;
    frames(5, &renderer);
    EXPECT_EQ(tasks, 0);
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(director->getFrameCount(), 0u);
    director->startAnimation();
    frames(1, &renderer);
    EXPECT_EQ(tasks, 1);
}

TEST_F(DirectorTest, TransitionRunsBothScenesDeliversNoTouchesThenEndsTheOldOne) {
    auto old = create<CountingScene>();
    director->runWithScene(old);
    frames(1);
    auto next = create<CountingScene>();
    old->scheduleUpdate();
    next->scheduleUpdate();
    std::vector<std::string> log;
    old->addTouchListener(claimingListener(log, "old"));
    next->addTouchListener(claimingListener(log, "next"));
    auto oldProbe = ProbeNode::create("old"), newProbe = ProbeNode::create("new");
    old->addChild(oldProbe);
    next->addChild(newProbe);

    // The first frame below makes the change. The two touch() calls then add 2 frames, the
    // recorded run 30 and the last run 28, which makes the 60 frames of a 1 s fade.
    director->replaceScene(next, Transition::fade(1.0f));
    RecordingRenderer renderer;
    frames(1, &renderer);
    // The new scene counts as running from the start of the transition, while the old one has yet
    // to exit.
    EXPECT_EQ(director->getRunningScene(), next.get());
    EXPECT_TRUE(director->isInTransition());
    EXPECT_EQ(next->enters, 1);
    EXPECT_EQ(next->finished, 0);
    EXPECT_EQ(old->exits, 0);
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"old"}));

    touch(TouchPhase::began, 1, {5, 5});
    touch(TouchPhase::ended, 1, {5, 5});
    EXPECT_TRUE(log.empty());
    const int oldUpdates = old->updates;
    renderer.clear();
    frames(30, &renderer);  // past half way: the new scene shows through the veil
    EXPECT_GT(old->updates, oldUpdates);
    EXPECT_GT(next->updates, 0);
    const auto names = renderer.drawnNames();
    // The recording starts in the first half, where the old scene shows, and ends 32 frames after
    // the change, just past the middle at 30.
    EXPECT_EQ(names.front(), "old");
    EXPECT_EQ(names.back(), "?");  // the veil over the new scene
    EXPECT_EQ(names[names.size() - 2], "new");

    frames(28);  // sixty frames in all since the change
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(old->exits, 1);
    EXPECT_FALSE(oldProbe->isRunning());
    EXPECT_EQ(next->finished, 1);
    touch(TouchPhase::began, 2, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"next began"}));
}

TEST_F(DirectorTest, CrossFadeDrawsTheNewSceneAsAGroupOverTheOld) {
    auto next = Scene::create();
    scene->addChild(ProbeNode::create("old"));
    next->addChild(ProbeNode::create("new"));
    // 0.2 s is 12 frames. One frame makes the change, and the six recorded after it raise the
    // group opacity from 1/12 to 6/12, which is the 0.5 checked below.
    director->replaceScene(next, Transition::crossFade(0.2f));
    frames(1);
    RecordingRenderer renderer;
    frames(6, &renderer);
    ASSERT_EQ(renderer.count(RecordedCall::Kind::endGroup), 6u);
    float previous = 0;
    for (auto& call : renderer.calls) {
        if (call.kind != RecordedCall::Kind::endGroup) continue;
        EXPECT_GT(call.value, previous);
        previous = call.value;
    }
    EXPECT_NEAR(previous, 0.5f, 1e-4);
    frames(6);
    EXPECT_FALSE(director->isInTransition());
}

TEST_F(DirectorTest, TwoReplacementsInOneFrameKeepTheLast) {
    auto first = create<CountingScene>();
    auto second = create<CountingScene>();
    Weak<Scene> weakFirst = first, weakOld = scene;
    // The later request discards this one together with its fade, so no transition is running
    // after the frame.
    director->replaceScene(first, Transition::fade(0.5f));
    director->replaceScene(second);
    // The test's own references must go, or the weak pointers could not show whether anything else
    // still holds these scenes.
    first = nullptr;
    scene = nullptr;
    frames(1);
    EXPECT_EQ(director->getRunningScene(), second.get());
    EXPECT_EQ(second->enters, 1);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_TRUE(weakFirst.expired());  // never entered, and nothing holds it
    EXPECT_TRUE(weakOld.expired());

    // A replacement while a transition runs ends that transition first.
    auto third = create<CountingScene>(), fourth = create<CountingScene>();
    director->replaceScene(third, Transition::fade(1));
    frames(5);
    // Five frames into a fade of 60, this cuts it short: second exits and third gets its finish
    // call in the frame that makes fourth the running scene. The cross-fade then takes 6 more
    // frames.
    director->replaceScene(fourth, Transition::crossFade(0.1f));
    frames(1);
    EXPECT_EQ(second->exits, 1);
    EXPECT_EQ(third->finished, 1);
    EXPECT_EQ(director->getRunningScene(), fourth.get());
    frames(6);
    EXPECT_EQ(third->exits, 1);
    EXPECT_EQ(fourth->finished, 1);
}

TEST_F(DirectorTest, MainThreadQueueKeepsTheOrderOfAnotherThread) {
    std::vector<int> order;
    std::thread producer([&] {
        for (int i = 0; i < 200; ++i) director->performInMainThread([&order, i] { order.push_back(i); });
    });
    // Joining first puts all 200 tasks in the queue ahead of the one below.
    producer.join();
    director->performInMainThread([&] {
        // Queued by a task: waits for the next frame.
        director->performInMainThread([&] { order.push_back(-1); });
    });
    frames(1);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    frames(1);
    EXPECT_EQ(order.back(), -1);
}

TEST_F(DirectorTest, PurgeRunsTheRegisteredHandlers) {
    std::vector<int> ran;
    director->addPurgeHandler([&] { ran.push_back(1); });
    const int id = director->addPurgeHandler([&] { ran.push_back(2); });
    director->purgeCachedData();
    director->removePurgeHandler(id);
    // With the second handler removed by its id, this purge adds only a 1 to the 1 and 2 of the
    // first.
    director->purgeCachedData();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 1}));
}

TEST_F(DirectorTest, DesignResolutionFollowsThePolicy) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size design;
        float scale;
    };
    // fixedHeight keeps 1136 points of height and derives the width from the frame: 1536 * 1136 /
    // 2048 = 852. fixedWidth keeps 640 points of width and derives the height, about 1137.8 for
    // 1080 by 1920. The scale is frame pixels per point.
    const Case cases[] = {
        {{750, 1334}, ResolutionPolicy::fixedHeight, {750 * 1136.0f / 1334, 1136}, 1334 / 1136.0f},
        {{1080, 1920}, ResolutionPolicy::fixedWidth, {640, 1920 * 640.0f / 1080}, 1080 / 640.0f},
        {{1536, 2048}, ResolutionPolicy::fixedHeight, {1536 * 1136.0f / 2048, 1136}, 2048 / 1136.0f},
    };
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(640, 1136, c.policy);
        EXPECT_NEAR(director->getVisibleSize().width, c.design.width, 1e-3);
        EXPECT_NEAR(director->getVisibleSize().height, c.design.height, 1e-3);
        EXPECT_NEAR(director->getScaleInPixels(), c.scale, 1e-5);
        const Rect viewport = director->getViewportInPixels();
        EXPECT_NEAR(viewport.origin.x, 0, 1e-3);
        EXPECT_NEAR(viewport.origin.y, 0, 1e-3);
        EXPECT_NEAR(viewport.size.width, c.frame.width, 1e-3);
        EXPECT_NEAR(viewport.size.height, c.frame.height, 1e-3);
    }
    // A window made wider afterwards letterboxes the world, and window
    // pixels (top-left origin) map back to design points.
    director->setFrameSize({640, 1136});
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::fixedHeight);
    // The order matters: the design size worked out for the old frame stays, so the 360 spare
    // pixels split into 180 on either side.
    director->setFrameSize({1000, 1136});
    EXPECT_EQ(director->getViewportInPixels(), Rect(180, 0, 640, 1136));
    // x loses the 180 pixel margin and y is flipped: 190 - 180 = 10 and 1136 - 1116 = 20, at a
    // scale of 1.
    const Vec2 p = director->convertWindowToPoints({180 + 10, 1136 - 20});
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 20, 1e-4);
    director->setFrameSize({640, 1136});
}

}  // namespace
}  // namespace eng
