// The cut-ins and the hold-on prompt: what they are built of, how their
// motions run in time, and that they stand still while the game loop is paused.
#include <algorithm>
#include <string>
#include <vector>

#include "HudTest.h"
#include "challenge/scene/CutIn.h"
#include "challenge/scene/HoldOnPrompt.h"
#include "engine/render/Sprite.h"

namespace {

// Builds each cut-in or prompt under the fixture's root, steps time by hand with seconds() and
// frames(), and compares positions, scales and opacities with the values due at that moment. The
// steps add up within a test, so changing one shifts the moment that later checks look at. A local
// pointer holds each cut-in, which keeps it readable after it has left its parent.
class CutinTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The pictures are registered by name before a test builds anything. One size does for all
        // of them, because the checks read names, positions, scales and opacities.
        for (const char* name :
             {"cutin_normal_back.png", "cutin_normal_tepo.png", "cutin_normal_word.png", "cutin_normal_line.png",
              "cutin_final_line.png", "cutin_final_back.png", "cutin_final_tepo.png", "cutin_final_effect.png",
              "cutin_final_word.png", "holdon_word.png", "holdon_tap.png"})
            namedFrame(name, 40, 20);
    }
    void TearDown() override {
        // One test pauses the director, so it is resumed before the base fixture takes things
        // down, whatever state the test ended in.
        director->resume();
        HudTest::TearDown();
    }

    // Names the children in their stored order, so a comparison also pins which picture lies
    // behind which. The cast is unchecked: the container may hold nothing but sprites.
    static std::vector<std::string> pictures(const eng::Node* container) {
        std::vector<std::string> names;
        for (const auto& child : container->getChildren())
            names.push_back(static_cast<const eng::Sprite*>(child.get())->getPictureName());
        return names;
    }
    static const eng::Node* child(const eng::Node* container, size_t i) { return container->getChildren()[i].get(); }
};

TEST_F(CutinTest, TheNormalCutInOpensHoldsBurstsAndRemovesItself) {
    auto cutin = CutinNormal::create();
    root->addChild(cutin);
    const eng::Node* band = cutin->getContainer();
    EXPECT_EQ(pictures(band), (std::vector<std::string>{"cutin_normal_back.png", "cutin_normal_tepo.png",
                                                        "cutin_normal_word.png", "cutin_normal_line.png"}));
    EXPECT_TRUE(band->isCascadeOpacityEnabled());
    EXPECT_EQ(band->getOpacity(), 0);
    EXPECT_FLOAT_EQ(band->getScaleY(), 0);
    EXPECT_EQ(child(band, 1)->getPosition(), eng::Vec2(-200, -10));
    EXPECT_FLOAT_EQ(child(band, 2)->getScale(), 0.3f);

    seconds(0.2f);
    EXPECT_EQ(band->getOpacity(), 255);
    EXPECT_FLOAT_EQ(band->getScaleY(), 1);
    EXPECT_NEAR(child(band, 2)->getScale(), 0.8f, 0.01f) << "the word strikes in";
    EXPECT_NEAR(child(band, 1)->getPositionX(), -30, 0.5f) << "the portrait strikes in";

    seconds(1.1f);  // 1.3 s: bursting
    EXPECT_GT(band->getScale(), 1.05f);
    EXPECT_LT(band->getOpacity(), 128);
    // The slow growth from 0.8 to 1 starts at 0.2 s and is reckoned over 1.2 s. At 1.3 s it has
    // run for 1.1 s, which gives 0.8 + 0.2 * 0.917 = 0.983.
    EXPECT_NEAR(child(band, 2)->getScale(), 0.8f + 0.2f * (1.1f / 1.2f), 0.01f);
    EXPECT_EQ(cutin->getParent(), root.get());

    seconds(0.12f);
    EXPECT_EQ(cutin->getParent(), nullptr) << "the cut-in itself goes, not only its band";
}

TEST_F(CutinTest, APausedGameLoopFreezesACutInUntilItResumes) {
    director->pause();
    auto cutin = CutinNormal::create();
    root->addChild(cutin);
    // Two seconds outlast the whole cut-in, which is gone by 1.42 s in a running loop, so the
    // untouched opacity and parent show that no time passed for it.
    seconds(2);
    EXPECT_EQ(cutin->getContainer()->getOpacity(), 0);
    EXPECT_EQ(cutin->getParent(), root.get());

    CutinNormal::resumeGameLoop();
    EXPECT_FALSE(director->isPaused());
    // The paused time is not caught up: half a second after resuming the band is fully open, and
    // it takes until 1.5 s of running time to be sure of its removal.
    seconds(0.5f);
    EXPECT_EQ(cutin->getContainer()->getOpacity(), 255);
    seconds(1);
    EXPECT_EQ(cutin->getParent(), nullptr);
}

