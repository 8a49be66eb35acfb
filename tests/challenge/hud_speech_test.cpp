// The tree's speech bubbles: which pictures an occasion shows, how a tap puts
// one bubble away and brings up the next, and how the message ends.
#include <string>
#include <vector>

#include "HudTest.h"
#include "challenge/scene/TreeSpeech.h"
#include "data/StageData.h"
#include "engine/platform/FileUtils.h"

namespace {

// Each test makes a message with say(), moves time and taps by hand, and reads the outcome from
// the callback's record in the fields below.
class SpeechTest : public HudTest {
protected:
    // Gives stage 1's greeting `count` bubbles of known pictures.
    static void greeting(int count) {
        // Stage numbers start at 1 but StageData is indexed from 0, so stage 1 is get(0). The
        // count and the pictures are set together because a bubble without its picture is left out
        // of the message.
        StageData::get(0)->readyMessageCount = count;
        for (int i = 0; i < count; ++i) picture(TreeMessage::getFileName(1, DISP_AISATSU, i), 300, 120);
    }

    TreeMessage* say(int stageNumber, DispCase occasion) {
        // The callback reads the message field, which is set only after create returns. This works
        // because a message, even an empty one, does not end during create.
        auto made = TreeMessage::create(stageNumber, occasion, [this] {
            ++ended;
            // Notes whether the message still had a parent when the callback ran, which shows that
            // it removes itself afterwards and not before.
            endedInScene = message->getParent() != nullptr;
        });
        message = made.get();
        // The local reference ends with this method, so the returned raw pointer relies on the
        // scene holding the message. Once the message has removed itself, tests should read only
        // ended and endedInScene.
        root->addChild(made);
        return message;
    }

