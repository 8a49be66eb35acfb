// The show of a shearing: the tufts' flight, their turning into coins, the
// coins' way to the counter and the header's count-up that they step.
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeActorTest.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "home/HomeSheep.h"
#include "home/HomeWool.h"

namespace {

// Checks the show that follows a shearing, from the tufts through the coins to the count in the
// header. A HomeWoolAnime gives birth to four HomeWool tufts one after another, replaces each with
// a TepoCoin and sends that to the counter; each arrival takes one of the steps anmCut added to
// PlayData and moves the shown coins toward the true ones. The tests follow this by counting the
// burst's children at chosen times, so the times sit between events and not on them.
class HomeWoolTest : public HomeActorTest {
protected:
    // Looks at direct children alone and keeps their order, so index 0 is the oldest tuft or coin.
    // The pointers own nothing and last only as long as the nodes stay in the tree.
    template <class T>
    static std::vector<T*> childrenOf(const eng::Node* node) {
        std::vector<T*> found;
        for (const auto& child : node->getChildren())
            if (auto* c = dynamic_cast<T*>(child.get())) found.push_back(c);
        return found;
    }
};

struct Flight {
    eng::Vec2 velocity;
    eng::Vec2 at07;  // where the tuft is when it turns into a coin
};

// The expected points fit a pull of 1400: after 0.7 s an upward speed of 450 gives 315 - 343 =
// -28. Reaching them in two steps of 0.35 s means that the arc must not depend on how the time is
// cut up.
TEST_F(HomeWoolTest, ATuftFliesOnItsArc) {
    const Flight flights[] = {
        {{200, 450}, {140, -28}}, {{-200, 450}, {-140, -28}}, {{300, 400}, {210, -63}}, {{-400, 400}, {-280, -63}}};
    for (const Flight& f : flights) {
        auto tuft = HomeWool::create(1, {255, 0, 0}, f.velocity);
        tuft->update(0.35f);
        tuft->update(0.35f);
        EXPECT_NEAR(tuft->getPositionX(), f.at07.x, 0.01f);
        EXPECT_NEAR(tuft->getPositionY(), f.at07.y, 0.01f);
    }
}

TEST_F(HomeWoolTest, TuftsTakeTheirTypeAndTint) {
    int draws[] = {0, 1, 2, 5};
    int next = 0;
    // Has to be in place before the burst is created, so that its tufts draw from it. A draw picks
    // its type as r mod 3 + 1, so 5 gives type 3 just as 2 does.
    eng::Random::setCRandSource([&] { return draws[next++ % 4]; });
    const eng::Color3B tint{250, 200, 40};
    auto anime = HomeWoolAnime::create(tint);
    root->addChild(anime);
    // All four tufts exist only between 0.6 s, when the last is born, and 0.7 s, when the first
    // turns into a coin.
    seconds(0.65f);
    const auto tufts = childrenOf<HomeWool>(anime.get());
    ASSERT_EQ(tufts.size(), 4u);
    const char* types[] = {"1", "2", "3", "3"};
    for (size_t i = 0; i < tufts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto sprites = childrenOf<eng::Sprite>(tufts[i]);
        // The tint goes to the first sprite, the wool's colour; the outline after it keeps its
        // default.
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[0]->getPictureName(), std::string("wool_color_") + types[i] + ".png");
        EXPECT_EQ(sprites[0]->getColor(), tint);
        EXPECT_EQ(sprites[1]->getPictureName(), std::string("wool_line_") + types[i] + ".png");
        EXPECT_EQ(sprites[1]->getColor(), eng::Color3B{});
        EXPECT_FLOAT_EQ(tufts[i]->getScale(), 1.5f);
    }
}

