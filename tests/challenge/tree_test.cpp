// The tree over its leaf layers: how a shake is shared out among the trunk
// and the leaves, the jolts and swings themselves, and the faces.
#include <gtest/gtest.h>

#include <cmath>

#include "FieldTest.h"
#include "challenge/field/Stages.h"

namespace {

class TreeTest : public FieldTest {
protected:
    Stage* open(int stageIndex) {
        playStage(stageIndex);
        stage = createStage(stageIndex, "n");
        root->addChild(stage);
        return stage.get();
    }
    template <class T>
    T* tree() const {
        return dynamic_cast<T*>(stage->getTree());
    }
    eng::Ptr<Stage> stage;
};

int running(eng::Node* node) { return node ? node->getNumberOfRunningActions() : -1; }

// A shake of `count` starts one sequence per jolt or swing on every moving part.
struct ShakeShare {
    int stageIndex;
    int count;
    int trunkJolts;   // on the trunk node, or on each trunk picture
    int backSwings;   // on each back leaf sprite
    int frontSwings;  // on the first front sprite
    int secondFront;  // on stage 1's second front sprite, or on each of stage 9's branches
};

template <class T>
void expectShare(T* tree, const ShakeShare& share) {
    ASSERT_NE(tree, nullptr);
    auto* back = tree->getBackTree();
    auto* front = tree->getFrontTree();
    tree->shake(share.count);
    if (back->getTrunk()) {
        EXPECT_EQ(running(back->getTrunk()), share.trunkJolts);
    } else {
        for (auto* picture : back->picturesWith(LeafLayer::Role::trunk)) EXPECT_EQ(running(picture), share.trunkJolts);
    }
    for (auto* leaf : back->picturesWith(LeafLayer::Role::leaf)) EXPECT_EQ(running(leaf), share.backSwings);
    EXPECT_EQ(running(front->picturesWith(LeafLayer::Role::leaf).at(0)), share.frontSwings);
    for (auto role : {LeafLayer::Role::leaf2, LeafLayer::Role::branch})
        for (auto* sprite : front->picturesWith(role)) EXPECT_EQ(running(sprite), share.secondFront);
    for (auto* still : front->picturesWith(LeafLayer::Role::still)) EXPECT_EQ(running(still), 0);
}

TEST_F(TreeTest, AShakeIsSharedOutAmongTrunkAndLeaves) {
    const ShakeShare shares[] = {
        {0, 10, 20, 7, 8, 9},  // stage 1: its two front sprites swing 8 and 9 times
        {1, 10, 20, 7, 9, 0}, {6, 10, 20, 7, 9, 0}, {8, 10, 20, 7, 9, 18},  // stage 9: the branches jolt too
        {9, 10, 20, 7, 9, 0}, {3, 1, 2, 0, 0, 0},                           // 1 x 0.7 and 1 x 0.9 truncate to 0
        {4, 0, 0, 0, 0, 0},
    };
    for (const ShakeShare& share : shares) {
        SCOPED_TRACE("stage index " + std::to_string(share.stageIndex) + ", count " + std::to_string(share.count));
        open(share.stageIndex);
        switch (share.stageIndex) {
            case 0: expectShare(tree<Tree1>(), share); break;
            case 1: expectShare(tree<Tree2>(), share); break;
            case 3: expectShare(tree<Tree4>(), share); break;
            case 4: expectShare(tree<Tree5>(), share); break;
            case 6: expectShare(tree<Tree7>(), share); break;
            case 8: expectShare(tree<Tree9>(), share); break;
            case 9: expectShare(tree<Tree10>(), share); break;
        }
        root->removeChild(stage.get());
    }
}

TEST_F(TreeTest, TrunkJoltsSwingLeftThenRightAndDieDown) {
    open(1);
    eng::Node* trunk = tree<Tree2>()->getBackTree()->getTrunk();
    ASSERT_NE(trunk, nullptr);
    tree<Tree2>()->shake(10);
    // Each jolt reaches its offset half-way through its 0.1 s, at 3 frames.
    const float expected[] = {-10, 9, -9, 8, -8, 7, -7, 6, -6, 5, -5, 4, -4, 3, -3, 2, -2, 1, -1, 0};
    for (int i = 0; i < 20; ++i) {
        frames(i == 0 ? 3 : 6);
        EXPECT_NEAR(trunk->getPositionX(), expected[i], 0.01f) << "jolt " << i;
        EXPECT_FLOAT_EQ(trunk->getPositionY(), 0);
    }
    frames(4);
    EXPECT_EQ(running(trunk), 0);
    EXPECT_FLOAT_EQ(trunk->getPositionX(), 0);
}

TEST_F(TreeTest, AShakeBesideARunningOneStopsNothing) {
    open(4);
    tree<Tree5>()->shake(10);
    seconds(0.5f);
    tree<Tree5>()->shake(10);
    EXPECT_EQ(running(tree<Tree5>()->getBackTree()->getTrunk()), 15 + 20);
}

TEST_F(TreeTest, LeafSwingsShrinkFromTheFullAmplitude) {
    open(4);
    eng::Sprite* leaf = tree<Tree5>()->getBackTree()->picturesWith(LeafLayer::Role::leaf).at(0);
    tree<Tree5>()->getBackTree()->shakeLeaf0(1);
    frames(12);  // a single swing is 50 points out at 0.2 s
    EXPECT_NEAR(std::hypot(leaf->getPositionX(), leaf->getPositionY()), 50, 0.5f);
    frames(13);
    EXPECT_NEAR(std::hypot(leaf->getPositionX(), leaf->getPositionY()), 0, 0.01f);
}

TEST_F(TreeTest, FacesShowOneAtATime) {
    open(0);
    auto* back = tree<Tree1>()->getBackTree();
    ASSERT_EQ(back->getFaces().size(), 4u);
    EXPECT_TRUE(back->getFaces()[0]->isVisible());
    tree<Tree1>()->setFace(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back->getFaces()[i]->isVisible(), i == 2);
    tree<Tree1>()->setFace(5);
    for (auto* face : back->getFaces()) EXPECT_FALSE(face->isVisible());
    // Faces hang on the trunk node on stage 1, and jolt with it.
    EXPECT_EQ(back->getFaces()[0]->getParent(), back->getTrunk());
    root->removeChild(stage.get());

    // Stage 4: a glow beside faces 1 and 2, never rescaled.
    open(3);
    auto* glowing = tree<Tree4>()->getBackTree();
    const auto& glows = glowing->getFaceEffects();
    ASSERT_EQ(glows.size(), 2u);
    EXPECT_FALSE(glows[0]->isVisible());
    EXPECT_FALSE(glows[1]->isVisible());
    tree<Tree4>()->setFace(1);
    EXPECT_TRUE(glows[0]->isVisible());
    EXPECT_FALSE(glows[1]->isVisible());
    tree<Tree4>()->setFace(3);
    EXPECT_FALSE(glows[0]->isVisible());
    EXPECT_FALSE(glows[1]->isVisible());
    EXPECT_FLOAT_EQ(glows[0]->getScale(), 2);
    EXPECT_FLOAT_EQ(glowing->getFaces()[0]->getScale(), 2);
    glowing->adjustScale(3);
    EXPECT_FLOAT_EQ(glows[0]->getScale(), 2);
    root->removeChild(stage.get());

    // Stage 7: faces stand in the layer, apart from the jolting trunk.
    open(6);
    auto* fir = tree<Tree7>()->getBackTree();
    EXPECT_EQ(fir->getTrunk(), nullptr);
    EXPECT_EQ(fir->getFaces()[0]->getParent(), fir);
    EXPECT_EQ(fir->getFaces()[0]->getLocalZOrder(), 11);
    root->removeChild(stage.get());

    // Stage 10: no faces, and the tree's face call changes nothing.
    open(9);
    EXPECT_TRUE(tree<Tree10>()->getBackTree()->getFaces().empty());
    tree<Tree10>()->setFace(2);
    EXPECT_EQ(tree<Tree10>()->getBackTree()->picturesWith(LeafLayer::Role::trunk).size(), 3u);
}

TEST_F(TreeTest, TheItemLayerStandsAboveTheTreeFoot) {
    open(0);
    eng::Node* items = stage->getTree()->getNodeItem();
    ASSERT_NE(items, nullptr);
    const eng::Vec2 onField = stage->getBaseNode()->convertToNodeSpace(items->convertToWorldSpace({0, 0}));
    EXPECT_NEAR(onField.x, 50, 0.01f);
    EXPECT_NEAR(onField.y, -800, 0.01f);
    EXPECT_FLOAT_EQ(stage->getTree()->getScale(), 1);
}

}  // namespace
