#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/support/DirectorFixture.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

using test::DirectorFixture;

class SchedulerTest : public DirectorFixture {
protected:
    Ptr<Node> addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }
    // The frame numbers (from 1) at which a callback ran.
    std::vector<int> runFrames(int count, const std::function<void(std::function<void(float)>)>& start) {
        std::vector<int> at;
        int frame = 0;
        start([&](float) { at.push_back(frame); });
        for (frame = 1; frame <= count; ++frame) director->stepFrame(nullptr);
        return at;
    }
};

TEST_F(SchedulerTest, TimersHonourIntervalRepeatAndDelay) {
    auto node = addNode();
    // Interval 0.5 s, two extra runs, first after a delay of 1 s.
    EXPECT_EQ(runFrames(300, [&](auto cb) { node->schedule(cb, 0.5f, 2, 1.0f, "a"); }),
              (std::vector<int>{60, 90, 120}));
    // No delay: the first run comes after one interval; interval 0 runs every frame.
    EXPECT_EQ(runFrames(100, [&](auto cb) { node->schedule(cb, 0.5f, "b"); }), (std::vector<int>{30, 60, 90}));
    node->unschedule("b");
    EXPECT_EQ(runFrames(3, [&](auto cb) { node->schedule(cb, 0, "c"); }), (std::vector<int>{1, 2, 3}));
    node->unscheduleAllCallbacks();
    EXPECT_EQ(runFrames(100, [&](auto cb) { node->scheduleOnce(cb, 0.25f, "d"); }), (std::vector<int>{15}));
    EXPECT_FALSE(node->isScheduled("d"));
}

TEST_F(SchedulerTest, KeysReplaceAndCallbacksMayRescheduleOrUnscheduleThemselves) {
    auto node = addNode();
    std::vector<std::string> log;
    node->scheduleOnce([&](float) { log.push_back("replaced"); }, 0.1f, "step");
    node->scheduleOnce(
        [&](float) {
            log.push_back("first");
            // The same key again from inside its own callback: the next step of a chain.
            node->scheduleOnce([&](float) { log.push_back("second"); }, 0.1f, "step");
        },
        0.1f, "step");
    node->schedule(
        [&](float) {
            log.push_back("tick");
            node->unschedule("tick");
        },
        0, "tick");
    for (int i = 0; i < 20; ++i) director->stepFrame(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "first", "second"}));
    EXPECT_EQ(director->getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, TimersAndUpdatesMayRemoveTheirOwnNode) {
    struct SelfRemoving : Node {
        int updates = 0;
        void update(float) override {
            if (++updates == 3) removeFromParent();
        }
    };
    auto updating = create<SelfRemoving>();
    scene->addChild(updating);
    updating->scheduleUpdate();
    Weak<Node> weakUpdating = updating;
    updating = nullptr;

    auto timed = addNode();
    auto sibling = addNode();
    Weak<Node> weakTimed = timed;
    int siblingRuns = 0;
    timed->scheduleOnce([t = timed.get()](float) { t->getParent()->removeAllChildren(); }, 0.1f, "wipe");
    sibling->schedule([&](float) { ++siblingRuns; }, 0, "tick");
    timed = nullptr;
    Weak<Node> weakSibling = sibling;
    sibling = nullptr;
    for (int i = 0; i < 10; ++i) director->stepFrame(nullptr);
    EXPECT_TRUE(weakUpdating.expired());
    EXPECT_TRUE(weakTimed.expired());
    EXPECT_TRUE(weakSibling.expired());
    // The wipe comes first in its frame (sixth), and its cleanup stops the sibling's timer at once.
    EXPECT_EQ(siblingRuns, 5);
}

}  // namespace
}  // namespace eng
