// The stage select's carousel: dragging at twice the finger, selection by
// the nearest item, the looks of the selected item and its neighbours, the
// snap on release, the touch area, the freeze and cancelled touches.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "ui/RollView.h"

using eng::TouchPhase;

namespace {
// Builds a row of equal items and reads back their positions. Dragging moves the items themselves
// and not the carousel node, so their x values tell the whole state: the item at 0 is the centred
// one.
class CarouselTest : public UiTest {
protected:
    // Items of width 400 at x = 0, 400, 800, ... in a carousel centred on the screen.
    void build(int count) {
        roll = RollView::create();
        roll->setPosition(320, 568);
        // The width here must match the spacing of the items, since half of it, 200, is the limit
        // for being selected.
        roll->setNodeSize({400, 300});
        // The area is in screen coordinates, not the carousel's own: it covers y from 300 to 800,
        // which takes in kStart.
        roll->setTouchRect({0, 300, 640, 500});
        for (int i = 0; i < count; ++i) {
            auto item = eng::Node::create();
            item->setContentSize({400, 300});
            item->setPosition(400.0f * static_cast<float>(i), 0);
            roll->pushContent(item);
        }
        root->addChild(roll);
        // One frame lets the carousel settle its selection and looks before a test touches it.
        frames(1);
    }
    std::vector<float> xs() const {
        std::vector<float> out;
        for (int i = 0; i < roll->getContentsNum(); ++i) out.push_back(roll->getContent(i)->getPositionX());
        return out;
    }
    eng::Ptr<RollView> roll;
};

constexpr eng::Vec2 kStart{400, 568};
}  // namespace

// Positions follow the finger's whole way since touch-down: 75 points left gives -150, and 150
// left gives -300, not a further -300 on top. The 3 points of height play no part.
TEST_F(CarouselTest, ADragMovesTwiceTheFingerAndTheReleaseSnapsTheSelectedItem) {
    build(3);
    EXPECT_EQ(roll->getSelectedNode(), 0);
    touch(TouchPhase::began, kStart);
    touch(TouchPhase::moved, kStart + eng::Vec2(-75, 3));
    EXPECT_EQ(xs(), (std::vector<float>{-150, 250, 650}));
    touch(TouchPhase::moved, kStart + eng::Vec2(-150, 3));
    EXPECT_EQ(xs(), (std::vector<float>{-300, 100, 500}));
    // Item 1 is now at 100, less than 200 from the centre.
    EXPECT_EQ(roll->getSelectedNode(), 1);
    EXPECT_FLOAT_EQ(roll->getContent(1)->getScale(), 1.0f);
    EXPECT_EQ(roll->getContent(1)->getOpacity(), 255);
    for (int neighbour : {0, 2}) {
        EXPECT_FLOAT_EQ(roll->getContent(neighbour)->getScale(), 0.8f);
        EXPECT_EQ(roll->getContent(neighbour)->getOpacity(), 127);
        EXPECT_TRUE(roll->getContent(neighbour)->isVisible());
    }
    touch(TouchPhase::ended, kStart + eng::Vec2(-150, 3));
    // The snap carries the whole row by the 100 points item 1 was short of the centre.
    frames(3);  // 0.05 s
    const std::vector<float> snapped = xs();
    EXPECT_NEAR(snapped[0], -400, 0.01);
    EXPECT_NEAR(snapped[1], 0, 0.01);
    EXPECT_NEAR(snapped[2], 400, 0.01);
}

// The limit is strict. At -200 and 200 both items are exactly half a width away and the old
// selection stays; one more point of drag gives -202 and 198, and item 1 takes over.
TEST_F(CarouselTest, AnItemExactlyHalfAWidthAwayIsNotSelected) {
    build(3);
    touch(TouchPhase::began, kStart);
    touch(TouchPhase::moved, kStart + eng::Vec2(-100, 0));  // items at -200, 200, 600
    EXPECT_EQ(roll->getSelectedNode(), 0);
    touch(TouchPhase::moved, kStart + eng::Vec2(-101, 0));
    EXPECT_EQ(roll->getSelectedNode(), 1);
}

TEST_F(CarouselTest, OnlyTheSelectedItemsNeighboursStayVisible) {
    build(5);
    // This places the row at once, with no slide: the positions are checked before any frame has
    // run.
    roll->initCenterNode(2);
    roll->drawNode();
    EXPECT_EQ(xs(), (std::vector<float>{-800, -400, 0, 400, 800}));
    frames(1);
    EXPECT_EQ(roll->getSelectedNode(), 2);
    const bool visible[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(roll->getContent(i)->isVisible(), visible[i]) << i;
}

// Whether a touch counts is settled where it begins. This one starts at y 100, under the area, so
// its later moves inside it are ignored.
TEST_F(CarouselTest, ATouchThatBeginsOutsideTheAreaMovesNothing) {
    build(3);
    touch(TouchPhase::began, {400, 100});
    touch(TouchPhase::moved, {400, 568});
    touch(TouchPhase::moved, {100, 568});
    touch(TouchPhase::ended, {100, 568});
    frames(3);
    EXPECT_EQ(xs(), (std::vector<float>{0, 400, 800}));
}

// After the freeze the selected index need not be the centred item: item 1 sits at 0 here while
// item 0 keeps the selection and the full size.
TEST_F(CarouselTest, AfterStopDrawNodeDraggingMovesButTheSelectionIsFrozen) {
    build(3);
    roll->stopDrawNode();
    touch(TouchPhase::began, kStart);
    touch(TouchPhase::moved, kStart + eng::Vec2(-200, 0));
    EXPECT_EQ(xs(), (std::vector<float>{-400, 0, 400}));
    EXPECT_EQ(roll->getSelectedNode(), 0);
    EXPECT_FLOAT_EQ(roll->getContent(0)->getScale(), 1.0f);
}

TEST_F(CarouselTest, SetCenterNodeSlidesAndTheSelectionFollows) {
    build(3);
    // Unlike initCenterNode this takes time, so the row is read only after four frames.
    roll->setCenterNode(2);
    frames(4);
    EXPECT_NEAR(xs()[2], 0, 0.01);
    EXPECT_EQ(roll->getSelectedNode(), 2);
}

// A cancel must snap as well, or the row would be left between two items with item 1 at 100.
TEST_F(CarouselTest, ACancelledDragLetsGoAndSnapsLikeARelease) {
    build(3);
    touch(TouchPhase::began, kStart);
    touch(TouchPhase::moved, kStart + eng::Vec2(-150, 0));
    touch(TouchPhase::cancelled, kStart + eng::Vec2(-150, 0));
    frames(3);
    EXPECT_NEAR(xs()[1], 0, 0.01);
    // The finger is gone: a later move of the same id drags nothing.
    touch(TouchPhase::moved, kStart + eng::Vec2(-400, 0));
    EXPECT_NEAR(xs()[1], 0, 0.01);
}
