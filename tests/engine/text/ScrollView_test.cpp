/*
 * Checks a scroll view from three sides: the offsets it allows, the touches and glides that move
 * it, and the pixels it lets through. The touch tests run in a live scene, where test::touch hands
 * a point to the dispatcher at once, while glides, springs and animated moves advance as frames()
 * steps the director. An offset is the container's place within the view, so for a container
 * larger than the view the range runs from a negative number up to zero, and dragging upwards
 * raises it. The last test draws a frame and reads the image back.
 */
#include "engine/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/support/RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/text/support/TextFixtures.h"

namespace eng {
namespace {

// Counts the callbacks and keeps the latest offset. It is read back from the view inside the
// callback, so last also shows that the new offset was already stored when the delegate was told.
struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override {
        ++scrolls;
        last = view->getContentOffset();
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0, zooms = 0;
    Vec2 last{0, 0};
};

// A 100 x 200 view at (20, 30) over a 100 x 500 container, in a running scene.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = test::startScene();
        auto container = Node::create();
        container->setContentSize({100, 500});
        view = ScrollView::create({100, 200}, container);
        view->setPosition(20, 30);
        view->setDirection(ScrollView::Direction::vertical);
        view->setDelegate(&delegate);
        scene->addChild(view);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame(nullptr);
    }
    // Drags from (x, y) by `by` in `steps` moves, one frame apart, and lifts.
    void drag(Vec2 from, Vec2 by, int steps) {
        test::touch(*scene, 0, 1, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start, not added up, so i == steps gives from +
            // by. For by (0, 60) in 4 steps from y 60 the points are at 75, 90, 105 and 120.
            Vec2 p = from + by * (static_cast<float>(i) / static_cast<float>(steps));
            test::touch(*scene, 1, 1, p.x, p.y);
            frames(1);
        }
        Vec2 end = from + by;
        test::touch(*scene, 2, 1, end.x, end.y);
    }

    Ptr<Scene> scene;
    Ptr<ScrollView> view;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, OffsetRangeFollowsContainerAndScale) {
    // The lowest offset is the view size less the scaled container size: 200 - 500 = -300 here,
    // and 200 - 2 * 500 = -800 at scale 2.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -300));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->getContainer()->setScale(2);
    EXPECT_EQ(view->minContainerOffset(), Vec2(-100, -800));
    view->getContainer()->setScale(1);
    view->setContentSize({300, 150});  // wider, and shorter than the view
    EXPECT_EQ(view->getContainerSize(), Size(300, 150));
    EXPECT_EQ(view->getViewSize(), Size(100, 200));
    EXPECT_EQ(view->getContentSize(), Size(100, 200));  // the node is the view
    // 100 - 300 = -200 across, and 200 - 150 = 50 up, above zero because the container is the
    // shorter one.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, 50));
}

TEST_F(ScrollViewTest, BounceOffClampsEveryOffset) {
    view->setBounceable(false);
    struct Case {
        Vec2 asked, got;
    };
    // Both axes are clamped. The container is as wide as the view, which leaves 0 as the one x in
    // range, so the asked 30 is dropped.
    for (Case c :
         {Case{{0, -100}, {0, -100}}, Case{{0, 40}, {0, 0}}, Case{{0, -900}, {0, -300}}, Case{{30, -10}, {0, -10}}}) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got) << c.asked.x << ", " << c.asked.y;
    }
    // A container shorter than the view rests with its top at the view's top.
    view->setContentSize({100, 50});
    view->setContentOffset({0, 0});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 150));

    view->setBounceable(true);
    // With bounce on, an offset outside the range stands as asked; the range here is still that of
    // the 50-high container.
    view->setContentOffset({0, 40});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 40));
}

TEST_F(ScrollViewTest, TellsTheDelegateOfEveryChangeAndOnlyOfChanges) {
    view->setContentOffset({0, -100});
    view->setContentOffset({0, -100});
    EXPECT_EQ(delegate.scrolls, 1);
    view->setContentOffset({0, -250}, true);
    // Thirty frames are enough for the animated move to end. One scroll is already counted, so
    // more than 3 means at least three calls from the animation.
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -250));
    EXPECT_GT(delegate.scrolls, 3);  // each frame of the animation
    EXPECT_EQ(delegate.last, Vec2(0, -250));
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
}

