// The tutorial masks: which touch ends them, what the touch reaches, edges
// of holes, lifting and putting back the sprite mask's targets, the ended
// callback's timing, and the modal layer.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/actions/Actions.h"
#include "ui/MaskDisplay.h"
#include "ui/TapSprite.h"

using eng::TouchPhase;

namespace {
constexpr eng::Vec2 kTarget{200, 300};
// Lies far outside the holes around kTarget, so a touch here tests what a mask does with a miss.
// The button placed here shows whether such a touch got through.
constexpr eng::Vec2 kElsewhere{500, 900};

// Puts two tap-counting buttons on the root layer and a mask above them. The button counters tell
// whether a touch was let through or swallowed, while endings and endedWith record the mask's
// callback. Tests that put up several masks have to allow for counters that keep adding up.
class MaskTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        frame("test_target.png", 100, 100);
        target = addButton(kTarget, targetTaps);
        other = addButton(kElsewhere, otherTaps);
    }
    // The counter is captured by reference, so it has to outlive the button; the fixture's own
    // members do. The returned reference also keeps the button alive while a sprite mask moves it
    // from one parent to another.
    eng::Ptr<TapSprite> addButton(eng::Vec2 at, int& taps) {
        auto button = TapSprite::createWithSpriteFrameName("test_target.png");
        button->setPosition(at);
        button->setEndedCallback([&taps](eng::Node*) { ++taps; });
        root->addChild(button, 3);
        return button;
    }
    // Adds the mask to the root layer as the scenes do, counting its endings.
    template <class Mask>
    Mask* put(eng::Ptr<Mask> mask) {
        // The callback is handed the parent and not the mask, since the mask has already left the
        // tree when it runs.
        mask->setEndedCallback([this](eng::Node* parent) {
            ++endings;
            endedWith = parent;
        });
        root->addChild(mask, 11);
        held.push_back(mask);
        frames(1);
        return mask.get();
    }
    // Ending a mask takes it off root, so its parent tells whether it is still up.
    bool up(eng::Node* mask) const { return mask->getParent() == root.get(); }

    std::vector<eng::Ptr<eng::Node>> held;  // so that an ended mask can still be asked
    eng::Ptr<TapSprite> target, other;
    int targetTaps = 0, otherTaps = 0, endings = 0;
    eng::Node* endedWith = nullptr;
};
}  // namespace

TEST_F(MaskTest, AHoleTouchEndsTheMaskAtOnceAndGoesThroughToTheTarget) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "circle" : "rect");
        // The two branches have different pointer types, and casting one to Node lets the other
        // convert to match.
        eng::Node* mask =
            kind == 0 ? static_cast<eng::Node*>(put(MaskDisplayByCircle::create({{60, kTarget}}, RESPONS_TARGET)))
                      : put(MaskDisplayByRect::create({{{120, 120}, kTarget}}, RESPONS_TARGET));
        // Taps and endings carry over from the circle round to the rect round, hence the
        // comparison with a starting count here and with kind + 1 below.
        const int before = targetTaps;
        tap(kElsewhere);
        EXPECT_TRUE(up(mask)) << "a touch outside every hole ends nothing";
        EXPECT_EQ(otherTaps, 0) << "and is swallowed";

        // The mask goes away on the press, and that same press still reaches the button. Without
        // it the button would see a release with no beginning and would not count a tap.
        touch(TouchPhase::began, kTarget);
        EXPECT_FALSE(up(mask)) << "ended when the touch went down";
        touch(TouchPhase::ended, kTarget);
        EXPECT_EQ(targetTaps, before + 1);
        EXPECT_EQ(endings, kind + 1);
        EXPECT_EQ(endedWith, root.get());
    }
}