    TreeMessage* message = nullptr;
    int ended = 0;
    bool endedInScene = false;
};

TEST_F(SpeechTest, EachOccasionNamesItsPicturesAndCountsThemFromTheStage) {
    // Index 3 is stage 4, which is why the calls below pass 4. The three counts differ, so a
    // mix-up between occasions would show.
    StageState* stage = StageData::get(3);
    stage->readyMessageCount = 3;
    stage->clearMessageCount = 2;
    stage->clearFailMessageCount = 4;
    const struct {
        // The two zannen occasions share one count, 4, but have different file names: one more
        // underscore before the number. The value 7 matches no occasion and gives a count of 0 and
        // a name without an occasion word.
        DispCase occasion;
        int count;
        const char* second;
    } cases[] = {
        {DISP_AISATSU, 3, "tree4_serif_aisatsu1.png"},      {DISP_CLEAR, 2, "tree4_serif_clear1.png"},
        {DISP_ZANNEN, 4, "tree4_serif_zannen1.png"},        {DISP_ZANNEN_FALLS, 4, "tree4_serif_zannen_1.png"},
        {static_cast<DispCase>(7), 0, "tree4_serif_1.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TreeMessage::getMessageCount(4, c.occasion), c.count) << c.second;
        EXPECT_EQ(TreeMessage::getFileName(4, c.occasion, 1), c.second);
    }
    // Stage 10 is moved down by 120 and stage 9 not at all.
    EXPECT_EQ(TreeMessage::getInitPos(10), eng::Vec2(0, -120));
    EXPECT_EQ(TreeMessage::getInitPos(9), eng::Vec2(0, 0));
}

TEST_F(SpeechTest, BubblesComeUpOneATapAndTheLastTapEndsTheMessageOnce) {
    greeting(3);
    say(1, DISP_AISATSU);
    const eng::Size window = director->getWinSize();
    ASSERT_EQ(message->getBubbles().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const eng::Sprite* bubble = message->getBubbles()[i];
        EXPECT_EQ(bubble->getAnchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_EQ(bubble->getPosition(), eng::Vec2(window.width * 0.5f, window.height * 0.55f));
        // Every bubble starts at scale 0, and only the first is visible, so the later ones cannot
        // show before their turn.
        EXPECT_FLOAT_EQ(bubble->getScale(), 0);
        EXPECT_EQ(bubble->isVisible(), i == 0) << i;
    }

    // The first bubble passes through a flattened shape on its way up: its height is still below
    // 0.3 at 1.05 s, and it is at full scale by 1.45 s. Only then does the message stop being busy
    // and accept a tap that moves it on.
    seconds(1.05f);
    EXPECT_LT(message->getBubbles()[0]->getScaleY(), 0.3f) << "first flattened";
    seconds(0.4f);
    EXPECT_FLOAT_EQ(message->getBubbles()[0]->getScale(), 1);
    EXPECT_FALSE(message->isBusy());

    tap({100, 100});
    EXPECT_TRUE(message->isBusy());
    // The checks at 0.45 s and 0.55 s after the tap sit on both sides of the 0.5 s wait.
    seconds(0.45f);
    EXPECT_EQ(message->getCurrent(), 0);
    seconds(0.1f);
    EXPECT_EQ(message->getCurrent(), 1) << "the next bubble begins 0.5 s after the tap";
    EXPECT_FALSE(message->getBubbles()[0]->isVisible());
    tap({100, 100});
    EXPECT_EQ(message->getCurrent(), 1) << "a tap while it grows is ignored";
    seconds(0.4f);
    EXPECT_FALSE(message->isBusy());
    EXPECT_FLOAT_EQ(message->getBubbles()[1]->getScale(), 1);

    tap({100, 100});
    // The wait of 0.5 s plus the growth fit into 0.95 s, as for the second bubble, so the third is
    // ready for the tap that follows.
    seconds(0.95f);
    EXPECT_EQ(message->getCurrent(), 2);
    tap({100, 100});  // the last bubble
    // 0.75 s and then 0.85 s after the last tap enclose the 0.8 s ending.
    seconds(0.75f);
    EXPECT_EQ(ended, 0);
    seconds(0.1f);
    EXPECT_EQ(ended, 1) << "0.8 s after the last tap";
    EXPECT_TRUE(endedInScene);
    EXPECT_TRUE(root->getChildren().empty()) << "it removes itself after the callback";
    EXPECT_EQ(touchesBehind, 0) << "every tap was its own";
}

TEST_F(SpeechTest, TheTenthStagesBubblesStandLower) {
    // Index 9 is stage 10, the one with the lower start position. One bubble with a picture is
    // enough to read its height.
    StageData::get(9)->clearMessageCount = 1;
    picture(TreeMessage::getFileName(10, DISP_CLEAR, 0), 300, 120);
    say(10, DISP_CLEAR);
    EXPECT_FLOAT_EQ(message->getBubbles()[0]->getPositionY(), director->getWinSize().height * 0.55f - 120);
}

TEST_F(SpeechTest, ATapBeforeTheFirstBubbleIsUpPutsItAwayForGood) {
    greeting(2);
    say(1, DISP_AISATSU);
    // The tap comes while the first bubble has not yet appeared. At 1.3 s in all the second
    // bubble, begun at 1.0 s, is only 0.3 s into its growth, so the next tap is ignored.
    seconds(0.5f);
    tap({100, 100});
    seconds(0.8f);  // past the first bubble's own appearance time
    EXPECT_EQ(message->getCurrent(), 1);
    EXPECT_FALSE(message->getBubbles()[0]->isVisible());
    EXPECT_FLOAT_EQ(message->getBubbles()[0]->getScale(), 0) << "it does not grow back";
    EXPECT_TRUE(message->isBusy()) << "the second bubble is still growing";
    tap({100, 100});
    EXPECT_EQ(message->getCurrent(), 1);

    seconds(0.4f);
    EXPECT_FALSE(message->isBusy());
    tap({100, 100});
    // 0.6 s is longer than the 0.5 s after which a following bubble would begin, so staying at 1
    // shows there is none; 0.3 s more passes the 0.8 s ending.
    seconds(0.6f);
    EXPECT_EQ(message->getCurrent(), 1) << "never past the last bubble";
    seconds(0.3f);
    EXPECT_EQ(ended, 1);
}

TEST_F(SpeechTest, WithOneBubbleTheFirstTapEndsTheMessage) {
    greeting(1);
    say(1, DISP_AISATSU);
    seconds(1.5f);
    tap({100, 100});
    seconds(0.75f);
    EXPECT_EQ(ended, 0);
    seconds(0.1f);
    EXPECT_EQ(ended, 1);
    // The message has already ended and left the scene, so a further tap must not run the callback
    // again.
    tap({100, 100});
    frames(60);
    EXPECT_EQ(ended, 1);
}

TEST_F(SpeechTest, AMessageWithNothingToShowEndsAtOnce) {
    // No bubble for the occasion, and bubbles whose pictures are missing.
    eng::FileUtils::instance().setSearchPaths({"tex", "fonts"});
    // The first occasion has no bubbles at all. The second asks for two, but with the search paths
    // above their pictures are not found, so both cases give an empty message.
    StageData::get(0)->clearMessageCount = 0;
    StageData::get(0)->clearFailMessageCount = 2;
    for (DispCase occasion : {DISP_CLEAR, DISP_ZANNEN_FALLS}) {
        // Both occasions use the same fixture, so the count has to start from 0 again before each
        // message.
        ended = 0;
        say(1, occasion);
        EXPECT_TRUE(message->getBubbles().empty());
        EXPECT_EQ(ended, 0) << "not before the caller has added it";
        frames(1);
        EXPECT_EQ(ended, 1) << occasion;
        EXPECT_TRUE(endedInScene);
        EXPECT_TRUE(root->getChildren().empty());
    }
}

// The callback belongs to a message that ends by itself; removing it from outside runs nothing.
TEST_F(SpeechTest, AMessageRemovedEarlyNeverEnds) {
    greeting(2);
    say(1, DISP_AISATSU);
    seconds(1.5f);
    tap({100, 100});
    message->removeFromParent();
    seconds(3);
    EXPECT_EQ(ended, 0);
}

}  // namespace