TEST_F(ScrollViewTest, DraggingMovesTheContainerAlongItsDirection) {
    view->setBounceable(false);
    view->setContentOffset({0, -300});  // the top shows
    test::touch(*scene, 0, 1, 70, 100);
    test::touch(*scene, 1, 1, 80, 140);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -260));  // x ignored: vertical
    // The finger is now far outside the view, yet the drag still follows it, since it is the start
    // of a touch that has to lie inside.
    test::touch(*scene, 1, 1, 80, 900);                  // far past the bottom end
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    test::touch(*scene, 2, 1, 80, 900);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, TakesOnlyTouchesInsideTheViewAndLetsThemThroughToItsOwner) {
    auto owner = TouchListener::create();
    int ownerTouches = 0;
    owner->onTouchBegan = [&](const Touch&) {
        ++ownerTouches;
        return true;
    };
    Director::getInstance()->getEventDispatcher().addTouchListener(owner, scene.get());
    test::tap(*scene, 10, 100);  // left of the view (which starts at x 20)
    EXPECT_FALSE(view->isTouchMoved());
    test::touch(*scene, 0, 1, 60, 100);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(ownerTouches, 2);  // a list's owner sees its touches too
    test::touch(*scene, 2, 1, 60, 100);

    view->setVisible(false);
    test::touch(*scene, 0, 1, 60, 100);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, GlidesAfterAFlickAndComesToAStopInsideTheRange) {
    view->setBounceable(false);
    view->setContentOffset({0, -300});
    // The lift comes right after the last moved frame, with no idle frames between, so the drag's
    // speed carries over; compare the held finger in the next test.
    drag({60, 60}, {0, 60}, 4);  // 15 points a frame
    Vec2 atRelease = view->getContentOffset();
    EXPECT_EQ(atRelease, Vec2(0, -240));
    EXPECT_TRUE(view->isMoving());
    EXPECT_GT(view->getScrollVelocity().y, 300);
    frames(1);
    EXPECT_GT(view->getContentOffset().y, atRelease.y);
    // The cap of 1000 frames turns a glide that never ends into a failed check instead of a
    // hanging test.
    int n = 0;
    while (view->isMoving() && n < 1000) frames(1), ++n;
    EXPECT_LT(n, 1000) << "never stopped";
    Vec2 rest = view->getContentOffset();
    EXPECT_GT(rest.y, atRelease.y + 50);
    EXPECT_LE(rest.y, 0);
    frames(10);
    EXPECT_EQ(view->getContentOffset(), rest);
}

TEST_F(ScrollViewTest, AFingerHeldStillBeforeReleaseDoesNotGlide) {
    view->setContentOffset({0, -200});
    test::touch(*scene, 0, 1, 60, 60);
    test::touch(*scene, 1, 1, 60, 90);
    frames(1);
    frames(5);  // held still
    test::touch(*scene, 2, 1, 60, 90);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -170));
}

TEST_F(ScrollViewTest, BounceOnSpringsBackFromBeyondAnEnd) {
    view->setContentOffset({0, -20});
    test::touch(*scene, 0, 1, 60, 60);
    test::touch(*scene, 1, 1, 60, 120);  // 60 up: 20 to the end, then 40 at half speed
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 20));
    frames(3);
    test::touch(*scene, 2, 1, 60, 120);
    frames(60);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

class ScrollViewPixels : public test::RenderFixture {};

TEST_F(ScrollViewPixels, ClipsTheContainerToTheView) {
    auto root = Node::create();
    auto content = Sprite::createWithTexture(solidTexture(64, 64, {255, 255, 255, 255}));
    content->setAnchorPoint({0, 0});
    auto container = Node::create();
    container->setContentSize({64, 64});
    container->addChild(content);
    auto view = ScrollView::create({24, 24}, container);
    view->setPosition(20, 20);
    // Unclipped, the 64 x 64 white square would cover 10 to 74 on both axes. The view covers 20 to
    // 44, so the black pixels at 15 and 46 lie where the square would show without clipping.
    view->setContentOffset({-10, -10});
    root->addChild(view);
    auto image = drawFrame(*root);
    EXPECT_PIXEL(image, 21, 21, (Color4B{255, 255, 255, 255}));
    EXPECT_PIXEL(image, 42, 42, (Color4B{255, 255, 255, 255}));
    EXPECT_PIXEL(image, 15, 30, kBlack);
    EXPECT_PIXEL(image, 46, 30, kBlack);
    EXPECT_PIXEL(image, 30, 46, kBlack);
}

}  // namespace
}  // namespace eng
