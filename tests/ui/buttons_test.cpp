// The sprite buttons through real touches: pressed picture, callbacks after
// the touch handling, touchability, sliding off and on, invisibility, the
// drag tolerance of the list button, cancelled touches, two fingers, and the
// windows that take every touch coming up over a press.
#include <gtest/gtest.h>

#include <functional>

#include "UiTest.h"
#include "engine/render/TextureCache.h"
#include "ui/CollectionPopup.h"
#include "ui/MaskDisplay.h"
#include "ui/OKPopup.h"
#include "ui/Popup.h"
#include "ui/Popup9Sprite.h"
#include "ui/PopupMessage.h"
#include "ui/TapMoveSprite.h"
#include "ui/TapSprite.h"

using eng::TouchPhase;

namespace {
constexpr eng::Vec2 kCentre{320, 568};  // the button's position; it spans 270..370 by 538..598
// 80 points past the button's right edge, so clear of the wider pressed picture too. A second
// button placed here does not overlap the first.
constexpr eng::Vec2 kBeside{450, 568};

// One button at kCentre whose two callbacks record their sender, so a test can check how often
// each fired and for which node. Tests that look between the touch handling and the callbacks use
// dispatch and step frames themselves; those that only want the outcome use touch and tap, which
// let the callbacks run.
class ButtonTest : public UiTest {
protected:
    // The base set-up comes first because the button is added to its root, and the pictures must
    // exist before the button is created from their names. They differ in size, so a swap shows in
    // the content size as well as in the texture.
    void SetUp() override {
        UiTest::SetUp();
        picture("test_btn_off.png", 100, 60);
        picture("test_btn_on.png", 120, 70);
        button = TapSprite::create("test_btn_off.png", "test_btn_on.png");
        button->setPosition(kCentre);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setBeganCallback([this](eng::Node* sender) { began.push_back(sender); });
        button->setEndedCallback([this](eng::Node* sender) { ended.push_back(sender); });
        root->addChild(button);
    }
    // Compares texture objects, not names: the button must be drawing the very texture cached
    // under the pressed picture's name.
    bool showsPressed() const {
        return button->getTexture() == eng::TextureCache::instance().getTextureForKey("test_btn_on.png");
    }
    // Sends finger 1 straight to the dispatcher without stepping a frame, which leaves any
    // callback the touch caused still waiting.
    void dispatch(TouchPhase phase, eng::Vec2 at) {
        director->getEventDispatcher().dispatch(scene.get(), phase, 1, at);
    }

    eng::Ptr<TapSprite> button;
    // Raw pointers kept for comparison only; they do not hold the button alive.
    std::vector<eng::Node*> began, ended;
};
}  // namespace