TEST_F(CutinTest, TheFinalCutInWaitsHiddenThenPlaysOnceWithAFlickerToTheEnd) {
    auto cutin = CutinFinal::create();
    root->addChild(cutin);
    EXPECT_FALSE(cutin->isVisible());
    EXPECT_TRUE(cutin->getChildren().empty());
    seconds(3);
    EXPECT_EQ(cutin->getParent(), root.get()) << "it waits for the final attack";

    cutin->runAnimation();
    EXPECT_TRUE(cutin->isVisible());
    const eng::Node* band = cutin->getContainer();
    EXPECT_EQ(pictures(band),
              (std::vector<std::string>{"cutin_final_line.png", "cutin_final_back.png", "cutin_final_tepo.png",
                                        "cutin_final_effect.png", "cutin_final_line.png", "cutin_final_word.png"}));
    EXPECT_EQ(child(band, 2)->getPosition(), eng::Vec2(-100, -10));

    seconds(0.3f);
    EXPECT_LE(child(band, 0)->getOpacity(), 5) << "the first line bursts away behind the band";
    // Settling starts at 0.2 s, so this is 0.1 s into a motion of 1.2 s: the word stands at 0.7 +
    // 0.025 = 0.725 and the portrait, drifting from -15 to 0, at -13.75.
    EXPECT_NEAR(child(band, 5)->getScale(), 0.7f + 0.3f * (0.1f / 1.2f), 0.01f) << "the word settles";
    EXPECT_NEAR(child(band, 2)->getPositionX(), -15 * (1 - 0.1f / 1.2f), 0.5f);

    // The effect keeps flickering between half and full opacity until the end.
    std::vector<int> opacities;
    // Sampling each frame avoids depending on the flicker's phase. A frame may miss the exact
    // extremes, hence the slack around 127.5 and 255.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        opacities.push_back(cutin->getEffect()->getOpacity());
    }
    EXPECT_LE(*std::min_element(opacities.begin(), opacities.end()), 135);
    EXPECT_GE(*std::max_element(opacities.begin(), opacities.end()), 245);

    seconds(0.15f);
    EXPECT_EQ(cutin->getParent(), nullptr);
    cutin->runAnimation();
    EXPECT_EQ(cutin->getContainer(), band) << "it is never built or shown a second time";
}

TEST_F(CutinTest, TheHoldOnPromptPulsesAndBlinksEvenWhileHidden) {
    auto prompt = HoldonMessage::create();
    prompt->setVisible(false);
    root->addChild(prompt);
    EXPECT_TRUE(prompt->isCascadeOpacityEnabled());
    ASSERT_EQ(prompt->getChildren().size(), 1u) << "one holder";
    const eng::Node* holder = prompt->getChildren()[0].get();
    ASSERT_EQ(holder->getChildren().size(), 2u);
    EXPECT_EQ(holder->getChildren()[0].get(), prompt->getWord());
    EXPECT_EQ(holder->getChildren()[1].get(), prompt->getHand()) << "the hand is drawn over the word";

    frames(1);
    EXPECT_EQ(prompt->getHand()->getPosition(), eng::Vec2(0, 100));
    seconds(0.4f);
    EXPECT_NEAR(prompt->getWord()->getScale(), 1.2f, 0.01f);
    EXPECT_EQ(prompt->getHand()->getPosition(), eng::Vec2(0, 100)) << "it jumps, it does not slide";
    seconds(0.25f);
    EXPECT_EQ(prompt->getHand()->getPosition(), eng::Vec2(0, -100));
    seconds(0.15f);  // 0.8 s
    EXPECT_NEAR(prompt->getWord()->getScale(), 1.0f, 0.01f);
    seconds(0.45f);  // 1.25 s
    EXPECT_EQ(prompt->getHand()->getPosition(), eng::Vec2(0, 100));

    prompt->setOpacity(100);
    // The word hangs on the holder, not on the prompt itself, so 100 arrives here only if the
    // holder passes opacity on as well.
    EXPECT_EQ(prompt->getWord()->getDisplayedOpacity(), 100) << "the prompt passes its opacity on";
}

}  // namespace
