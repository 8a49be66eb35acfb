// The popups: the picture window's bounce-in, swallowing, close-on-tap,
// pause-on-show and fade-out, and the OK window's modal switch and button.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/render/LayerColor.h"
#include "ui/OKPopup.h"
#include "ui/Popup.h"
#include "ui/TapSprite.h"

using eng::TouchPhase;

namespace {
// Places a tap-counting button under the popup, at a point outside the window picture. A count of
// 0 therefore shows that the popup catches touches over its surroundings too, and not just on the
// window.
class PopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        frame("test_below.png", 80, 80);
        below = TapSprite::createWithSpriteFrameName("test_below.png");
        below->setPosition(100, 100);
        below->setEndedCallback([this](eng::Node*) { ++belowTaps; });
        root->addChild(below);
    }
    // The way every screen opens one.
    eng::Ptr<Popup> open(bool hideByTouch, bool pause = false) {
        // Centred on (320, 568), a window of 300 by 200 covers x 170 to 470 and y 468 to 668. The
        // taps at (100, 100) and (400, 400) in the tests are both outside it.
        picture("test_window.png", 300, 200);
        auto popup = Popup::createWhithSprite(eng::Sprite::create("test_window.png"), Popup::kDim);
        popup->setPauseByShowFlg(pause);
        popup->show();
        popup->setHideByTouchFlg(hideByTouch);
        root->addChild(popup);
        // Tests hold on to this reference so they can still ask for the parent after the popup has
        // been removed.
        return popup;
    }
    eng::Ptr<TapSprite> below;
    int belowTaps = 0;
};
}  // namespace

TEST_F(PopupTest, TheWindowBouncesInAndATapThatDoesNotHideIsSwallowed) {
    auto popup = open(false);
    EXPECT_FLOAT_EQ(popup->getWindowSprite()->getScale(), 0);
    EXPECT_EQ(popup->getWindowSprite()->getPosition(), eng::Vec2(320, 568));
    // Twelve frames, 0.2 s, are enough for the window to grow from 0 to full scale.
    frames(12);
    EXPECT_FLOAT_EQ(popup->getWindowSprite()->getScale(), 1);
    tap({100, 100});
    // Longer than the 0.1 s fade, so a popup that had wrongly started to hide would be gone by
    // now.
    frames(10);
    EXPECT_EQ(popup->getParent(), root.get());
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(PopupTest, ATapHidesByFadingEverythingTogetherAndASecondTapRemovesItOnce) {
    auto popup = open(true);
    // A child added from outside, to show that the fade reaches more than the parts the popup made
    // itself.
    auto extra = eng::Sprite::create("test_window.png");
    popup->addChild(extra);
    frames(12);
    tap({400, 400});
    frames(2);  // about halfway through the 0.1 s fade
    const int fade = popup->getOpacity();
    EXPECT_GT(fade, 0);
    EXPECT_LT(fade, 255);
    EXPECT_EQ(popup->getWindowSprite()->getDisplayedOpacity(), fade);
    EXPECT_EQ(extra->getDisplayedOpacity(), fade);
    // The dimming layer has its own opacity of 127, which is multiplied by the fade: at a fade of
    // 128 it shows 127 * 128 / 255, about 63. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(popup->getBlindLayer()->getDisplayedOpacity(), 127 * fade / 255, 1);
    // This tap lands in the middle of the fade. It must neither start a second removal nor reach
    // the button below.
    tap({400, 400});
    frames(10);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(root->getChildren().size(), 1u) << "only the button below is left";
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(PopupTest, PauseOnShowStopsTheLoopAndATapResumesItForTheFade) {
    auto popup = open(true, true);
    // Fourteen frames are about 0.23 s and sixteen about 0.27 s, so the two checks stand on either
    // side of the pause.
    frames(14);
    EXPECT_FALSE(director->isPaused());
    frames(2);  // 0.25 s
    EXPECT_TRUE(director->isPaused());
    tap({400, 400});
    // The fade needs a running loop; if the tap left it paused, the popup would stay on the
    // screen.
    EXPECT_FALSE(director->isPaused());
    frames(8);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, WithoutHideByTouchThePausedLoopStaysPaused) {
    // The returned reference is dropped, and root keeps the popup alive.
    open(false, true);
    frames(16);
    ASSERT_TRUE(director->isPaused());
    tap({400, 400});
    EXPECT_TRUE(director->isPaused());
}

TEST_F(PopupTest, HidingResumesALoopPausedBySomeoneElse) {
    auto popup = open(true);
    frames(12);
    // This popup was opened without the pause flag, so the pause is not its own, yet hiding lifts
    // it.
    director->pause();
    tap({400, 400});
    EXPECT_FALSE(director->isPaused());
    frames(8);
    EXPECT_EQ(popup->getParent(), nullptr);
}

namespace {
// Adds an OK window over the same button and records how often its callback ran and whether the
// window was still attached at that moment.
class OKPopupTest : public PopupTest {
protected:
    eng::Ptr<OKPopup> make() {
        pictureIfMissing("popup_window.png", 480, 320);
        pictureIfMissing("btn_ok_up.png", 160, 70);
        pictureIfMissing("btn_ok_down.png", 160, 70);
        auto popup = OKPopup::create("テスト", 30, [this] {
            ++oks;
            stillUp = okPopup && okPopup->getParent() != nullptr;
        });
        // Set after create(), which is why the callback checks it for null. It does not own the
        // window, so a test has to keep the returned reference to ask about it after removal.
        okPopup = popup.get();
        root->addChild(popup);
        frames(1);
        return popup;
    }
    // Uses the button's position as a world point without converting it, which holds as long as
    // its parent sits unscaled at the origin.
    void tapOk() { tap(okPopup->getOkButton()->getPosition()); }
    OKPopup* okPopup = nullptr;
    int oks = 0;
    bool stillUp = false;
};
}  // namespace

TEST_F(OKPopupTest, BeforeSetModalItSwallowsEveryTouchAndOKDoesNotRespond) {
    auto popup = make();
    // Makes sure there is a button to hit; with an empty one, the missing callback below would
    // prove nothing.
    ASSERT_GT(popup->getOkButton()->getContentSize().width, 0);
    EXPECT_EQ(popup->getOkButton()->getPosition().x, 320);
    EXPECT_LT(popup->getOkButton()->getPosition().y, 568);
    tapOk();
    tap({100, 100});
    frames(1);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(OKPopupTest, SwitchedOffTouchesPassThroughAndOKStillDoesNotRespond) {
    auto popup = make();
    // Touch handling and visibility are switched separately. With both off, the tap reaches the
    // button below, and the place of the OK button is dead.
    popup->setModal(false);
    popup->setVisible(false);
    tap({100, 100});
    tapOk();
    frames(1);
    EXPECT_EQ(belowTaps, 1);
    EXPECT_EQ(oks, 0);
}

TEST_F(OKPopupTest, OnceUpOKRunsTheCallbackThenRemovesTheWindow) {
    auto popup = make();
    popup->setModal(false);
    popup->setVisible(false);
    popup->setVisible(true);
    popup->setModal(true);
    // A tap beside the window is still swallowed once it is modal again, and it does not close the
    // window.
    tap({100, 100});
    EXPECT_EQ(belowTaps, 0);
    tapOk();
    frames(1);
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(stillUp) << "the callback runs before the window goes";
    EXPECT_EQ(popup->getParent(), nullptr);
}
