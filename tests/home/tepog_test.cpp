// The visitor with the present: its walk-in, its standing loop, its box, and
// what paying the present does.
#include <gtest/gtest.h>

#include "HomeActorTest.h"
#include "data/GameData.h"
#include "data/GameEnums.h"
#include "data/PlayData.h"
#include "home/TepoGSprite.h"

namespace {

// Places a visitor under the fixture's root, drives it through its animations, and reads it back
// by picture name, position and coin balance. The cases move time with `seconds`, so they sample a
// picture in the middle of its turn and not at the moment of a swap. Loops that need several
// visitors remove each one from the root before making the next. GameData and PlayData are shared
// instances whose values carry over between rounds, so the present case sets up its state again
// every time.
class TepoGTest : public HomeActorTest {
protected:
    TepoGSprite* makeVisitor(eng::Vec2 node = {0, 0}) {
        auto made = TepoGSprite::create();
        made->setPosition(node);
        made->setObjectPosition({190, 580});
        root->addChild(made);
        return made.get();
    }
    static std::string shows(TepoGSprite* visitor) { return visitor->getCharacterSprite()->getPictureName(); }
};

TEST_F(TepoGTest, TheBoxSitsInFrontOfTheCharacterALittleToTheLeft) {
    TepoGSprite* visitor = makeVisitor();
    const auto& held = visitor->getContainerNode()->getChildren();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].get(), visitor->getCharacterSprite());
    EXPECT_EQ(held[1].get(), visitor->getGiftButton());
    EXPECT_EQ(visitor->getGiftButton()->getPictureName(), "present.png");
    // The offset scales with the box's own picture: a box 100 wide would sit at -30.
    EXPECT_FLOAT_EQ(visitor->getGiftButton()->getPositionX(), -0.3f * visitor->getGiftButton()->getContentSize().width);
    EXPECT_FLOAT_EQ(visitor->getContainerNode()->getPositionX(), 190);
    EXPECT_FLOAT_EQ(visitor->getContainerNode()->getPositionY(), 580);
    EXPECT_EQ(visitor->getObjectSize().width, visitor->getCharacterSprite()->getContentSize().width);
}

TEST_F(TepoGTest, TheWalkInComesFromTheRightInThreeSecondsAndEndsStanding) {
    // The second start proves that the walk is relative to the node's own place: from x = -40 it
    // begins at 260 and ends at -40 again.
    for (const eng::Vec2 start : {eng::Vec2(0, 0), eng::Vec2(-40, 25)}) {
        SCOPED_TRACE(start.x);
        TepoGSprite* visitor = makeVisitor(start);
        visitor->startFrameAnmWalk();
        EXPECT_FLOAT_EQ(visitor->getPositionX(), start.x + 300);
        EXPECT_FLOAT_EQ(visitor->getPositionY(), start.y);
        const char* walk[] = {"tepog_walk_1.png", "tepog_walk_2.png", "tepog_walk_3.png", "tepog_walk_2.png",
                              "tepog_walk_1.png"};
        // The samples fall at 0.25, 0.75, 1.25, 1.75 and 2.25 s, the middle of each half-second
        // picture.
        for (int step = 0; step < 5; ++step) {
            seconds(step == 0 ? 0.25f : 0.5f);
            EXPECT_EQ(shows(visitor), walk[step]) << step;
        }
        EXPECT_GT(visitor->getPositionX(), start.x);
        EXPECT_LT(visitor->getPositionX(), start.x + 300);
        seconds(0.8f);  // 3.05 s
        EXPECT_FLOAT_EQ(visitor->getPositionX(), start.x);
        EXPECT_FLOAT_EQ(visitor->getPositionY(), start.y);
        EXPECT_EQ(shows(visitor), "tepog_1.png");
        seconds(1);
        EXPECT_EQ(shows(visitor), "tepog_2.png");
        // The box is carried along and stays where it was put in the container.
        EXPECT_FLOAT_EQ(visitor->getContainerNode()->getPositionX(), 190);
        root->removeChild(visitor);
    }
}

TEST_F(TepoGTest, StandingSwapsItsTwoPicturesEverySecond) {
    TepoGSprite* visitor = makeVisitor();
    visitor->startFrameAnmStay();
    const char* stay[] = {"tepog_1.png", "tepog_2.png", "tepog_1.png", "tepog_2.png"};
    seconds(0.5f);
    for (const char* picture : stay) {
        EXPECT_EQ(shows(visitor), picture);
        seconds(1);
    }
    EXPECT_FLOAT_EQ(visitor->getPositionX(), 0);
    EXPECT_TRUE(visitor->getCharacterSprite()->isVisible());
}

struct PresentCase {
    const char* name;
    long long savedCoins;
    // The amounts fit the greater of 1.5 times the savings and 180: 100 saved gives 150, so 180 is
    // paid, while 1000 gives 1500.
    long long paid;
};

TEST_F(TepoGTest, ThePresentPaysWhatItWasWorthBeforeItIsCleared) {
    // The rules' bonus is 1.5; three times the three next costs at level 1 is 180.
    const PresentCase cases[] = {{"nothing saved", 0, 180}, {"a little saved", 100, 180}, {"much saved", 1000, 1500}};
    GameData* data = GameData::getInstance();
    for (const PresentCase& c : cases) {
        SCOPED_TRACE(c.name);
        data->setPresentCoin(c.savedCoins);
        data->setClearFiledCount(3);
        ASSERT_EQ(data->isPresent(), TEPO_G_WALK);
        // A count other than zero, so that the zero expected after the present means something.
        PlayData::getInstance()->setCoinCalcCount(5);
        const long long coins = data->getCurrentCoin();
        TepoGSprite* visitor = makeVisitor();
        visitor->present();
        // With 1000 saved, clearing before paying would give 180 here instead of 1500.
        EXPECT_EQ(data->getCurrentCoin(), coins + c.paid);
        EXPECT_FALSE(visitor->isVisible());
        EXPECT_EQ(data->isPresent(), TEPO_G_NONE);
        EXPECT_EQ(data->getPresentCoin(), 180);  // nothing saved any more
        EXPECT_EQ(PlayData::getInstance()->getCoinCalcCount(), 0);
        root->removeChild(visitor);
    }
}

}  // namespace
