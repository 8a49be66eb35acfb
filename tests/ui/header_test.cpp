// The menu header: the coin counter's approach, the coin pulse, hiding
// elements, and its shop, ranking and camera buttons through real touches.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "ui/HeaderCommon.h"
#include "ui/ViewPoint.h"

namespace {
// Steps the real header frame by frame and reads back what it shows or asks the host to do. A test
// calls build() first, because header is null until then, and afterwards changes the shared
// GameData or PlayData and lets frames run so that the header notices. Button tests aim at the
// world position of the item itself, so they go through the same touch path as a finger.
class HeaderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base set-up has to come first. The tests read the sizes of nodes back from the nodes
        // themselves instead of assuming 70, so they don't depend on which picture is behind a
        // name.
        for (const char* name : {"ui_coin.png", "ui_morning.png", "ui_afternoon.png", "ui_night.png", "ui_btn_shop.png",
                                 "ui_btn_shop_down.png", "ui_btn_ranking.png", "ui_btn_ranking_down.png",
                                 "ui_btn_camera.png", "ui_btn_camera_down.png"})
            frameIfMissing(name, 70, 70);
    }
    // The coin count is set before create() because the header takes its starting count there, and
    // that count matters later: returning to it skips the counting. The day icon is hidden here,
    // which the test for hidden buttons relies on.
    HeaderCommon* build(long long coins) {
        GameData::getInstance()->setCurrentCoin(coins);
        auto made = HeaderCommon::create();
        made->setPosition(ViewPoint::top(0, 30));
        made->hideIcon(HEADER_ICON_DAY);
        root->addChild(made);
        // This is a plain pointer. Once the local reference goes out of scope, root is what keeps
        // the header alive.
        header = made.get();
        return header;
    }
    // A frame runs before each reading, so the first entry is the value after one frame and not
    // the value at the time of the call.
    std::vector<long long> shownOver(int count) {
        std::vector<long long> shown;
        for (int i = 0; i < count; ++i) {
            frames(1);
            shown.push_back(header->getShownCoin());
        }
        return shown;
    }
    // Takes the centre in the item's own space and converts it, so the result is right wherever
    // the header and its parents are placed.
    eng::Vec2 middleOf(eng::Node* item) const {
        const eng::Size s = item->getContentSize();
        return item->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    HeaderCommon* header = nullptr;
};
}  // namespace

TEST_F(HeaderTest, TheCounterCoversAThirdOfWhatIsLeftEachFrameBothWays) {
    build(1000);
    EXPECT_EQ(shownOver(1), std::vector<long long>{1000}) << "the count at creation shows at once";
    // The step is the remaining difference divided by three in whole numbers: 100 left gives 33
    // and so 1033, then 67 left gives 22 and so 1055. With 2 left the division would give 0 and
    // the counter would stick, so the rest is covered in one go, from 1098 to 1100.
    GameData::getInstance()->setCurrentCoin(1100);
    EXPECT_EQ(shownOver(13),
              (std::vector<long long>{1033, 1055, 1070, 1080, 1086, 1090, 1093, 1095, 1096, 1097, 1098, 1100, 1100}));
    EXPECT_EQ(header->getCoinNumber()->getLabelNum()->getString(), "1,1K");

    GameData::getInstance()->setCurrentCoin(500);
    // Covering the 600 from 1100 down to 500 takes 16 frames by the same rule, so after 40 the
    // counter rests and the way down starts from a known value.
    shownOver(40);
    GameData::getInstance()->setCurrentCoin(400);
    EXPECT_EQ(shownOver(12), (std::vector<long long>{467, 445, 430, 420, 414, 410, 407, 405, 404, 403, 402, 400}));

    GameData::getInstance()->setCurrentCoin(1000);
    EXPECT_EQ(shownOver(1), std::vector<long long>{1000}) << "back to the count at creation: no counting";
}

TEST_F(HeaderTest, ACountThatDiffersAtTheFirstFrameRunsUpFromZero) {
    build(90);
    // The count changes before the first frame has run, so it no longer matches the one at
    // creation and the counter starts at 0: 99 / 3 = 33, then 66 / 3 = 22 gives 55, then 44 / 3 =
    // 14 gives 69.
    GameData::getInstance()->setCurrentCoin(99);
    EXPECT_EQ(shownOver(3), (std::vector<long long>{33, 55, 69}));
}

