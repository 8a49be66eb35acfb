// Wool flakes: a tuft's parabola and a burst's four throws and its removal.
#include <gtest/gtest.h>

#include "FieldTest.h"
#include "challenge/field/ChallengeWool.h"

namespace {

// Checks wool motion by stepping exact frame counts and comparing positions, child counts and
// parentage, first for a lone tuft and then for a whole burst.
class WoolTest : public FieldTest {};

std::vector<ChallengeWool*> tuftsOf(eng::Node* burst) {
    std::vector<ChallengeWool*> tufts;
    for (const auto& child : burst->getChildren())
        if (auto* tuft = dynamic_cast<ChallengeWool*>(child.get())) tufts.push_back(tuft);
    return tufts;
}

TEST_F(WoolTest, ATuftFliesOnAParabolaOfItsFrameTimes) {
    auto tuft = ChallengeWool::create(1, {255, 200, 200}, {100, 550});
    root->addChild(tuft);
    frames(30);
    EXPECT_NEAR(tuft->getPositionX(), 50, 0.01f);
    // These figures fit y = 550t - 700t², which gives 275 - 175 = 100 at 0.5 s and 550 - 700 =
    // -150 at 1 s.
    EXPECT_NEAR(tuft->getPositionY(), 100, 0.01f);
    frames(30);
    EXPECT_NEAR(tuft->getPositionY(), -150, 0.05f) << "a second after launch, 150 points below";
    EXPECT_EQ(tuft->getChildren().front()->getColor(), (eng::Color3B{255, 200, 200}));
}

TEST_F(WoolTest, ABurstThrowsFourTuftsAndGoesAfterFiveSeconds) {
    for (float scale : {1.5f, 0.8f}) {
        // The 1.5 pass leaves the scale out, which also checks that it is the default.
        auto burst =
            scale == 1.5f ? ChallengeWoolAnime::create({10, 20, 30}) : ChallengeWoolAnime::create({10, 20, 30}, scale);
        root->addChild(burst);
        frames(1);
        ASSERT_EQ(tuftsOf(burst.get()).size(), 1u);
        seconds(0.6f);
        const auto tufts = tuftsOf(burst.get());
        ASSERT_EQ(tufts.size(), 4u);
        for (auto* tuft : tufts) EXPECT_FLOAT_EQ(tuft->getScale(), scale);
        // The first tuft was thrown right, the second left; the scale does not change the path.
        EXPECT_GT(tufts[0]->getPositionX(), 0);
        EXPECT_LT(tufts[1]->getPositionX(), 0);
        // The tolerance of 2 covers the extra first frame: 37 frames at 100 points a second come
        // to about 61.7.
        EXPECT_NEAR(tufts[0]->getPositionX(), 100 * 0.6f, 2);
        seconds(4.95f);
        EXPECT_EQ(burst->getParent(), root.get());
        // The burst is still attached after 334 frames and must be gone by 340; the local pointer
        // keeps it alive for the parent check.
        seconds(0.1f);
        EXPECT_EQ(burst->getParent(), nullptr);
    }
}

}  // namespace
