// The ready-made animations: slide and fade, the rising picture, the
// emitters' placement and duration, and the coin's hop and flight.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "data/PlayData.h"
#include "engine/render/Sprite.h"
#include "ui/BezierAnimation.h"
#include "ui/ParticleAnimation.h"
#include "ui/SlideAnimation.h"

// The fade helper runs in three stretches of 30 frames at 60 frames a second: the slide, the
// delay, then the fades. Every target takes its starting opacity as soon as the call is made, so
// nothing flashes up while the slide is still running.
TEST_F(UiTest, FadeFromSlideHidesItsTargetsThroughTheSlideAndDelayThenFadesThem) {
    auto mover = eng::Node::create();
    auto shown = eng::Node::create();
    auto dimmed = eng::Node::create();
    root->addChild(mover);
    root->addChild(shown);
    root->addChild(dimmed);
    // Each target lists its node, its fade time in seconds, its starting opacity and its final
    // opacity. The longer fade, 0.5 s, decides when the whole sequence is over.
    SlideAnimation::fadeFromSlide(0.5f, 2, mover.get(), {100, 200}, 0.5f,
                                  {{shown.get(), 0.5f, 0, 255}, {dimmed.get(), 0.25f, 255, 100.7f}});
    EXPECT_EQ(shown->getOpacity(), 0) << "at once, before the slide";
    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 100, 0.01);
    EXPECT_NEAR(mover->getPositionY(), 200, 0.01);
    // Frame 59 is the last one before the 0.5 s slide and the 0.5 s delay have both run out.
    frames(29);
    EXPECT_EQ(shown->getOpacity(), 0) << "still hidden during the delay";
    EXPECT_EQ(dimmed->getOpacity(), 255);
    // One frame ends the delay; 31 more cover the 30 frames of the longer fade and one over.
    frames(1 + 31);
    EXPECT_EQ(shown->getOpacity(), 255);
    EXPECT_EQ(dimmed->getOpacity(), 100) << "the fraction is dropped";
}

// An empty target list is allowed. After the 12 frames of the slide, 60 more cover the one-second
// delay, and no action may be left running on the mover.
TEST_F(UiTest, FadeFromSlideWithoutTargetsOnlySlides) {
    auto mover = eng::Node::create();
    root->addChild(mover);
    SlideAnimation::fadeFromSlide(0.2f, 2, mover.get(), {50, 60}, 1, {});
    frames(12);
    EXPECT_NEAR(mover->getPositionX(), 50, 0.01);
    frames(60);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0);
}

// Only the end point is fixed here, at frame 30 of a 0.5 s move; the path on the way is left open.
TEST_F(UiTest, BounceInLandsOnTheTarget) {
    auto mover = eng::Node::create();
    root->addChild(mover);
    SlideAnimation::bounceIn(0.5f, mover.get(), {300, 0});
    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 300, 0.01);
}