TEST_F(HeaderTest, WhileASceneCountsCoinsItDrivesTheViewCoin) {
    build(1000);
    frames(1);
    // With a calc count of 1 the counter heads for the view coin and ignores the 5000 in GameData:
    // 3 left moves it by 1.
    PlayData::getInstance()->setCoinCalcCount(1);
    PlayData::getInstance()->setViewCoin(1003);
    GameData::getInstance()->setCurrentCoin(5000);
    EXPECT_EQ(shownOver(2), (std::vector<long long>{1001, 1003})) << "the last 2 in one frame";
}

TEST_F(HeaderTest, TheCoinPulseNeedsARunningSceneAndFollowsThePlayStateFlag) {
    GameData::getInstance()->setCurrentCoin(10);
    auto detached = HeaderCommon::create();
    detached->coinGetAnm();
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(detached->getCoinIcon()->getNumberOfRunningActions(), 0);

    build(10);
    frames(1);
    // The header polls this flag in its frame update and clears it when it starts the pulse, so
    // one request gives one pulse and one sound.
    PlayData::getInstance()->setCoinGetAnmFlg(true);
    frames(1);
    EXPECT_FALSE(PlayData::getInstance()->getCoinGetAnmFlg());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"coin_count_up.mp3"});
    // The icon grows to 1.2 in six frames and shrinks back in the next six, about 0.1 s each way.
    frames(6);
    EXPECT_NEAR(header->getCoinIcon()->getScale(), 1.2f, 0.01f);
    frames(6);
    EXPECT_FLOAT_EQ(header->getCoinIcon()->getScale(), 1.0f);

    GameData::getInstance()->setSound(false);
    header->coinGetAnm();
    EXPECT_TRUE(takeEffects().empty()) << "no sound with the setting off";
    EXPECT_EQ(header->getCoinIcon()->getNumberOfRunningActions(), 1);
}

TEST_F(HeaderTest, TheButtonsOpenTheShopShowTheRankingAndTakeOneScreenshotPerFiveSeconds) {
    build(0);
    frames(1);
    tap(middleOf(header->getRankingItem()));
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"ShowLeaderBoard"});
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});

    tap(middleOf(header->getCameraItem()));
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"SaveScreenShot"});
    EXPECT_TRUE(header->getIsCamera());
    // Throws away the click of the first capture, so that the check after the second tap sees that
    // tap alone.
    takeEffects();
    frames(60);
    tap(middleOf(header->getCameraItem()));
    EXPECT_TRUE(takeHostMethods().empty()) << "locked for five seconds: no capture";
    EXPECT_TRUE(takeEffects().empty()) << "and no click";
    // One second had passed before the ignored tap, and these four make five. The lock is open
    // again, which also shows that a tap during the lock does not restart it.
    frames(4 * 60);
    EXPECT_FALSE(header->getIsCamera());
    tap(middleOf(header->getCameraItem()));
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"SaveScreenShot"});

    tap(middleOf(header->getShopItem()));
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::charges);
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::fade);
    EXPECT_FLOAT_EQ(routes[0].transition.duration, 1);
}

TEST_F(HeaderTest, AHiddenButtonNoLongerReactsAndUnknownIconsAreIgnored) {
    build(0);
    header->hideIcon(HEADER_ICON_SHOP);
    // A value outside the handled icons must leave the other elements as they are; the ranking
    // button is checked for that.
    header->hideIcon(static_cast<HEADER_ICON>(6));
    frames(1);
    EXPECT_FALSE(header->getShopItem()->isVisible());
    EXPECT_TRUE(header->getRankingItem()->isVisible());
    EXPECT_FALSE(header->getDayIcon()->isVisible());
    tap(middleOf(header->getShopItem()));
    EXPECT_TRUE(routes.empty());
}

TEST_F(HeaderTest, TheBarIsLaidOutAlongTheTopOfTheDesignArea) {
    build(0);
    EXPECT_EQ(header->getContentSize(), eng::Size(640, 80));
    // The local origin is the icon's lower left corner, so half the size is added to get its
    // centre.
    EXPECT_EQ(header->getCoinIcon()->convertToWorldSpace({0, 0}) +
                  eng::Vec2(header->getCoinIcon()->getContentSize().width / 2,
                            header->getCoinIcon()->getContentSize().height / 2),
              eng::Vec2(50, 1086));
    EXPECT_EQ(middleOf(header->getCameraItem()), eng::Vec2(600, 1086));
    // The number starts at the right edge of the coin icon: with an icon 70 wide that is 50 + 35 =
    // 85.
    EXPECT_NEAR(header->getCoinNumber()->getPositionX(), 50 + header->getCoinIcon()->getContentSize().width / 2, 1e-4);
}
