// The scroll list: its bar's size and place against the scroll position, the
// drag guard that keeps list buttons from firing after a drag, touches
// outside the view, holding and dragging the bar, and cancelled touches.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "ui/ScrollViewLayer.h"
#include "ui/TapSprite.h"

using eng::TouchPhase;

namespace {
// The layer sits at (320, 900) and the view hangs below it: 400 by 600
// points, x 120..520 and y 300..900 on the screen.
constexpr eng::Vec2 kLayer{320, 900};
// Turns a point measured from the middle of the view's top edge into a screen point: {0, -300}
// becomes (320, 600), the centre of the view.
eng::Vec2 onScreen(eng::Vec2 inLayer) { return kLayer + inLayer; }

class ScrollListTest : public UiTest {
protected:
    // Sets the list up with content of the given height. The pictures are registered first,
    // because the list asks for them by name, and one frame is run so that the tests start from a
    // settled bar.
    void build(float contentHeight, bool customBar = true) {
        picture("test_bar.png", 10, 30);
        frame("test_track.png", 20, 600);
        frame("test_knob.png", 20, 100);
        list = ScrollViewLayer::create({400, 600}, "test_bar.png");
        list->setPosition(kLayer);
        list->setAnchorPoint({0.5f, 1});
        content = eng::Node::create();
        content->setContentSize({400, contentHeight});
        list->setContainer(content);
        list->setBounce(false);
        // x 220 puts the track 20 points beyond the view's right edge, which is at 200.
        if (customBar) list->setScrollBar("test_track.png", "test_knob.png", {220, 0});
        root->addChild(list);
        frames(1);
    }
    // Zero at the bottom of the content and view height minus content height at the top, so -1200
    // for a content of 1800.
    float offset() const { return list->getScrollView()->getContentOffset().y; }
    // In the layer's own space, where y 0 is the view's top and -600 its bottom.
    eng::Rect barBox() const { return list->getBar()->getBoundingBox(); }

    eng::Ptr<ScrollViewLayer> list;
    eng::Ptr<eng::Node> content;
};
}  // namespace

TEST_F(ScrollListTest, ABarOfAThirdFollowsTheOffsetFromTopToBottom) {
    build(1800);
    EXPECT_FLOAT_EQ(offset(), -1200);
    // The bar takes the same share of the view as the view takes of the content: 600 x 600 / 1800
    // = 200.
    EXPECT_FLOAT_EQ(list->getBar()->getContentSize().height, 200);
    EXPECT_FLOAT_EQ(barBox().maxY(), 0) << "top of the content: the bar's top on the view's top";
    EXPECT_FLOAT_EQ(barBox().midX(), 200);
    EXPECT_FLOAT_EQ(list->getBarKnob()->getPositionY(), 600) << "the knob's top on the track's top";

    // Half of the 1200 points of scroll. The bar has 600 - 200 = 400 to travel and has gone down
    // 200; the knob has 600 - 100 = 500 and stands at 600 - 250 = 350.
    list->setContentOffset({0, -600});
    EXPECT_FLOAT_EQ(barBox().maxY(), -200);
    EXPECT_FLOAT_EQ(list->getBarKnob()->getPositionY(), 350);

    list->setContentOffset({0, 0});
    EXPECT_FLOAT_EQ(barBox().minY(), -600) << "bottom of the content: the bar's bottom on the view's bottom";
    EXPECT_FLOAT_EQ(list->getBarKnob()->getPositionY() - 100, 0) << "the knob's bottom on the track's bottom";
}

TEST_F(ScrollListTest, ContentAsHighAsTheViewFillsTheBarAndDoesNotScroll) {
    // The scroll range is zero here, so a place worked out as a share of it would divide by zero.
    // The bar must fill the view and the knob stay at the top, even after a drag.
    build(600);
    EXPECT_FLOAT_EQ(list->getBar()->getContentSize().height, 600);
    EXPECT_FLOAT_EQ(barBox().minY(), -600);
    EXPECT_FLOAT_EQ(list->getBarKnob()->getPositionY(), 600);
    touch(TouchPhase::began, onScreen({0, -300}));
    touch(TouchPhase::moved, onScreen({0, -100}));
    touch(TouchPhase::ended, onScreen({0, -100}));
    frames(30);
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_FLOAT_EQ(list->getBarKnob()->getPositionY(), 600);
}

TEST_F(ScrollListTest, AMoveOfTenPointsIsATapAndOfElevenADrag) {
    build(1800);
    frame("test_row.png", 300, 80);
    auto row = TapSprite::createWithSpriteFrameName("test_row.png");
    row->setPosition(200, 1700);  // near the top of the content: on screen at y 800
    int taps = 0;
    // Counts a tap only when the list reports no drag, which is how a button inside the list has
    // to use the guard.
    row->setEndedCallback([&](eng::Node*) {
        if (!list->isMakeScroll()) ++taps;
    });
    content->addChild(row);
    frames(1);

    for (float distance : {10.0f, 11.0f}) {
        SCOPED_TRACE(distance);
        const int before = taps;
        touch(TouchPhase::began, {300, 800});
        touch(TouchPhase::moved, {300 + distance, 800});
        touch(TouchPhase::ended, {300 + distance, 800});
        frames(1);
        EXPECT_EQ(taps - before, distance <= 10 ? 1 : 0);
        // Lets the guard of the 11 point drag run out before anything else is sent.
        frames(10);
    }
}