TEST_F(UiTest, APopupPictureRisesEightyPointsWhileItFadesAndThenGoes) {
    frame("test_popup.png", 40, 40);
    SlideAnimation::popupSlideAndFade(0.5f, 1.5f, {100, 200}, "test_popup.png", root.get());
    ASSERT_EQ(root->getChildren().size(), 1u);
    // A raw pointer into the parent's child list: it must not be read after the frame that removes
    // the picture.
    eng::Node* picture = root->getChildren()[0].get();
    EXPECT_FLOAT_EQ(picture->getScale(), 1.5f);
    // One frame short of the end. At an even pace the picture would have risen 80 * 29 / 30, about
    // 77 points, to 277, with an opacity near 8, so both bounds leave room for easing.
    frames(29);
    EXPECT_GT(picture->getPositionY(), 270);
    EXPECT_LT(picture->getOpacity(), 20);
    frames(1);
    EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(UiTest, SparklesArePlacedOnTheirParentAndDustAtItsOrigin) {
    auto parent = eng::Node::create();
    parent->setContentSize({200, 100});
    root->addChild(parent);
    // The pair is a fraction of the parent's size, not a point: half of 200 by 100 gives (100,
    // 50).
    auto sparkles = ParticleAnimation::addEffect(parent.get(), "par_effect1.png", {0.5f, 0.5f}, -1);
    EXPECT_EQ(sparkles->getPosition(), eng::Vec2(100, 50));
    EXPECT_EQ(sparkles->getParent(), parent.get());
    EXPECT_EQ(sparkles->getTotalParticles(), 100);
    EXPECT_EQ(sparkles->getBlendFunc(), eng::blend::premultiplied);
    EXPECT_EQ(sparkles->getSourcePosition(), eng::Vec2(0, -50));
    auto dust1 = ParticleAnimation::addDust1(parent.get(), "par_sanddust.png", -1);
    auto dust2 = ParticleAnimation::addDust2(parent.get(), "par_sanddust.png", -1);
    // The dust calls take no placement, so the emitter stays at the parent's origin whatever the
    // parent's size.
    EXPECT_EQ(dust1->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(dust1->getBlendFunc(), eng::blend::straight);
    EXPECT_EQ(dust2->getBlendFunc(), eng::blend::additive);
    EXPECT_EQ(dust2->getEmissionRate(), 10);
}

// An emitter with a duration stops emitting by itself but does not leave its parent, so whoever
// added it has to remove it.
TEST_F(UiTest, AnEmitterOfTwoSecondsStopsAndStaysInItsParent) {
    auto parent = eng::Node::create();
    root->addChild(parent);
    auto dust = ParticleAnimation::addDust2(parent.get(), "par_sanddust.png", 2);
    frames(60);
    EXPECT_TRUE(dust->isActive());
    EXPECT_GT(dust->getParticleCount(), 0);
    // 121 frames in all, one past the two seconds.
    frames(61);
    EXPECT_FALSE(dust->isActive());
    // Particles already in the air live on after the emitter stops; three more seconds let the
    // last of them die.
    frames(180);
    EXPECT_EQ(dust->getParticleCount(), 0);
    EXPECT_EQ(dust->getParent(), parent.get());
}

TEST_F(UiTest, TheCoinHopsThenFliesToTheCounterAndGoes) {
    // PlayData is shared by the whole process, so the flag is cleared first; otherwise one left
    // set by another test would pass for this coin's.
    PlayData::getInstance()->setCoinGetAnmFlg(false);
    auto coin = eng::Node::create();
    coin->setPosition(300, 400);
    root->addChild(coin);
    int calls = 0;
    eng::Vec2 landed{0, 0};
    // At the end of the flight the coin leaves its parent and the flag is set, and only then does
    // the callback run. The position can still be read there because the test holds its own
    // reference to the coin.
    BezierAnimation::bezierFromJump(coin.get(), {40, 20}, {30, 1080}, [&] {
        ++calls;
        landed = coin->getPosition();
        EXPECT_EQ(coin->getParent(), nullptr) << "removed before the callback";
        EXPECT_TRUE(PlayData::getInstance()->getCoinGetAnmFlg());
    });
    // The hop takes 0.5 s and its pair is an offset: (300, 400) plus (40, 20) gives (340, 420).
    // The destination is a point in the parent's space.
    frames(30);
    EXPECT_NEAR(coin->getPositionX(), 340, 0.01);
    EXPECT_NEAR(coin->getPositionY(), 420, 0.01);
    frames(40);
    // On the curve through (380, 440) and (380, 490): right of both ends at first.
    EXPECT_GT(coin->getPositionX(), 30);
    // Frame 107, one before the end; the callback must not come early.
    frames(37);
    EXPECT_EQ(calls, 0);
    frames(1);  // 1.8 s
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(landed.x, 30, 0.01);
    EXPECT_NEAR(landed.y, 1080, 0.01);
    EXPECT_EQ(coin->getParent(), nullptr);
}

// The flag and the callback hang on the coin's own actions, which end when it is removed. Code
// that waits for either gets nothing from a coin taken away in flight, even though 150 frames run
// well past the 108 of the full course.
TEST_F(UiTest, ACoinRemovedEarlyNeitherFlagsNorCallsBack) {
    PlayData::getInstance()->setCoinGetAnmFlg(false);
    auto coin = eng::Node::create();
    root->addChild(coin);
    int calls = 0;
    BezierAnimation::bezierFromJump(coin.get(), {10, 10}, {0, 0}, [&] { ++calls; });
    frames(30);
    coin->removeFromParent();
    frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(PlayData::getInstance()->getCoinGetAnmFlg());
}