TEST_F(MaskTest, HoleEdgesCountAsHitsAndOnlyTheFirstHitHoleEnds) {
    struct Case {
        const char* name;
        // A factory and not a finished mask, so that each mask is created in its own round of the
        // loop.
        std::function<eng::Ptr<MaskDisplay>()> make;
        eng::Vec2 at;
        bool ends;
    };
    const Case cases[] = {
        {"circle rim",
         [] {
             // The touch is 350 - 300 = 50 from the centre, exactly the radius, and counts as
             // inside.
             return MaskDisplayByCircle::create({{50, {300, 600}}}, RESPONS_TARGET);
         },
         {350, 600},
         true},
        {"beyond the rim",
         [] {
             return MaskDisplayByCircle::create({{50, {300, 600}}}, RESPONS_TARGET);
         },
         {350.5f, 600},
         false},
        {"rect edge",
         [] {
             // A hole of 100 by 40 around (300, 600) reaches from 250 to 350 across and from 580
             // to 620 up, so the touch is on its corner.
             return MaskDisplayByRect::create({{{100, 40}, {300, 600}}}, RESPONS_TARGET);
         },
         {350, 620},
         true},
        {"beyond the edge",
         [] {
             return MaskDisplayByRect::create({{{100, 40}, {300, 600}}}, RESPONS_TARGET);
         },
         {350, 620.5f},
         false},
        {"two holes",
         [] {
             // The touch at x 310 is 10 away from both centres and so inside both circles; one
             // ending is expected, not two.
             return MaskDisplayByCircle::create({{50, {300, 600}}, {50, {320, 600}}}, RESPONS_TARGET);
         },
         {310, 600},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endings = 0;
        MaskDisplay* mask = put(c.make());
        touch(TouchPhase::began, c.at);
        touch(TouchPhase::ended, c.at);
        frames(1);
        EXPECT_EQ(up(mask), !c.ends);
        EXPECT_EQ(endings, c.ends ? 1 : 0);
        // A mask left up would swallow the touches of the next case.
        if (up(mask)) mask->removeFromParent();
    }
}

TEST_F(MaskTest, AnAnywhereMaskEndsAtTheReleaseAndSwallowsTheTouch) {
    MaskDisplay* mask = put(MaskDisplayByCircle::create({{60, kTarget}}, RESPONS_ANYWHERE));
    // Unlike a target mask, this one holds on to the touch until the release. The button below
    // therefore gets no press, even though the touch is inside a hole.
    touch(TouchPhase::began, kTarget);
    touch(TouchPhase::cancelled, kTarget);
    EXPECT_TRUE(up(mask)) << "a cancelled touch ends nothing";
    touch(TouchPhase::began, kTarget);
    EXPECT_TRUE(up(mask));
    touch(TouchPhase::ended, kTarget);
    EXPECT_FALSE(up(mask));
    EXPECT_EQ(targetTaps, 0) << "not even under a hole does the touch get through";
    EXPECT_EQ(endings, 1);
}

TEST_F(MaskTest, ASpriteMaskLiftsItsTargetAndPutsItBackAfterATapOnIt) {
    target->setLocalZOrder(3);
    // An endless action, so the count of 0 after lifting can't come from an action that simply
    // finished.
    target->runAction(eng::repeatForever(eng::rotateBy(1, 90)));
    auto* mask = put(MaskDisplayBySprite::create({target.get()}, RESPONS_TARGET));
    EXPECT_EQ(target->getParent(), mask);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0) << "lifting stops the target's actions";
    EXPECT_EQ(target->getPosition(), kTarget);

    tap(kElsewhere);
    frames(1);
    EXPECT_TRUE(up(mask));
    EXPECT_EQ(otherTaps, 0);

    // Both events go straight to the dispatcher and no frame is stepped before the next checks,
    // which therefore see what the touch handling alone has done. The first frame afterwards takes
    // the mask down and returns the target to its old parent, order and position; the second runs
    // the ended callback.
    director->getEventDispatcher().dispatch(scene.get(), TouchPhase::began, 1, kTarget);
    director->getEventDispatcher().dispatch(scene.get(), TouchPhase::ended, 1, kTarget);
    EXPECT_TRUE(up(mask)) << "not ended inside the touch handling";
    EXPECT_EQ(target->getParent(), mask);
    frames(1);
    EXPECT_EQ(targetTaps, 1) << "the tap works on the lifted target";
    EXPECT_FALSE(up(mask));
    EXPECT_EQ(target->getParent(), root.get());
    EXPECT_EQ(target->getLocalZOrder(), 3);
    EXPECT_EQ(target->getPosition(), kTarget);
    EXPECT_EQ(endings, 0) << "the callback waits for the parent's next action step";
    frames(1);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(endedWith, root.get());
}

TEST_F(MaskTest, AReleaseInsideTwoTargetsEndsASpriteMaskOnce) {
    // The buttons are 100 wide with centres at x 200 and 230, so they overlap from 180 to 250, and
    // the tap at 215 is inside both.
    other->setPosition(kTarget + eng::Vec2(30, 0));
    auto* mask = put(MaskDisplayBySprite::create({target.get(), other.get()}, RESPONS_TARGET));
    tap(kTarget + eng::Vec2(15, 0));
    // Two frames are enough for the removal and the callback; the third would reveal a second
    // callback.
    frames(3);
    EXPECT_FALSE(up(mask));
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(target->getParent(), root.get());
    EXPECT_EQ(other->getParent(), root.get());
}

TEST_F(MaskTest, ASpriteMaskWithoutTargetsNeverEndsOnTarget) {
    // With no target to release on, nothing can end this mask, yet it goes on swallowing touches.
    auto* mask = put(MaskDisplayBySprite::create({}, RESPONS_TARGET));
    tap(kTarget);
    tap(kElsewhere);
    frames(3);
    EXPECT_TRUE(up(mask));
    EXPECT_EQ(targetTaps + otherTaps, 0);
}

TEST_F(MaskTest, EndingAMaskResumesAPausedLoop) {
    auto* mask = put(MaskDisplayByRect::create({}, RESPONS_ANYWHERE));
    // No frames are stepped after the tap, so both the resume and the removal have to come from
    // the touch itself.
    director->pause();
    tap(kElsewhere);
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(up(mask));
}

TEST_F(MaskTest, TheModalLayerDimsAndSwallowsEverythingUntilRemoved) {
    auto modal = ModalLayerColor::create({0, 0, 0, 0});
    root->addChild(modal, 12);
    // The blind layer is black at opacity 128 although the colour passed in has an alpha of 0.
    EXPECT_EQ(modal->getBlindLayer()->getColor(), eng::colors::black);
    EXPECT_EQ(modal->getBlindLayer()->getOpacity(), 128);
    for (int i = 0; i < 3; ++i) tap(kTarget);
    frames(1);
    EXPECT_EQ(targetTaps, 0);
    EXPECT_EQ(modal->getParent(), root.get());
    modal->removeFromParent();
    tap(kTarget);
    // Exactly one tap: the three swallowed earlier are not delivered late.
    EXPECT_EQ(targetTaps, 1);
}
