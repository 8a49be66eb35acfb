// The windows and effects that the screens do not use yet: the nine-slice
// popup, the tap-away message, the popup's shrinking, and the small effects.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "ui/EffectAnimations.h"
#include "ui/Popup.h"
#include "ui/Popup9Sprite.h"
#include "ui/PopupMessage.h"

TEST_F(UiTest, TheNineSlicePopupBouncesFromItsStartScaleAndGoesAtOnceOnATap) {
    auto popup = Popup9Sprite::create();
    popup->setPopupSize({300, 200});
    popup->show();
    popup->setHideByTouchFlg(true);
    root->addChild(popup);
    // Read before any frame has run, so the start scale is in place as soon as the popup is shown.
    EXPECT_FLOAT_EQ(popup->getWindow()->getScale(), 0.6f);
    EXPECT_EQ(popup->getWindow()->getContentSize(), eng::Size(300, 200));
    frames(12);
    EXPECT_FLOAT_EQ(popup->getWindow()->getScale(), 1.0f);
    // A tap takes two frames, and the popup must be out of the tree by the end of them. The local
    // handle keeps it alive, so its parent can still be asked for.
    tap({10, 10});
    EXPECT_EQ(popup->getParent(), nullptr) << "no fade";
}

// Runs the same tap twice, once with the message set to hide and once to stay. The callbacks must
// run once each and in order both times; only the removal differs.
TEST_F(UiTest, ATapAwayMessageRunsItsCallbacksAndGoesUnlessToldToStay) {
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        auto message = PopupMessage::create("おしらせ");
        std::vector<std::string> calls;
        message->setBeganCallback([&](eng::Node* sender) {
            EXPECT_EQ(sender, message.get());
            calls.push_back("began");
        });
        message->setEndedCallback([&](eng::Node*) {
            calls.push_back("ended");
            EXPECT_EQ(message->getParent(), root.get()) << "the callback runs before the message goes";
        });
        message->setTouchHide(!stays);
        root->addChild(message);
        tap({320, 568});
        frames(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"began", "ended"}));
        EXPECT_EQ(message->getParent() != nullptr, stays);
        root->removeAllChildren();
    }
}

TEST_F(UiTest, AShrunkPopupReachesASmallerScaleAndMapsPointsOntoIt) {
    picture("test_big_window.png", 800, 400);
    auto fit = Popup::createWhithSprite(eng::Sprite::create("test_big_window.png"), Popup::kDim);
    // Each axis is limited on its own: the width of 800 shrinks to 600 (scale 0.75), while the
    // height of 400 already fits into 600 and keeps scale 1. The proportions are not kept.
    fit->shortenPopupSize(eng::Size{600, 600});
    EXPECT_EQ(fit->getContentSize(), eng::Size(600, 400));
    fit->show();
    root->addChild(fit);
    // Long enough for the opening bounce to end, which must settle on the shortened scale and not
    // on 1.
    frames(12);
    EXPECT_FLOAT_EQ(fit->getWindowSprite()->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(fit->getWindowSprite()->getScaleY(), 1.0f);
    // The shown window is 200 narrower than its picture, 100 on each side, so x 10 maps to 110.
    // The height was not cut, so y stays as it is.
    EXPECT_EQ(fit->getLocationOnWindow({10, 10}), eng::Vec2(10 + (800 - 600) / 2.0f, 10));

    auto half = Popup::createWhithSprite(eng::Sprite::create("test_big_window.png"), Popup::kDim);
    // This overload takes a factor for both axes instead of a size; factors above 1 leave the size
    // alone.
    half->shortenPopupSize(0.5f);
    EXPECT_EQ(half->getContentSize(), eng::Size(400, 200));
    auto whole = Popup::createWhithSprite(eng::Sprite::create("test_big_window.png"), Popup::kDim);
    whole->shortenPopupSize(1.5f);
    EXPECT_EQ(whole->getContentSize(), eng::Size(800, 400)) << "never grows";
}

TEST_F(UiTest, TheSmallEffectsEndAsTheyShould) {
    auto hopper = eng::Node::create();
    auto counter = eng::Node::create();
    auto cutIn = eng::Node::create();
    for (auto& node : {hopper, counter, cutIn}) root->addChild(node);
    hopper->setPosition(100, 100);
    AccelerateAnimation::startAnimation(hopper.get());
    CountDownAnimation::startAnimation(counter.get());
    // Checked before a frame has run: both start scales are set by the call itself, not by the
    // first step of the animation.
    EXPECT_FLOAT_EQ(counter->getScale(), 0.4f);
    CutInAnimation::fadeOutScaling(cutIn.get());
    EXPECT_FLOAT_EQ(cutIn->getScale(), 0);
    // A quarter of a second in, the hopper is caught squashed; by the half second it must be back
    // at its place and full width.
    frames(15);
    EXPECT_NEAR(hopper->getScaleX(), 0.8f, 0.01f);
    frames(15);
    EXPECT_EQ(hopper->getPosition(), eng::Vec2(100, 100)) << "hops in place";
    EXPECT_FLOAT_EQ(hopper->getScaleX(), 1.0f);
    frames(150);  // three seconds in all
    EXPECT_EQ(counter->getOpacity(), 0);
    EXPECT_FLOAT_EQ(counter->getScale(), 2.0f);
    EXPECT_EQ(cutIn->getParent(), nullptr) << "gone after three seconds";

    AccelerateAnimation::blinkAnimation(hopper.get());
    int hidden = 0;
    // Steps one frame at a time to count the hidden ones over a second. The loose limit of 10
    // proves that it blinks without fixing the rhythm.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        hidden += hopper->isVisible() ? 0 : 1;
    }
    EXPECT_GT(hidden, 10);
    EXPECT_TRUE(hopper->isVisible()) << "shown again at the end";
}