TEST_F(ScrollListTest, TheDragGuardLastsOneTenthOfASecondAfterTheTouchEnds) {
    build(1800);
    touch(TouchPhase::began, {300, 700});
    touch(TouchPhase::moved, {300, 600});
    EXPECT_TRUE(list->isMakeScroll());
    // touch() runs a frame itself, so the checks below fall on frames 2, 5 and 9 after the finger
    // lifts. A tenth of a second is six frames at 60 a second.
    touch(TouchPhase::ended, {300, 600});
    frames(1);
    EXPECT_TRUE(list->isMakeScroll()) << "still a drag on the frame after";
    frames(3);
    EXPECT_TRUE(list->isMakeScroll());
    frames(4);
    EXPECT_FALSE(list->isMakeScroll());
}

TEST_F(ScrollListTest, ATouchOutsideTheViewIsRefusedAndReachesWhatLiesBehind) {
    // Buttons behind the list: one beside the view and one under it.
    frame("test_behind.png", 60, 60);
    int beside = 0, under = 0;
    auto besideButton = TapSprite::createWithSpriteFrameName("test_behind.png");
    besideButton->setPosition(600, 600);
    besideButton->setEndedCallback([&](eng::Node*) { ++beside; });
    auto underButton = TapSprite::createWithSpriteFrameName("test_behind.png");
    underButton->setPosition(300, 600);
    underButton->setEndedCallback([&](eng::Node*) { ++under; });
    root->addChild(besideButton);
    root->addChild(underButton);
    // Built last so that the list lies over both buttons and is offered the touches first.
    build(1800);

    tap({600, 600});
    // The list's tag tells whether it took the touch: 0 after a refused one, 1 after an accepted
    // one.
    EXPECT_EQ(list->getTag(), 0);
    EXPECT_EQ(beside, 1);
    tap({300, 600});
    EXPECT_EQ(list->getTag(), 1);
    EXPECT_EQ(under, 0) << "a touch on the list is swallowed";
}

TEST_F(ScrollListTest, HoldingTheBarScrollsWithTheFingerAndWidensTheTrack) {
    build(1800);
    touch(TouchPhase::began, onScreen({200, -100}));
    EXPECT_TRUE(list->isBarTouched());
    // The offset follows where the finger is, not how far it moved: 300 below the top times 3
    // (1800 / 600) is 900 of scroll. Counting only the 200 points moved would give -600 instead.
    touch(TouchPhase::moved, onScreen({200, -300}));
    EXPECT_FLOAT_EQ(offset(), -300) << "-1200 - (-300) x 3";
    EXPECT_FLOAT_EQ(barBox().maxY(), -300) << "placed by the new offset: its top under the finger";
    touch(TouchPhase::moved, onScreen({200, -700}));
    EXPECT_FLOAT_EQ(offset(), 0) << "clamped to the bottom";
    // The position is the bar's centre, half of its 200 points above the view's bottom at -600.
    EXPECT_FLOAT_EQ(list->getBar()->getPositionY(), -500) << "the bar stops at the view's bottom";

    frames(20);
    EXPECT_FLOAT_EQ(list->getBarTrack()->getScaleX(), 1.3f);
    touch(TouchPhase::ended, onScreen({200, -700}));
    EXPECT_FALSE(list->isBarTouched());
    frames(1);
    // Two steps, because the frame that handled the end of the touch has already narrowed the
    // track once.
    EXPECT_NEAR(list->getBarTrack()->getScaleX(), 1.3f - 2 * 0.02f, 1e-4) << "narrows at 0.02 a frame";
    frames(20);
    EXPECT_FLOAT_EQ(list->getBarTrack()->getScaleX(), 1.0f);
    EXPECT_FALSE(list->isMakeScroll()) << "a bar drag clears the guard like any other drag";
}

TEST_F(ScrollListTest, ACancelledTouchLetsGoOfTheBar) {
    build(1800);
    touch(TouchPhase::began, onScreen({200, -100}));
    touch(TouchPhase::moved, onScreen({200, -300}));
    touch(TouchPhase::cancelled, onScreen({200, -300}));
    EXPECT_FALSE(list->isBarTouched());
    // A move with no new touch before it must leave the offset where the cancelled drag put it.
    touch(TouchPhase::moved, onScreen({200, -500}));
    EXPECT_FLOAT_EQ(offset(), -300);
    frames(20);
    EXPECT_FLOAT_EQ(list->getBarTrack()->getScaleX(), 1.0f);
    EXPECT_FALSE(list->isMakeScroll());
}