TEST_F(HomeWoolTest, TuftsBecomeCoinsThatFlyToTheCounterOneAfterAnother) {
    auto anime = HomeWoolAnime::create({255, 255, 255});
    anime->setPosition(300, 500);
    root->addChild(anime);
    struct Moment {
        float at;
        size_t tufts, coins;
    };
    // Born at 0.2 i, a coin at 0.2 i + 0.7, in at 0.2 i + 2.5.
    const Moment moments[] = {{0.1f, 1, 0},  {0.3f, 2, 0},  {0.5f, 3, 0},  {0.65f, 4, 0}, {0.75f, 3, 1},
                              {1.35f, 0, 4}, {2.45f, 0, 4}, {2.55f, 0, 3}, {3.05f, 0, 1}, {3.15f, 0, 0}};
    float now = 0;
    eng::Vec2 firstHopFrom;
    takeEffects();
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Moments are counted from the start of the burst, so just the difference is played.
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(childrenOf<HomeWool>(anime.get()).size(), m.tufts);
        const auto coins = childrenOf<TepoCoin>(anime.get());
        EXPECT_EQ(coins.size(), m.coins);
        if (m.at == 0.75f) firstHopFrom = coins[0]->getPosition();
        if (m.at == 1.35f) {
            // Even tufts flew right and their coins hop right; odd ones left.
            EXPECT_GT(coins[0]->getPositionX(), firstHopFrom.x);
            // The second coin was born at x -140 and is 36 of its 40 points along its hop.
            EXPECT_LT(coins[1]->getPositionX(), -160);
        }
        if (m.at == 2.45f) {
            // The first coin closes in on the counter; one more step of its flight would reach it.
            TepoCoin* coin = coins[0];
            eng::Vec2 last = anime->convertToWorldSpace(coin->getPosition());
            eng::Vec2 previous = last;
            // Positions are read before each frame, while the coin is still in the tree. Once the
            // count drops to 3 the pointer is no longer used, and the last two positions are
            // extended by one step to estimate where the coin was heading.
            while (childrenOf<TepoCoin>(anime.get()).size() == 4) {
                previous = last;
                last = anime->convertToWorldSpace(coin->getPosition());
                frames(1);
                // Keeps the clock true to the frames played here, or the later moments would be
                // checked too late.
                now += 1.0f / 60;
            }
            const eng::Vec2 next = last + (last - previous);
            EXPECT_NEAR(next.x, HomeWoolAnime::kCoinTarget.x, 10);
            EXPECT_NEAR(next.y, HomeWoolAnime::kCoinTarget.y, 10);
        }
    }
    const auto effects = takeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "coin_change.mp3"), 4);
    EXPECT_EQ(anime->getParent(), root.get());
}

TEST_F(HomeWoolTest, EachArrivingCoinStepsTheShownCountToTheTrueOne) {
    GameData* data = GameData::getInstance();
    PlayData* play = PlayData::getInstance();
    data->setFur(10);
    auto sheep = HomeSheep::create(1, 1, 1);
    sheep->initPosition({320, 400});
    root->addChild(sheep);
    sheep->anmHairyL();
    // The shown count has to start level with the true one; the steps then share out just this
    // shearing's 12 coins.
    play->setViewCoin(data->getCurrentCoin());
    const long long start = data->getCurrentCoin();
    sheep->anmCut();
    EXPECT_EQ(data->getCurrentCoin(), start + 12);
    EXPECT_EQ(play->getCoinCalcCount(), 4);
    // 12 coins in four steps of 3, one per arrival at 2.5, 2.7, 2.9 and 3.1 s.
    seconds(2.45f);
    EXPECT_EQ(play->getViewCoin(), start);
    for (int i = 1; i <= 4; ++i) {
        seconds(0.2f);
        EXPECT_EQ(play->getViewCoin(), start + 3 * i) << i;
    }
    EXPECT_EQ(play->getCoinCalcCount(), 0);
}

TEST_F(HomeWoolTest, ASecondShearingWhileCoinsFlyAddsFourMoreSteps) {
    GameData* data = GameData::getInstance();
    PlayData* play = PlayData::getInstance();
    data->setFur(10);
    auto sheep = HomeSheep::create(1, 1, 1);
    root->addChild(sheep);
    sheep->anmHairyL();
    play->setViewCoin(data->getCurrentCoin());
    const long long start = data->getCurrentCoin();
    sheep->anmCut();
    // No coin has arrived after 1 s, so all four steps of the first shearing are still open when
    // the second adds its own.
    seconds(1);
    sheep->anmCut();
    EXPECT_EQ(play->getCoinCalcCount(), 8);
    EXPECT_EQ(data->getCurrentCoin(), start + 24);
    int bursts = 0;
    for (const auto& child : sheep->getChildren()) bursts += dynamic_cast<HomeWoolAnime*>(child.get()) ? 1 : 0;
    EXPECT_EQ(bursts, 2);
    // The second burst's last coin arrives 3.1 s after its cut, so 4.2 s leaves both bursts time
    // to finish.
    seconds(4.2f);
    EXPECT_EQ(play->getViewCoin(), start + 24);
    EXPECT_EQ(play->getCoinCalcCount(), 0);
}

TEST_F(HomeWoolTest, TheCoinSpinsThroughItsFourPictures) {
    auto coin = TepoCoin::create();
    root->addChild(coin);
    auto* sprite = dynamic_cast<eng::Sprite*>(coin->getChildren().front().get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(coin->getContentSize().width, sprite->getContentSize().width);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), coin->getContentSize().width / 2);
    std::vector<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        frames(1);
        // Notes a picture just when it changes, so the order is checked and not how many frames
        // each one stands.
        if (seen.empty() || seen.back() != sprite->getPictureName()) seen.push_back(sprite->getPictureName());
    }
    const std::vector<std::string> order = {"anm_coin_3.png", "anm_coin_0.png", "anm_coin_1.png", "anm_coin_2.png",
                                            "anm_coin_3.png"};
    // Stops the test when too few pictures were seen, since the next line reads five entries from
    // the start.
    ASSERT_GE(seen.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), order);
}

}  // namespace
