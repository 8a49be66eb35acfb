// The tutorial picture and the pointing finger: the step's picture and
// anchor, the recording of the step, and the finger's motions.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "data/GameData.h"
#include "engine/render/Sprite.h"
#include "ui/IndexFinger.h"
#include "ui/TutorialMessage.h"

// The step has no picture of its own, so the message gets the 1x1 placeholder; what counts here is
// that create() alone records the progress.
TEST_F(UiTest, CreatingATutorialPictureRecordsItsStep) {
    // Guards the test: with the step already recorded, the checks below would pass even if
    // create() did nothing.
    ASSERT_FALSE(GameData::getInstance()->getProgress(PROGRESS_CUT_IN_DROP));
    auto message = TutorialMessage::create(PROGRESS_CUT_IN_DROP, {320, 568});
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_CUT_IN_DROP));
    // Reads the store directly, so a flag set only in GameData's memory would fail here.
    EXPECT_TRUE(store.getBool(GameData::progressKey(PROGRESS_CUT_IN_DROP), false)) << "saved at once";
    EXPECT_EQ(TutorialMessage::getFileName(PROGRESS_CUT_IN_DROP), "invisible_1x1.png");
    ASSERT_EQ(message->getChildren().size(), 1u);
    EXPECT_EQ(message->getChildren()[0]->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(message->getContentSize(), director->getVisibleSize());
}

TEST(TutorialPages, PictureAndAnchorFollowTheStep) {
    struct Case {
        PROGRESS_ENUM step;
        const char* picture;
        eng::Vec2 anchor;
    };
    const Case cases[] = {
        {PROGRESS_FIRST_HOME, "tutorial_1_home.png", {0.5f, 0.4f}},
        {PROGRESS_CHALLENGE_3, "tutorial_4_challenge_3.png", {0.8f, 0.4f}},
        {PROGRESS_FAIRAM, "tutorial_7_fairam.png", {0.5f, 0.7f}},
        {PROGRESS_RESULT, "tutorial_8_result.png", {0.5f, 0.3f}},
        {PROGRESS_SECOND_HOME_3, "tutorial_9_home_3.png", {0.3f, 0.5f}},
        {PROGRESS_SECOND_HOME_5, "tutorial_9_home_5.png", {0.7f, 0.5f}},
        {PROGRESS_RETRY, "tutorial_10_retry.png", {0.5f, 0.4f}},
        {PROGRESS_OPENING, "invisible_1x1.png", {0.5f, 0.5f}},
        {PROGRESS_COLLECTION, "invisible_1x1.png", {0.5f, 0.5f}},
    };
    // Each failure prints the step's number, which tells the rows of the table apart.
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialMessage::getFileName(c.step), c.picture) << c.step;
        EXPECT_EQ(TutorialMessage::getLocalPos(c.step), c.anchor) << c.step;
    }
}

TEST_F(UiTest, ATutorialPictureBobsTenPointsAboutItsPosition) {
    picture("tutorial_9_home_3.png", 200, 100);
    auto message = TutorialMessage::create(PROGRESS_SECOND_HOME_3, {300, 500});
    root->addChild(message);
    eng::Node* page = message->getChildren()[0].get();
    EXPECT_EQ(page->getAnchorPoint(), eng::Vec2(0.3f, 0.5f));
    // An anchor of 0.3 on a picture 200 wide leaves 0.3 * 200 = 60 points left of x = 300, so the
    // left edge is at 240.
    EXPECT_EQ(page->getBoundingBox().minX(), 300 - 60) << "mostly to the right of the position";
    // Half a bob takes 60 frames: up to 510, then back to 500 after 60 more.
    frames(60);
    EXPECT_NEAR(page->getPositionY(), 510, 0.01);
    frames(60);
    EXPECT_NEAR(page->getPositionY(), 500, 0.01);
}

namespace {
// Puts an idle finger at (200, 300) under the root; each test starts the motion it wants.
class FingerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pictureIfMissing(IndexFinger::kPicture, 90, 110);
        finger = IndexFinger::create();
        finger->setPosition(200, 300);
        root->addChild(finger);
        sprite = finger->getIndexFinger();
    }
    eng::Ptr<IndexFinger> finger;
    // Borrowed from the finger, so it is valid only while the finger keeps that sprite.
    eng::Sprite* sprite = nullptr;
};
}  // namespace

TEST_F(FingerTest, TheFingerIsCentredOnItsNodeAndShownWithoutMotion) {
    EXPECT_EQ(finger->getContentSize(), sprite->getContentSize());
    EXPECT_EQ(finger->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(sprite->getOpacity(), 255);
    frames(30);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(FingerTest, TheSlideLoopsEvery2Point1Seconds) {
    finger->setHorizontalSlide();
    frames(18 + 60);  // fade in, slide
    EXPECT_NEAR(sprite->getPositionX(), 400, 0.01);
    frames(30);  // fade out
    EXPECT_EQ(sprite->getOpacity(), 0);
    // The jump back to the start comes one frame after the fade out, when the finger can no longer
    // be seen moving.
    frames(1);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0);
    frames(17 + 18 + 30);  // the rest, the next fade in, half the next slide
    EXPECT_NEAR(sprite->getPositionX(), 200, 0.01);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(FingerTest, TheSingleSlideEndsInvisibleAtItsStart) {
    // Starting from 100 tells a fade from the current opacity apart from one that first resets it
    // to 0.
    sprite->setOpacity(100);
    finger->setHorizontalSlideOnes();
    frames(9);
    EXPECT_GT(sprite->getOpacity(), 100) << "fades in from the current opacity";
    frames(9 + 60 + 30 + 1);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    // A motion that looped would be caught here: 109 + 120 = 229 frames is frame 103 of a second
    // pass, with the finger at 400 and partly visible.
    frames(120);
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(sprite->getOpacity(), 0);
}

TEST_F(FingerTest, TheTapMotionRestartsFromInvisibleAndReplacesTheSlide) {
    finger->setHorizontalSlide();
    // Stops 32 frames into the slide, so the new motion takes over from a visible finger away from
    // its start.
    frames(50);
    finger->setFadeAndSlide();
    EXPECT_EQ(sprite->getOpacity(), 0);
    // A count of 2 would mean that the slide still runs and moves the same sprite.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    frames(18);
    EXPECT_EQ(sprite->getOpacity(), 255);
    // The tap is measured from wherever the motion has placed the finger, so the checks hold for
    // any starting point.
    const eng::Vec2 start = sprite->getPosition();
    frames(18);
    EXPECT_NEAR(sprite->getPositionX(), start.x + 15, 0.01);
    EXPECT_NEAR(sprite->getPositionY(), start.y - 5, 0.01);
    frames(18);
    EXPECT_NEAR(sprite->getPositionX(), start.x, 0.01) << "tapped and back";
    // With the 54 frames above this makes 180, so the 18 frames that follow are the fade in of the
    // second pass.
    frames(36 + 30 + 60);  // the second tap, fade out, rest: one pass is 3 s
    EXPECT_EQ(sprite->getOpacity(), 0);
    frames(18);
    EXPECT_EQ(sprite->getOpacity(), 255);
}