// The picture changes inside the touch handling, while the callback is queued as an action of the
// button and runs in the next frame. A callback may therefore change the scene without doing so in
// the middle of the dispatch.
TEST_F(ButtonTest, ATapShowsThePressedPictureAndCallsBackAfterTheTouchHandling) {
    dispatch(TouchPhase::began, kCentre);
    EXPECT_TRUE(showsPressed());
    EXPECT_EQ(button->getContentSize(), eng::Size(120, 70));
    EXPECT_TRUE(began.empty()) << "the began callback must wait for the button's actions";
    frames(1);
    EXPECT_EQ(began, std::vector<eng::Node*>{button.get()});

    dispatch(TouchPhase::ended, kCentre);
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(button->getContentSize(), eng::Size(100, 60));
    // Changing the picture changes the content size but must leave the anchor alone, or the button
    // would shift on every tap.
    EXPECT_EQ(button->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(ended.empty());
    frames(1);
    EXPECT_EQ(ended, std::vector<eng::Node*>{button.get()});
}

TEST_F(ButtonTest, AnUntouchableButtonIgnoresTouchesUntilTurnedBackOn) {
    button->setTouchable(false);
    tap(kCentre);
    touch(TouchPhase::began, kCentre);
    // A move onto a button can press it just as a touch-down can, so both ways in have to be
    // closed while it is untouchable.
    touch(TouchPhase::moved, kCentre + eng::Vec2(1, 0));
    EXPECT_FALSE(button->isPressed());
    touch(TouchPhase::ended, kCentre);
    EXPECT_TRUE(began.empty());
    EXPECT_TRUE(ended.empty());

    button->setTouchable(true);
    tap(kCentre);
    EXPECT_EQ(began.size(), 1u);
    EXPECT_EQ(ended.size(), 1u);
}

// The began callback has already run by the time the finger leaves, so it counts once; leaving
// drops the press, and the later release finds nothing to fire.
TEST_F(ButtonTest, SlidingOffReleasesWithoutTheEndedCallback) {
    touch(TouchPhase::began, kCentre);
    touch(TouchPhase::moved, kBeside);
    EXPECT_FALSE(showsPressed());
    EXPECT_FALSE(button->isPressed());
    touch(TouchPhase::ended, kBeside);
    EXPECT_EQ(began.size(), 1u);
    EXPECT_TRUE(ended.empty());
}

// A press made by a move shows the pressed picture and can fire on release, but skips the began
// callback. Code that pairs the two callbacks cannot rely on a began before each ended.
TEST_F(ButtonTest, SlidingOnPressesAndFiresOnlyTheEndedCallback) {
    touch(TouchPhase::began, kBeside);
    EXPECT_FALSE(button->isPressed());
    touch(TouchPhase::moved, kCentre);
    EXPECT_TRUE(showsPressed());
    touch(TouchPhase::ended, kCentre);
    EXPECT_TRUE(began.empty());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ButtonTest, AnInvisibleButtonClaimsTheTouchButNeverPresses) {
    // Visibility is tested at the moment of pressing, not when the touch is claimed, so hiding the
    // button does not let the touch go.
    button->setVisible(false);
    touch(TouchPhase::began, kCentre);
    touch(TouchPhase::moved, kCentre + eng::Vec2(2, 0));
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(began.empty());
    // Claimed: once shown again, the same finger's moves reach it.
    button->setVisible(true);
    // This press comes from a move, so as with sliding on, only the ended callback follows.
    touch(TouchPhase::moved, kCentre);
    EXPECT_TRUE(button->isPressed());
    touch(TouchPhase::ended, kCentre);
    EXPECT_TRUE(began.empty());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ButtonTest, ACancelledTouchReleasesTheButtonWithoutACallback) {
    touch(TouchPhase::began, kCentre);
    ASSERT_TRUE(button->isPressed());
    touch(TouchPhase::cancelled, kCentre);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(showsPressed());
    // The next touch, ending anywhere, does not fire the old press.
    tap(kBeside);
    touch(TouchPhase::began, {10, 10});
    touch(TouchPhase::ended, {10, 10});
    // Two frames give a wrongly queued callback the time to run before the check.
    frames(2);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(began.size(), 1u);
}

// Both callbacks are still queued when the button is removed, since dispatch steps no frame.
// Removal ends the button's actions and the queued callbacks with them, although the fixture still
// holds the button.
TEST_F(ButtonTest, ARemovedButtonNeverRunsItsPendingCallback) {
    dispatch(TouchPhase::began, kCentre);
    dispatch(TouchPhase::ended, kCentre);
    button->removeFromParent();
    frames(2);
    EXPECT_TRUE(began.empty());
    EXPECT_TRUE(ended.empty());
}

// The button remembers which finger presses it, and the last argument of touch is that finger's
// id. Ends and cancels of other ids are ignored.
TEST_F(ButtonTest, OnlyTheFingerThatPressesTheButtonLetsGoOrFiresIt) {
    touch(TouchPhase::began, kCentre, 1);
    touch(TouchPhase::began, kBeside, 2);
    touch(TouchPhase::moved, kBeside + eng::Vec2(5, 0), 2);
    touch(TouchPhase::ended, kBeside, 2);
    touch(TouchPhase::cancelled, kBeside, 2);
    EXPECT_TRUE(button->isPressed()) << "another finger, lifted elsewhere, does not release it";
    EXPECT_TRUE(ended.empty());
    touch(TouchPhase::ended, kCentre, 1);
    EXPECT_EQ(ended.size(), 1u);

    // A second finger that goes down on it takes the press over: one tap.
    touch(TouchPhase::began, kCentre, 1);
    // The press now belongs to finger 2, so lifting finger 1 changes nothing and the two fingers
    // together add one tap: the count goes from 1 to 2.
    touch(TouchPhase::began, kCentre, 2);
    touch(TouchPhase::ended, kCentre, 1);
    EXPECT_TRUE(button->isPressed());
    touch(TouchPhase::ended, kCentre, 2);
    EXPECT_EQ(ended.size(), 2u);
}

// Every window that takes every touch, put up over a button that a finger
// already presses: the release under the window does not fire the button,
// nor does a release in the frame the window comes up, before the button's
// callback has run. With the window gone the button works again.
TEST_F(ButtonTest, AWindowThatTakesEveryTouchKeepsAPressBeneathFromActing) {
    struct Window {
        const char* name;
        // A factory and not a window, because each kind is put up twice and needs a new one each
        // time.
        std::function<eng::Ptr<eng::Node>()> make;
    };
    const std::vector<Window> windows = {
        {"popup", [] { return Popup::create(); }},
        {"nine-part popup", [] { return Popup9Sprite::create(); }},
        {"message", [] { return PopupMessage::create("x"); }},
        {"OK window", [] { return OKPopup::create("x", 20, [] {}); }},
        {"collection window", [] { return CollectionPopup::create(CollectionPopup::COLLECTION_KIND_ITEM, true); }},
        {"modal layer",
         [] {
             return ModalLayerColor::create({0, 0, 0, 0});
         }},
        {"circle mask", [] { return MaskDisplayByCircle::create({}, RESPONS_ANYWHERE); }},
        {"rectangle mask", [] { return MaskDisplayByRect::create({}, RESPONS_ANYWHERE); }},
        {"sprite mask", [] { return MaskDisplayBySprite::create({}, RESPONS_TARGET); }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        // The closing tap of the previous round left one entry in the list.
        ended.clear();
        // First case: the press is complete and the window comes up before the finger lifts.
        touch(TouchPhase::began, kCentre);
        auto window = w.make();
        // Order 10 puts the window above the button, which was added without an order, so the
        // window is offered the touch first.
        root->addChild(window, 10);
        touch(TouchPhase::ended, kCentre);
        frames(2);
        EXPECT_TRUE(ended.empty());
        EXPECT_FALSE(button->isPressed()) << "the window took the finger";
        window->removeFromParent();

        // Second case: the whole tap is handled with no frame between, so its ended callback is
        // still queued when the window goes up.
        dispatch(TouchPhase::began, kCentre);
        dispatch(TouchPhase::ended, kCentre);
        window = w.make();
        root->addChild(window, 10);
        frames(2);
        EXPECT_TRUE(ended.empty());
        window->removeFromParent();

        // Exactly one entry also shows that the two earlier taps were dropped and not merely held
        // back until the window had gone; a late one would add to the count.
        tap(kCentre);
        EXPECT_EQ(ended.size(), 1u);
    }
}

// Two fingers on two buttons that each change the scene, lifted in one
// frame: the first tap changes it, and the second, whose scene is on its way
// out, does nothing; neither does a tap that fires during the transition.
TEST_F(ButtonTest, ATapWhoseSceneIsOnItsWayOutDoesNotAct) {
    // The first pass replaces the scene without a fade, the second with one of two seconds, during
    // which the outgoing scene is still on screen.
    for (eng::Transition transition : {eng::Transition{}, eng::Transition::fade(2)}) {
        SCOPED_TRACE(transition.duration);
        // Each pass needs its own scene, because the pass before replaced the last one. The
        // buttons go under the new root.
        runScene();
        int changes = 0;
        // The counter is taken by reference so that both buttons add to the same one; the
        // transition is copied.
        auto change = [this, &changes, transition](eng::Node*) {
            ++changes;
            director->replaceScene(eng::Scene::create(), transition);
        };
        std::vector<eng::Ptr<TapSprite>> buttons;
        for (eng::Vec2 at : {kCentre, kBeside}) {
            auto b = TapSprite::create("test_btn_off.png", "test_btn_on.png");
            b->setPosition(at);
            b->setAnchorPoint({0.5f, 0.5f});
            b->setEndedCallback(change);
            root->addChild(b);
            buttons.push_back(b);
        }
        auto& dispatcher = director->getEventDispatcher();
        // No frame is stepped among these four calls, so both ended callbacks wait for the same
        // frame and the second runs after the first has already asked for the new scene.
        dispatcher.dispatch(scene.get(), TouchPhase::began, 1, kCentre);
        dispatcher.dispatch(scene.get(), TouchPhase::began, 2, kBeside);
        dispatcher.dispatch(scene.get(), TouchPhase::ended, 1, kCentre);
        dispatcher.dispatch(scene.get(), TouchPhase::ended, 2, kBeside);
        // Three frames lie well inside the 120 of the fade, so in the second pass the check falls
        // during the transition.
        frames(3);
        EXPECT_EQ(changes, 1);
    }
}

namespace {
// One drag over the list button and whether letting go should count as a tap.
struct DragCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<eng::Vec2> moves;  // offsets from the touch-down point
    bool fires;
};

class MoveButtonTest : public UiTest, public ::testing::WithParamInterface<DragCase> {};
}  // namespace

// The finger may drift up to and including five points on each axis. Only the latest move is
// judged: going to 6 and back to 2 still fires, while stopping at 6 does not, to the side or
// downwards.
TEST_P(MoveButtonTest, FiresOnlyWhenTheLastSeenPointIsWithinFivePoints) {
    frame("test_card.png", 100, 60);
    auto card = TapMoveSprite::createWithSpriteFrameName("test_card.png");
    card->setPosition(kCentre);
    int endedCount = 0;
    card->setEndedCallback([&](eng::Node*) { ++endedCount; });
    root->addChild(card);

    touch(TouchPhase::began, kCentre);
    // Every offset counts from the touch-down point; the moves do not add up.
    for (eng::Vec2 move : GetParam().moves) touch(TouchPhase::moved, kCentre + move);
    // Where the finger lifts plays no part: only the last move counts.
    touch(TouchPhase::ended, kCentre + eng::Vec2(30, 0));
    EXPECT_EQ(endedCount, GetParam().fires ? 1 : 0);
    // The press ends with the touch whether or not the callback fired.
    EXPECT_FALSE(card->isPressed());
}

// The last case shows that the axes are judged apart: (-5, 5) lies about 7.1 points away in a
// straight line, yet it fires.
INSTANTIATE_TEST_SUITE_P(Tolerance, MoveButtonTest,
                         ::testing::Values(DragCase{"FiveRight", {{5, 0}}, true},
                                           DragCase{"SixThenBackToTwo", {{6, 0}, {2, 0}}, true},
                                           DragCase{"SixRight", {{6, 0}}, false}, DragCase{"SixDown", {{0, -6}}, false},
                                           DragCase{"FiveEachWay", {{-5, 5}}, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A new list button reports itself untouchable and still reacts, so that flag says nothing about
// whether it takes taps.
TEST_F(UiTest, AnUntouchableMoveButtonStillPressesAndACancelReleasesIt) {
    frame("test_card.png", 100, 60);
    auto card = TapMoveSprite::createWithSpriteFrameName("test_card.png");
    card->setPosition(kCentre);
    int beganCount = 0, endedCount = 0;
    card->setBeganCallback([&](eng::Node*) { ++beganCount; });
    card->setEndedCallback([&](eng::Node*) { ++endedCount; });
    root->addChild(card);
    EXPECT_FALSE(card->isTouchable());

    tap(kCentre);
    EXPECT_EQ(beganCount, 1);
    EXPECT_EQ(endedCount, 1);

    touch(TouchPhase::began, kCentre);
    touch(TouchPhase::cancelled, kCentre);
    EXPECT_FALSE(card->isPressed());
    // A tap elsewhere must not set off the cancelled press, so the count stays at the one from the
    // first tap.
    tap(kBeside);
    EXPECT_EQ(endedCount, 1);
}
