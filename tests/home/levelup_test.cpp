// The home screen's set-up and its three level-ups: the level and cost
// labels, a purse that pays exactly, one that falls one coin short, the
// maximum level, when the menu music starts again, and the colour and horn
// that three levels give.
#include <gtest/gtest.h>

#include "HomeTest.h"
#include "app/sound/BgmPlayer.h"
#include "data/PlayData.h"

namespace {
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kGrey{128, 128, 128};

long long strengthCost(int level) {
    GameData* data = GameData::getInstance();
    return data->getCost(level, data->getReg().HornGrowthCost);
}

class LevelUpTest : public HomeTest {};
}  // namespace

TEST_F(LevelUpTest, LevelsShowAtLeastThreeDigits) {
    openHome([](GameData& d) {
        d.setStrLv(7);
        d.setPhyLv(42);
        d.setFigLv(100);
    });
    EXPECT_EQ(textOf(home->getNumStr()), "007");
    EXPECT_EQ(textOf(home->getNumPhy()), "042");
    EXPECT_EQ(textOf(home->getNumFig()), "100");
    // A saved level above the rules' highest is read as the highest.
    GameData::getInstance()->setFigLv(GameData::getInstance()->getReg().MaxLevel + 800);
    reopenHome();
    EXPECT_EQ(textOf(home->getNumFig()), std::to_string(GameData::getInstance()->getReg().MaxLevel));
}

TEST_F(LevelUpTest, ExactCoinsPayTheLevelUpAndLeaveNothing) {
    const long long cost = strengthCost(1);
    openHome([cost](GameData& d) { d.setCurrentCoin(cost); });
    TapSprite* button = home->getBtnStr();
    EXPECT_EQ(button->getColor(), kWhite);
    EXPECT_TRUE(button->isTouchable());
    takeEffects();

    tapNode(button);
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getCurrentCoin(), 0);
    EXPECT_EQ(data->getStrLv(), 2);
    EXPECT_EQ(store.getInt("Str", 0), 2);
    EXPECT_EQ(home->getiStr(), 2);
    EXPECT_EQ(textOf(home->getNumStr()), "002");
    EXPECT_EQ(textOf(home->getCostLabel(TEPO_PARAM_STRENGTH)), Number::shorten(strengthCost(2)));
    const auto effects = takeEffects();
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front(), "button.mp3");
    EXPECT_EQ(countPictures("strength_up.png"), 1);
    EXPECT_EQ(home->getHomeSheep()->getAnmState(), HOME_SHEEP_EATING);
    // The other stats are untouched.
    EXPECT_EQ(data->getPhyLv(), 1);
    EXPECT_EQ(data->getFigLv(), 1);

    // Nothing left: the button greys out, and the rising picture goes.
    frames(1);
    EXPECT_EQ(button->getColor(), kGrey);
    EXPECT_EQ(home->getNumStr()->getColor(), kGrey);
    EXPECT_FALSE(button->isTouchable());
    seconds(1);
    EXPECT_EQ(countPictures("strength_up.png"), 0);
}

TEST_F(LevelUpTest, OneCoinShortGreysTheButtonUntilTheCoinsPay) {
    const long long cost = strengthCost(1);
    openHome([cost](GameData& d) { d.setCurrentCoin(cost - 1); });
    TapSprite* button = home->getBtnStr();
    EXPECT_EQ(button->getColor(), kGrey);
    EXPECT_EQ(home->getNumStr()->getColor(), kGrey);
    EXPECT_FALSE(button->isTouchable());
    takeEffects();
    tapNode(button);
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), cost - 1);
    EXPECT_EQ(GameData::getInstance()->getStrLv(), 1);
    EXPECT_EQ(textOf(home->getNumStr()), "001");
    EXPECT_TRUE(takeEffects().empty());

    // The test runs every frame: the first frame after the coins pay, it is white.
    GameData::getInstance()->addCurrentCoin(1);
    frames(1);
    EXPECT_EQ(button->getColor(), kWhite);
    EXPECT_TRUE(button->isTouchable());
}

