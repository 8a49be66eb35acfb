/*
 * Checks easing curves, and then actions and timers on nodes, by stepping the director a known
 * number of frames and reading the nodes afterwards. A frame is a sixtieth of a second, so every
 * duration turns into a frame count: 0.5 s is 30 frames. Nodes advance only while they are in the
 * running scene, which is why most tests get theirs from addNode. The later tests pause, detach
 * and stop nodes, or change the tree from inside a running callback.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/support/DirectorFixture.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

using test::DirectorFixture;

// Adds to the director fixture a way to get a node that is already in the running scene, so its
// actions advance from the next frame.
class ActionsTest : public DirectorFixture {
protected:
    Ptr<Node> addNode(Vec2 at = {0, 0}) {
        auto node = Node::create();
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
};

// Moves are summed in floats over many frames, so positions are compared with a tolerance. Tests
// that expect a node not to have moved at all compare exactly.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Ease, ValuesAtKeyPoints) {
    struct Case {
        EaseKind kind;
        float rate, t, expected;
    };
    // Worked values: in with rate 2 is 0.5 squared, 0.25; out takes the root, so 0.25 gives 0.5;
    // inOut at 0.75 is 1 - (2 - 1.5)^2 / 2 = 0.875. The back curves leave the range 0 to 1 on
    // purpose, below it for backIn and above it for backOut. bounceOut first touches 1 at 1 / 2.75
    // and then dips again, to 0.7656 at 0.5.
    const Case cases[] = {
        {EaseKind::in, 2, 0.5f, 0.25f},
        {EaseKind::in, 3, 0.5f, 0.125f},
        {EaseKind::out, 2, 0.25f, 0.5f},
        {EaseKind::inOut, 2, 0.25f, 0.125f},
        {EaseKind::inOut, 2, 0.5f, 0.5f},
        {EaseKind::inOut, 2, 0.75f, 0.875f},
        {EaseKind::backIn, 1, 0.5f, -0.0877f},
        {EaseKind::backOut, 1, 0.5f, 1.0877f},
        {EaseKind::bounceOut, 1, 1 / 2.75f, 1.0f},
        {EaseKind::bounceOut, 1, 0.5f, 0.7656f},
        {EaseKind::bounceOut, 1, 0.9f, 0.9881f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " t " << c.t);
        EXPECT_NEAR(ease::apply(c.kind, c.t, c.rate), c.expected, 1e-3f);
    }
    // Every curve starts at 0 and ends at 1.
    for (EaseKind kind :
         {EaseKind::in, EaseKind::out, EaseKind::inOut, EaseKind::backIn, EaseKind::backOut, EaseKind::bounceOut}) {
        EXPECT_FLOAT_EQ(ease::apply(kind, 0, 2), 0);
        EXPECT_FLOAT_EQ(ease::apply(kind, 1, 2), 1);
    }
}

TEST_F(ActionsTest, ActionOfHalfASecondEndsOnTheThirtiethFrame) {
    auto node = addNode();
    node->runAction(moveTo(0.5f, {60, 0}));
    frames(15);
    expectNear(node->getPosition(), {30, 0});
    frames(14);
    // After 29 frames the action must still be there, so the next check proves that it ends on
    // frame 30 and not before.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    expectNear(node->getPosition(), {60, 0});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, SequenceRunsItsPartsAtTheirExactTimes) {
    auto node = addNode();
    std::vector<int> calledAt;
    int frame = 0;
    // Calls take no time of their own: the first runs in frame 1, yet the delay still ends on
    // frame 30 and the move 15 frames later, on 45.
    node->runAction(sequence(call([&] { calledAt.push_back(frame); }), delay(0.5f),
                             call([&] { calledAt.push_back(frame); }), moveBy(0.25f, {15, 0}),
                             call([&] { calledAt.push_back(frame); })));
    // The callbacks read this counter by reference, so it has to hold the number of the frame
    // before stepFrame runs.
    for (frame = 1; frame <= 50; ++frame) director->stepFrame(nullptr);
    EXPECT_EQ(calledAt, (std::vector<int>{1, 30, 45}));
    expectNear(node->getPosition(), {15, 0});
}

TEST_F(ActionsTest, RepeatAndRepeatForeverRestartTheirInnerAction) {
    auto counted = addNode();
    int runs = 0;
    // The inner sequence lasts 6 frames, so the counter rises on frames 6, 12 and 18, and the
    // action is gone long before frame 120.
    counted->runAction(repeat(sequence(delay(0.1f), call([&] { ++runs; })), 3));
    auto looping = addNode();
    looping->runAction(repeatForever(moveBy(0.5f, {10, 0})));
    frames(120);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(counted->getNumberOfRunningActions(), 0);
    // Four whole rounds, each adding its full share, with no time lost between rounds.
    expectNear(looping->getPosition(), {40, 0});
    EXPECT_EQ(looping->getNumberOfRunningActions(), 1);
}

TEST_F(ActionsTest, RelativeMovesAddUp) {
    auto node = addNode({100, 100});
    // Three actions share one position. Each must add its own change per frame, because one that
    // wrote start plus progress would wipe out the others. The jump's height of 30 leaves no trace
    // at the end; only its offset of 50 counts.
    node->runAction(moveBy(1, {100, 0}));
    node->runAction(jumpBy(1, {0, 50}, 30, 2));
    node->runAction(bezierBy(1, {{0, 40}, {20, 40}, {20, 0}}));
    frames(30);
    // Someone else moves the node meanwhile: the moves keep that change.
    node->setPosition(node->getPosition() + Vec2(-5, 5));
    frames(30);
    expectNear(node->getPosition(), {100 + 100 + 20 - 5, 100 + 50 + 5});
}

TEST_F(ActionsTest, AbsoluteMovesEndOnTheirTarget) {
    auto node = addNode({300, 400});
    // The curve must start where the jump ended, at (340, 420), and not where the node stood when
    // the sequence was built. Its 1.3 s are 78 frames, hence the two steps of 39.
    node->runAction(sequence(jumpBy(0.5f, {40, 20}, 20, 1), bezierTo(1.3f, {{380, 440}, {380, 490}, {30, 1080}})));
    frames(30);
    expectNear(node->getPosition(), {340, 420});
    frames(39);  // halfway along the curve
    expectNear(node->getPosition(), bezierPoint({340, 420}, {380, 440}, {380, 490}, {30, 1080}, 0.5f), 0.01f);
    frames(39);
    expectNear(node->getPosition(), {30, 1080});
}

TEST_F(ActionsTest, JumpRisesToItsHeightHalfwayThroughEachHop) {
    auto node = addNode();
    // Two hops in 60 frames make 30 each. Frame 15 is the top of the first, a quarter of the way
    // along; frame 30 is the landing between them, with y back at 0.
    node->runAction(jumpTo(1, {100, 0}, 40, 2));
    frames(15);
    expectNear(node->getPosition(), {25, 40});
    frames(15);
    expectNear(node->getPosition(), {50, 0});
    frames(30);
    expectNear(node->getPosition(), {100, 0});
}

TEST_F(ActionsTest, ScaleRotateFadeAndVisibility) {
    auto node = addNode();
    node->setRotation(350);
    node->setOpacity(0);
    // All four parts run side by side. The hide takes effect at once and the delay of 15 frames
    // ends at half time, so the node is hidden on frame 14 and visible on frame 15.
    node->runAction(spawn(scaleTo(0.5f, {1, 0.2f}), rotateTo(0.5f, 10), fadeIn(0.5f),
                          sequence(hide(), delay(0.25f), toggleVisibility())));
    frames(14);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    // rotateTo turns the short way round: 350 -> 360 at half time.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    frames(15);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.2f);
    // The angle is not wrapped back to 10, and the later turn by -10 therefore ends at 360.
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
    EXPECT_EQ(node->getOpacity(), 255);
    // The parts last 18, 12, 6 and 6 frames, 42 together. backOut overshoots on the way but ends
    // exactly on 1, so scaleBy doubles both axes to 2, whatever they were before.
    node->runAction(sequence(backOut(scaleTo(0.3f, 1)), scaleBy(0.2f, 2), fadeTo(0.1f, 100), rotateBy(0.1f, -10)));
    frames(42);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

TEST_F(ActionsTest, EasedMoveFollowsTheCurve) {
    auto node = addNode();
    node->runAction(easeInOut(moveTo(1, {100, 0}), 2));
    frames(15);
    // A quarter of the time gives 0.125 of the way with rate 2.
    EXPECT_NEAR(node->getPositionX(), 12.5f, 1e-3);
    auto bouncing = addNode();
    bouncing->runAction(bounceOut(moveTo(1, {0, 100})));
    frames(15);
    // On the first arc, 7.5625 * 0.25^2 = 0.47265625 of the way. The other node has meanwhile
    // reached half time, where its curve is at 0.5.
    EXPECT_NEAR(bouncing->getPositionY(), 47.265625f, 1e-2);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(ActionsTest, ActionsAndTimersWaitUntilTheNodeRuns) {
    auto node = Node::create();
    int fired = 0;
    // The node has no parent yet. The action and the timer are accepted but must not use up any
    // time during the next 60 frames.
    node->runAction(moveBy(0.5f, {30, 0}));
    node->scheduleOnce([&](float) { ++fired; }, 0.25f, "once");
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(fired, 0);

    scene->addChild(node);
    frames(15);
    expectNear(node->getPosition(), {15, 0});
    EXPECT_EQ(fired, 1);
    // Out of the scene without cleanup: frozen, not forgotten.
    node->removeFromParent(false);
    frames(30);
    expectNear(node->getPosition(), {15, 0});
    // Only the 15 frames still owed remain: the 30 frames spent outside the scene do not count.
    scene->addChild(node);
    frames(15);
    expectNear(node->getPosition(), {30, 0});
}

TEST_F(ActionsTest, PausedNodeFreezesItsActionsTimersAndUpdate) {
    struct Counting : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto node = create<Counting>();
    scene->addChild(node);
    int fired = 0;
    node->scheduleUpdate();
    // An interval of 0 fires once per frame, which makes the timer comparable with the update
    // count.
    node->schedule([&](float) { ++fired; }, 0, "tick");
    node->runAction(moveBy(1, {60, 0}));
    frames(10);
    node->pause();
    frames(10);
    EXPECT_EQ(node->updates, 10);
    EXPECT_EQ(fired, 10);
    expectNear(node->getPosition(), {10, 0});
    node->resume();
    frames(10);
    // 20 and not 30: the frames missed during the pause are not made up.
    EXPECT_EQ(node->updates, 20);
    expectNear(node->getPosition(), {20, 0});
}

TEST_F(ActionsTest, StoppingActionsKeepsTimers) {
    auto node = addNode();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    // runAction hands back the action, so the tag can be set in the same statement.
    node->runAction(moveBy(1, {60, 0}))->setTag(7);
    node->runAction(moveBy(1, {0, 60}));
    frames(10);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAllActions();
    frames(30);
    // Both moves had done 10 of their 60 frames. Stopping leaves the node where it is, without
    // going back or jumping to the target, and the timer still fires on frame 30.
    expectNear(node->getPosition(), {10, 10});
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionsTest, CallbackMayStopTheActionsOfItsOwnNode) {
    auto node = addNode();
    int after = 0;
    // The sequence is stopped from inside its own step, while the node's actions are being run.
    // The call after it must not happen, and the move started below is stopped before it changes
    // the position.
    node->runAction(sequence(call([&] { node->stopAllActions(); }), call([&] { ++after; })));
    node->runAction(moveBy(1, {60, 0}));
    frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // A new action started afterwards runs normally.
    node->runAction(moveBy(0.5f, {30, 0}));
    frames(30);
    expectNear(node->getPosition(), {30, 0});
}

TEST_F(ActionsTest, CallbackMayRemoveItsNodeItsParentOrReplaceTheScene) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    Weak<Node> weakChild = child, weakParent = parent;
    bool ranAfterRemoval = false;
    // The callback holds a plain pointer, since an owning one would form a ring: parent, child,
    // action, and parent again. The scene keeps the parent alive until the callback runs.
    Node* parentNode = parent.get();
    child->runAction(sequence(delay(0.1f), call([parentNode] { parentNode->removeFromParent(); }), removeSelf(),
                              call([&] { ranAfterRemoval = true; })));
    auto solo = addNode();
    Weak<Node> weakSolo = solo;
    solo->runAction(sequence(delay(0.1f), removeSelf()));
    // With the test's own references dropped, only the tree keeps the nodes alive, so an expired
    // weak pointer proves that removal really freed them.
    child = nullptr;
    parent = nullptr;
    solo = nullptr;
    frames(10);
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakSolo.expired());
    EXPECT_FALSE(ranAfterRemoval);  // removal with cleanup stops the rest of the sequence

    auto next = Scene::create();
    auto last = addNode();
    // The callback belongs to a node of the scene being replaced. The new scene must be the
    // running one by the end of that same frame.
    last->runAction(call([&] { director->replaceScene(next); }));
    frames(1);
    EXPECT_EQ(director->getRunningScene(), next.get());
}

}  // namespace
}  // namespace eng
