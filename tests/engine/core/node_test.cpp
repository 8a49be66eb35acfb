/*
 * Checks how a node tree behaves as a whole: draw order, cascading opacity and colour, transforms,
 * and the lifecycle calls that follow adding and removing. Nodes are hung under the fixture's
 * running scene, since that is what makes them run and draw. Drawing is checked by stepping a real
 * frame with a recording renderer and reading back which probes drew, and the other tests query
 * the nodes directly.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/support/DirectorFixture.h"
#include "engine/core/support/RecordingRenderer.h"
#include "engine/scene/Layer.h"

namespace eng {
namespace {

using test::DirectorFixture;
using test::ProbeNode;
using test::RecordingRenderer;

class NodeTest : public DirectorFixture {
protected:
    // Steps the director by one frame, so anything scheduled or running advances as well.
    std::vector<std::string> drawOrder() {
        RecordingRenderer renderer;
        frames(1, &renderer);
        return renderer.drawnNames();
    }
};

TEST_F(NodeTest, ChildrenDrawBelowZeroThenSelfThenTheRestInArrivalOrder) {
    auto parent = ProbeNode::create("parent");
    scene->addChild(parent);
    parent->addChild(ProbeNode::create("z1"), 1);
    parent->addChild(ProbeNode::create("z0a"), 0);
    parent->addChild(ProbeNode::create("zm1"), -1);
    parent->addChild(ProbeNode::create("z0b"), 0);
    auto hidden = ProbeNode::create("hidden");
    hidden->addChild(ProbeNode::create("under-hidden"));
    // Hiding a node takes its whole subtree out of the drawing, so neither name appears below.
    hidden->setVisible(false);
    parent->addChild(hidden, 0);
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"zm1", "parent", "z0a", "z0b", "z1"}));
    // A node that changes depth goes in front of the others at its new depth.
    parent->getChildByName("z0a")->setLocalZOrder(1);
    // z1 leaves depth 1 and comes back after z0a has arrived there, so it now draws after z0a
    // although it was at that depth first.
    parent->getChildByName("z1")->setLocalZOrder(0);
    parent->getChildByName("z1")->setLocalZOrder(1);
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"zm1", "parent", "z0b", "z0a", "z1"}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereSwitchedOn) {
    auto parent = ProbeNode::create("parent");
    auto child = ProbeNode::create("child");
    auto grandchild = ProbeNode::create("grandchild");
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, cut to 64. The child has no colour of its own set, so it shows the
    // parent's unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The child does not cascade, so the grandchild keeps its own values.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    // Switching the cascade on reaches existing descendants at once: 255 * 64 / 255 = 64.
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    // A node added later takes its parent's value; one removed gets its own back.
    auto late = ProbeNode::create("late");
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    RecordingRenderer renderer;
    frames(1, &renderer);
    const auto draws = renderer.draws();
    // Parent, child and grandchild draw in that order, so index 1 is the child; late has already
    // left the tree. Its red is 255 * 64 / 255 = 64 and its blue 128 * 64 / 255 = 32.
    ASSERT_EQ(draws.size(), 3u);
    // The drawn colour is premultiplied by the displayed opacity.
    EXPECT_EQ(draws[1]->vertices[0].colour, (Color4B{64, 0, 32, 64}));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, TransformRotatesClockwiseAboutTheAnchor) {
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    scene->addChild(parent);
    auto child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setScale(2);
    parent->addChild(child);
    // The child's centre is 10 points along the parent's x axis, which points down.
    const Vec2 centre = child->convertToWorldSpace({10, 5});
    EXPECT_NEAR(centre.x, 100, 1e-4);
    EXPECT_NEAR(centre.y, 90, 1e-4);
    const Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
    // The box is in the parent's space, before the parent's rotation: 40 by 20 after scaling,
    // centred on (10, 0).
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.minX(), -10, 1e-4);
    EXPECT_NEAR(box.maxX(), 30, 1e-4);
    EXPECT_NEAR(box.minY(), -10, 1e-4);
    EXPECT_NEAR(box.maxY(), 10, 1e-4);

    // Layers and scenes put their origin at their position, whatever the anchor.
    auto layer = Layer::create();
    layer->setPosition(5, 7);
    EXPECT_EQ(layer->getContentSize(), director->getVisibleSize());
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(5, 7));
}

TEST_F(NodeTest, LifecycleReachesChildrenAddedAndRemovedWhileRunning) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getScene(), nullptr);
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene.get());
    // The child stops running along with its parent but stays attached to it.
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), parent.get());
    // A node has one parent at a time.
    auto other = Node::create();
    // The add is refused, not turned into a move: the child has to leave its first parent before
    // another can take it.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildren().size(), 0u);
}

TEST_F(NodeTest, ChildOutlivingItsParentForgetsIt) {
    auto child = Node::create();
    {
        auto parent = Node::create();
        parent->addChild(child);
    }
    // The parent was destroyed at the end of the block while the test kept the child alive. A
    // stale parent here would also block the addChild that follows.
    EXPECT_EQ(child->getParent(), nullptr);
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
}

}  // namespace
}  // namespace eng