TEST_F(LevelUpTest, AtTheMaximumLevelATapDoesNothing) {
    int max = 0;
    long long purse = 0;
    openHome([&](GameData& d) {
        max = d.getReg().MaxLevel;
        d.setFigLv(max);
        purse = 10 * d.getCost(max, d.getReg().FightingGrowthCost);
        d.setCurrentCoin(purse);
    });
    ASSERT_GT(max, 1);
    TapSprite* button = home->getBtnFig();
    // Only the coins decide the colour.
    EXPECT_EQ(button->getColor(), kWhite);
    EXPECT_TRUE(button->isTouchable());
    takeEffects();
    tapNode(button);
    EXPECT_EQ(GameData::getInstance()->getFigLv(), max);
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), purse);
    EXPECT_EQ(textOf(home->getNumFig()), HomeScene::levelText(max));
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(countPictures("fighting_up.png"), 0);
    EXPECT_NE(home->getHomeSheep()->getAnmState(), HOME_SHEEP_EATING);
}

TEST_F(LevelUpTest, EachStatRaisesOnlyItself) {
    GameData* data = GameData::getInstance();
    openHome([](GameData& d) { d.setCurrentCoin(1'000'000); });
    tapNode(home->getBtnPhy());
    tapNode(home->getBtnFig());
    tapNode(home->getBtnFig());
    EXPECT_EQ(data->getStrLv(), 1);
    EXPECT_EQ(data->getPhyLv(), 2);
    EXPECT_EQ(data->getFigLv(), 3);
    EXPECT_EQ(textOf(home->getNumFig()), "003");
    EXPECT_EQ(textOf(home->getCostLabel(TEPO_PARAM_FIGHTING)),
              Number::shorten(data->getCost(3, data->getReg().FightingGrowthCost)));
}

TEST_F(LevelUpTest, MenuMusicStartsAgainOnlyAfterOtherScreensAndWithSoundOn) {
    struct Case {
        SCENE_ENUM previous;
        bool soundOn;
        const char* music;
    };
    const Case cases[] = {
        {SCENE_TITLE, true, "menu.mp3"},    {SCENE_CHALLENGE, true, "menu.mp3"}, {SCENE_RESULT, true, "menu.mp3"},
        {SCENE_ENDING, true, "menu.mp3"},   {SCENE_SELECT, true, "result.mp3"},  {SCENE_DETAIL, true, "result.mp3"},
        {SCENE_CONFIG, true, "result.mp3"}, {SCENE_HOME, true, "result.mp3"},    {SCENE_UNUSED_7, true, "result.mp3"},
        {SCENE_TITLE, false, "result.mp3"}, {SCENE_RESULT, false, "result.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after scene " << c.previous << ", sound " << c.soundOn);
        openHome([&c](GameData& d) {
            d.setSound(c.soundOn);
            BgmPlayer::getInstance()->setSoundOn(false);
            BgmPlayer::getInstance()->playBgm("result.mp3", true);
            PlayData::getInstance()->setPrevScene(c.previous);
        });
        EXPECT_EQ(music(), c.music);
        EXPECT_EQ(BgmPlayer::getInstance()->getSoundOn(), std::string(c.music) == "menu.mp3");
        EXPECT_EQ(PlayData::getInstance()->getPrevScene(), SCENE_HOME);
    }
}

TEST(HomeLooksTest, ColourOfThreeLevelsAndHornOfStrength) {
    struct Colour {
        int str, phy, fig;
        eng::Color3B expected;
    };
    const Colour colours[] = {
        {5, 5, 5, {255, 255, 255}},
        // The larger value second: blue and red go down, twice the gap per pair.
        {1, 11, 1, {215, 255, 215}},
        // The larger value third: blue and green go down.
        {1, 1, 11, {255, 215, 215}},
        // The larger value first: blue alone goes down.
        {11, 1, 1, {255, 255, 215}},
        // A channel that would fall below 0 stays at 0 rather than wrapping round.
        {200, 1, 1, {255, 255, 0}},
    };
    for (const Colour& c : colours)
        EXPECT_EQ(HomeScene::getColor(c.str, c.phy, c.fig), c.expected) << c.str << " " << c.phy << " " << c.fig;

    const std::pair<int, int> horns[] = {{1, 1},  {19, 1}, {20, 2},  {49, 2},  {50, 3},
                                         {89, 3}, {90, 4}, {139, 4}, {140, 5}, {999, 5}};
    for (const auto& [level, horn] : horns) EXPECT_EQ(HomeScene::getHornType(level), horn) << level;
}
