// The wool clock at home: the woolly state and panel picture of each wool
// stage, wool grown over hours and days, the minute tick, the panel holding
// back the buttons under it, and shearing to the last tuft with the header
// ending on the true coin count.
#include <gtest/gtest.h>

#include "HomeTest.h"
#include "data/PlayData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
constexpr long long kHour = 3600, kDay = 24 * kHour;

class WoolTest : public HomeTest {
protected:
    HOME_SHEEP_ANIME sheepState() const { return home->getHomeSheep()->getAnmState(); }
    ModalLayerMessage* panel() const { return home->getWoolPanel(); }
    // Whether the panel shows the picture of that level.
    bool panelShows(MESSAGE_LEVEL level) const {
        auto frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(ModalLayerMessage::pictureOf(level));
        return frame && panel()->getMessageSprite()->getSpriteFrame() == frame;
    }
};
}  // namespace

TEST_F(WoolTest, EachWoolStageHasItsStateAndPicture) {
    struct Case {
        int wool;
        HOME_SHEEP_ANIME state;
        MESSAGE_LEVEL picture;
    };
    const Case cases[] = {
        {1, HOME_SHEEP_HAIRY_S, MESSAGE_LEVEL_HAIRY_S}, {3, HOME_SHEEP_HAIRY_S, MESSAGE_LEVEL_HAIRY_S},
        {4, HOME_SHEEP_HAIRY_M, MESSAGE_LEVEL_HAIRY_M}, {6, HOME_SHEEP_HAIRY_M, MESSAGE_LEVEL_HAIRY_M},
        {7, HOME_SHEEP_HAIRY_L, MESSAGE_LEVEL_HAIRY_L}, {10, HOME_SHEEP_HAIRY_L, MESSAGE_LEVEL_HAIRY_L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wool " << c.wool);
        openHome([&c](GameData& d) { d.setFur(c.wool); });
        EXPECT_EQ(sheepState(), c.state);
        EXPECT_TRUE(panelShows(c.picture));
        EXPECT_TRUE(panel()->isView());
        EXPECT_TRUE(panel()->isTakingTouches());
    }
}

TEST_F(WoolTest, NoWoolLeavesTheSheepIdleAndThePanelHiddenFromTheFirstFrame) {
    openHome();
    EXPECT_EQ(sheepState(), HOME_SHEEP_NORMAL);
    EXPECT_FALSE(panel()->isView());
    EXPECT_FALSE(panel()->isTakingTouches());
    // Nothing stands in the way of the tab bar.
    tap(selectTab());
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::select);
}

TEST_F(WoolTest, WoolGrowsOverHoursAndDaysAway) {
    struct Case {
        long long away;
        HOME_SHEEP_ANIME state;
    };
    const Case cases[] = {
        {kHour - 1, HOME_SHEEP_NORMAL},
        {kHour, HOME_SHEEP_HAIRY_S},
        {3 * kHour, HOME_SHEEP_HAIRY_M},
        {2 * kDay, HOME_SHEEP_HAIRY_L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " s away");
        openHome([this, &c](GameData&) { advanceClock(c.away); });
        EXPECT_EQ(sheepState(), c.state);
        EXPECT_EQ(panel()->isView(), c.state != HOME_SHEEP_NORMAL);
    }
    EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 10) << "two days fill the wool";
}

TEST_F(WoolTest, WoolThatGrowsWhileHomeIsOpenShowsAtTheNextMinuteTick) {
    openHome();
    ASSERT_EQ(sheepState(), HOME_SHEEP_NORMAL);
    advanceClock(kHour);
    seconds(59);
    EXPECT_FALSE(home->getHomeSheep()->getModalViewFlg());
    EXPECT_FALSE(panel()->isView());
    seconds(1.1f);
    EXPECT_EQ(sheepState(), HOME_SHEEP_HAIRY_S);
    EXPECT_TRUE(panel()->isView());
}

TEST_F(WoolTest, ATickWithTheSameStageLeavesTheSheepUndisturbed) {
    openHome([](GameData& d) { d.setFur(8); });
    ASSERT_EQ(sheepState(), HOME_SHEEP_HAIRY_L);
    seconds(30);
    const float rocking = home->getHomeSheep()->getSpriteSheep()->getRotation();
    seconds(30.1f);
    EXPECT_EQ(sheepState(), HOME_SHEEP_HAIRY_L);
    EXPECT_TRUE(panelShows(MESSAGE_LEVEL_HAIRY_L));
    EXPECT_NE(home->getHomeSheep()->getSpriteSheep()->getRotation(), rocking) << "still rocking";
    EXPECT_GT(home->getHomeSheep()->getSpriteSheep()->getNumberOfRunningActions(), 0);
}

TEST_F(WoolTest, ThePanelHoldsBackTheButtonsUnderItButNotTheSheep) {
    openHome([](GameData& d) {
        d.setFur(2);
        d.setCurrentCoin(1'000'000);
    });
    ASSERT_TRUE(panel()->isView());
    tapNode(home->getBtnStr());
    EXPECT_EQ(GameData::getInstance()->getStrLv(), 1);
    // The stage-select tab lies under the panel too.
    tap(selectTab());
    EXPECT_TRUE(takeRoutes().empty());

    const long long before = GameData::getInstance()->getCurrentCoin();
    tapNode(home->getHomeSheep()->getTapItem());
    EXPECT_GT(GameData::getInstance()->getCurrentCoin(), before) << "the sheep above the panel is shorn";
    EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 1);
}

TEST_F(WoolTest, ShearingToTheLastTuftEndsOnTheTrueCoinCount) {
    openHome([](GameData& d) {
        d.setFur(2);
        d.setCurrentCoin(500);
    });
    HomeSheep* sheep = home->getHomeSheep();
    const long long perCut = sheep->getCutBonusCoin();
    ASSERT_GT(perCut, 0);

    tapNode(sheep->getTapItem());
    EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 1);
    EXPECT_EQ(sheepState(), HOME_SHEEP_HAIRY_S);
    frames(20);
    tapNode(sheep->getTapItem());
    EXPECT_EQ(GameData::getInstance()->getFurCountFromCalc(), 0);
    EXPECT_EQ(sheepState(), HOME_SHEEP_TWINKLE);
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), 500 + 2 * perCut);
    // Twinkling and the shorn pose ignore taps, and the panel stays up through them.
    tapNode(sheep->getTapItem());
    EXPECT_EQ(GameData::getInstance()->getCurrentCoin(), 500 + 2 * perCut);
    EXPECT_TRUE(panel()->isView());

    // The header counts up as the coins land, the last 3.1 s after the last
    // cut; the shorn pose ends 4.5 s after it.
    EXPECT_LT(header()->getShownCoin(), 500 + 2 * perCut);
    seconds(3.3f);
    EXPECT_EQ(PlayData::getInstance()->getViewCoin(), 500 + 2 * perCut);
    EXPECT_EQ(PlayData::getInstance()->getCoinCalcCount(), 0);
    EXPECT_TRUE(panel()->isView());
    seconds(1.5f);
    EXPECT_EQ(sheepState(), HOME_SHEEP_NORMAL);
    EXPECT_FALSE(panel()->isView());
    seconds(1);
    EXPECT_EQ(header()->getShownCoin(), GameData::getInstance()->getCurrentCoin());
}
