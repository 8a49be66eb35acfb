// The challenge header: its layout, the gauges and the item counter that step
// toward the run state every frame, and the camera and pause buttons.
#include <string>
#include <vector>

#include "HudTest.h"
#include "challenge/scene/HeaderGame.h"
#include "data/GameData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {

// Drives a real header frame by frame: a test sets values in the shared run state or taps a
// button, lets frames pass, then reads the bars, the digits or the recorded effects. The gauges
// and the counter pick up changes only as frames run, so a check straight after a setter would
// still see the old picture. Data flows both ways, since the gauges write negative values back as
// zero and the pause button sets the run's pause state. Frame counts are exact in many checks, and
// an extra frame moves the expected value.
constexpr eng::Color3B kLow{255, 128, 128}, kMid{255, 255, 128}, kHigh{128, 255, 128};

class HeaderTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        loadCommonSheet();
        // The sizes count in the layout checks: half the coin's 40 places the number, the bag's 60
        // by 56 enters the counter's size, and the 240 by 40 frame sets the gauge's.
        const struct {
            const char* name;
            int width, height;
        } frames[] = {
            {"ui_coin.png", 40, 40},
            {"ui_btn_camera.png", 70, 70},
            {"ui_btn_camera_down.png", 70, 70},
            {"ui_btn_pause.png", 70, 70},
            {"ui_btn_pause_down.png", 70, 70},
            {"stamina_frame.png", 240, 40},
            {"stamina_gauge.png", 240, 40},
            {"stamina_line.png", 240, 40},
            {"stamina_icon.png", 50, 50},
            {"tree_stamina_icon1.png", 50, 50},
            {"tree_stamina_icon3.png", 50, 50},
            {"ui_btn_bag.png", 60, 56},
        };
        for (const auto& f : frames) namedFrame(f.name, f.width, f.height);
        GameData::getInstance()->setPrevStage(0);
        run = TemporaryChallengeData::getInstance();
    }

    // The root keeps the header alive after the local pointer goes, so the returned raw pointer
    // holds only while the header stays attached. Set whatever the header should show from its
    // first moment before calling this.
    HeaderGame* makeHeader() {
        auto made = HeaderGame::create();
        made->setPosition(ViewPoint::top(0, 30));
        root->addChild(made);
        return made.get();
    }
    // A node's position is given in its parent's space, so the conversion goes through the parent,
    // which must exist. The result is the point a tap has to hit.
    static eng::Vec2 worldOf(const eng::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    TemporaryChallengeData* run = nullptr;
};

TEST_F(HeaderTest, ItsPartsStandInTheHeadersBox) {
    // Coins and stage are set before the header is built, because the texts are checked without a
    // single frame passing.
    GameData::getInstance()->setCurrentCoin(12345);
    playStage(2);
    HeaderGame* header = makeHeader();
    EXPECT_EQ(header->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(header->getContentSize(), eng::Size(640, 80));

    const auto& parts = header->getChildren();
    // Fatal on a mismatch, since the checks below index the parts from 0 to 7.
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts[0]->getPosition(), eng::Vec2(50, 0)) << "coin icon";
    EXPECT_EQ(parts[1].get(), header->getCoinNumber());
    // The icon is 40 wide and centred on x 50, so its right edge is 50 + 20 = 70.
    EXPECT_EQ(parts[1]->getPosition(), eng::Vec2(70, 1)) << "the count starts at the icon's right edge";
    EXPECT_EQ(header->getCoinNumber()->getLabelNum()->getString(), "12,3K");
    EXPECT_EQ(parts[1]->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(parts[2]->getPosition(), eng::Vec2(600, 0)) << "the buttons' menu";
    EXPECT_EQ(header->getCameraItem()->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(header->getPauseItem()->getPosition(), eng::Vec2(-80, 0));
    EXPECT_EQ(parts[3].get(), header->getPlayerGauge());
    EXPECT_EQ(parts[3]->getPosition(), eng::Vec2(59, -70));
    EXPECT_EQ(parts[4].get(), header->getEnemyGauge());
    // Mirrors the sheep's gauge across the 640 wide header: 640 - 59 = 581. The two name labels
    // pair up the same way, at 5 and 635.
    EXPECT_EQ(parts[4]->getPosition(), eng::Vec2(581, -70));
    EXPECT_EQ(parts[5].get(), header->getLabelTepo());
    EXPECT_EQ(header->getLabelTepo()->getString(), "てぽ");
    EXPECT_EQ(parts[5]->getPosition(), eng::Vec2(5, -120));
    EXPECT_EQ(parts[5]->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(parts[6].get(), header->getLabelTree());
    EXPECT_EQ(header->getLabelTree()->getString(), StageData::get(2)->treeName);
    EXPECT_EQ(parts[6]->getPosition(), eng::Vec2(635, -120));
    EXPECT_EQ(parts[6]->getAnchorPoint(), eng::Vec2(1, 0.5f));
    EXPECT_FLOAT_EQ(parts[6]->getScale(), 0.4f);
    EXPECT_EQ(parts[7].get(), header->getItemBag());
    EXPECT_EQ(parts[7]->getPosition(), eng::Vec2(320, 0));

    // The gauges take their frame's size, the counter its bag and number.
    EXPECT_EQ(header->getPlayerGauge()->getContentSize(), eng::Size(240, 40));
    const eng::Label* digits = header->getItemBag()->getNumber()->getLabelNum();
    // A label's content size leaves out its own scale, so the width of the digits is multiplied by
    // it before the bag's 60 is added.
    EXPECT_FLOAT_EQ(header->getItemBag()->getContentSize().width,
                    60 + digits->getContentSize().width * digits->getScale());
    EXPECT_FLOAT_EQ(header->getItemBag()->getContentSize().height, 56);
    const auto& treeParts = header->getEnemyGauge()->getChildren();
    EXPECT_EQ(static_cast<const eng::Sprite*>(treeParts.back().get())->getPictureName(), "tree_stamina_icon3.png");
    EXPECT_FLOAT_EQ(header->getPlayerGauge()->getBar()->getScaleX(), -1) << "the sheep's bar is mirrored";
    EXPECT_FLOAT_EQ(header->getEnemyGauge()->getBar()->getScaleX(), 1);
}

TEST_F(HeaderTest, TheSheepsBarFillsInAHundredFramesThenFollowsTheStaminaAUnitAFrame) {
    run->setStamina(40);
    StaminaGauge* gauge = makeHeader()->getPlayerGauge();
    frames(50);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), -0.5f) << "the fill-in ignores the stamina";
    frames(50);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), -1);
    frames(1);
    // The frame that ends the fill-in takes over the stamina of 40 but still shows the full bar;
    // the bar drops to 0.4 one frame later.
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), -1) << "the 101st frame is drawn full";
    EXPECT_EQ(gauge->getShown(), 40);
    frames(1);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), -0.4f);

    run->setStamina(35);
    frames(3);
    EXPECT_EQ(gauge->getShown(), 37);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), -0.37f);
    // The write-back takes one frame, although the shown value, at 37 before it, still has to step
    // down to zero.
    run->setStamina(-8);
    frames(1);
    EXPECT_EQ(run->getStamina(), 0) << "a stamina below zero is written back as zero";
}

TEST_F(HeaderTest, AGaugeWithAnythingLeftNeverLooksEmptyAndItsTintFollowsTheBar) {
    StaminaGauge* gauge = makeHeader()->getPlayerGauge();
    // A hundred frames of fill-in and the two around the switch to the stamina, after which the
    // bar really follows the values set below.
    frames(102);
    const struct {
        int stamina;
        float fraction;
        eng::Color3B tint;
    } cases[] = {
        {60, 0.6f, kHigh}, {59, 0.59f, kMid}, {30, 0.3f, kMid}, {29, 0.29f, kLow},
        {2, 0.03f, kLow},  {1, 0.03f, kLow},  {0, 0, kLow},
    };
    for (const auto& c : cases) {
        run->setStamina(c.stamina);
        frames(100);
        EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), -c.fraction) << c.stamina;
        EXPECT_EQ(gauge->getBar()->getColor(), c.tint) << c.stamina;
    }
}

TEST_F(HeaderTest, TheTreesBarFillsAUnitOfLifeAFrameAndEndsAtZero) {
    // Durable is the tree's full bar. Filling a unit a frame, 300 takes 300 frames, where the
    // sheep's bar takes 100 whatever its stamina.
    StageData::get(0)->Durable = 300;
    run->setTreeLife(300);
    EnemyStaminaGauge* gauge = makeHeader()->getEnemyGauge();
    frames(150);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), 0.5f);
    frames(150);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), 1);
    EXPECT_EQ(gauge->getBar()->getColor(), kHigh);

    run->setTreeLife(290);
    frames(1);
    EXPECT_EQ(gauge->getShown(), 299) << "a hit lowers the bar a unit a frame";
    run->setTreeLife(4);
    // From 299 down to 4 takes 295 frames. The true fraction, 4 / 300 = 0.013, is then lifted to
    // the smallest visible bar of 0.03.
    frames(300);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), 0.03f) << "4 of 300 still shows";
    run->setTreeLife(-20);
    frames(1);
    EXPECT_EQ(run->getTreeLife(), 0);
    // One frame has already brought the shown 4 down to 3, so five more are enough to empty the
    // bar.
    frames(5);
    EXPECT_FLOAT_EQ(gauge->getBar()->getScaleX(), 0);
}

TEST_F(HeaderTest, SetGaugeStopsAGaugeFollowingTheRun) {
    HeaderGame* header = makeHeader();
    frames(10);
    header->getPlayerGauge()->setGauge(0.4f);
    header->getEnemyGauge()->setGauge(0.7f);
    run->setStamina(90);
    // Long enough to finish the fill-in and go on to the stamina if the gauge were still running.
    // The shown value stays at the 10 reached before setGauge, which changes the bar alone.
    frames(120);
    EXPECT_FLOAT_EQ(header->getPlayerGauge()->getBar()->getScaleX(), -0.4f);
    EXPECT_FLOAT_EQ(header->getEnemyGauge()->getBar()->getScaleX(), 0.7f);
    EXPECT_EQ(header->getPlayerGauge()->getShown(), 10);
}

TEST_F(HeaderTest, TheItemCounterCoversAThirdOfTheWayEachFrame) {
    ItemCounter* counter = makeHeader()->getItemBag();
    EXPECT_EQ(counter->getNumber()->getLabelNum()->getString(), "0");
    run->setiGetItemCount(10);
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        shown.push_back(counter->getNumber()->getLabelNum()->getString());
    }
    // Each step is the difference divided by three in whole numbers: 10 / 3 gives 3, then 7 / 3
    // gives 2, and so on to 8. There 2 / 3 is 0, so the counter jumps to the target instead of
    // stalling. Counting down follows the same rule: 10, 8, 7, 6, then straight to 4.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "5", "6", "7", "8", "10"}));
    run->setiGetItemCount(4);
    shown.clear();
    for (int i = 0; i < 4; ++i) {
        frames(1);
        shown.push_back(counter->getNumber()->getLabelNum()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "4"}));
}

TEST_F(HeaderTest, TheCameraRestsFiveSecondsAfterAScreenshot) {
    HeaderGame* header = makeHeader();
    const eng::Vec2 camera = worldOf(header->getCameraItem());
    tap(camera);
    frames(1);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(captures, std::vector<std::string>{"screenshot.png"});
    EXPECT_EQ(takeHostMethods(), std::vector<std::string>{"SaveScreenShot"});
    EXPECT_TRUE(header->getIsCamera());

    seconds(4.8f);
    tap(camera);
    frames(1);
    EXPECT_TRUE(takeEffects().empty()) << "no sound while it rests";
    EXPECT_EQ(captures.size(), 1u);

    // With the frames run after the taps this passes five seconds since the first tap. The tap at
    // 4.8 s therefore did not start the rest again.
    seconds(0.2f);
    EXPECT_FALSE(header->getIsCamera());
    GameData::getInstance()->setSound(false);
    tap(camera);
    frames(1);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(captures.size(), 2u) << "the screenshot does not need the sound";
    // Covers all three taps: the resting camera button also keeps its touch from what lies behind.
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(HeaderTest, ThePauseButtonAsksForThePauseWhateverTheStateAndOnlyButtonsTakeTouches) {
    HeaderGame* header = makeHeader();
    // Even a run already paused goes back to requested: the button only records the request and
    // does not look at the state before.
    for (PAUSE_STATE before : {PAUSE_STATE_NONE, PAUSE_STATE_REQUESTED, PAUSE_STATE_PAUSED}) {
        run->setPauseState(before);
        tap(worldOf(header->getPauseItem()));
        frames(1);
        EXPECT_EQ(run->getPauseState(), PAUSE_STATE_REQUESTED) << before;
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    }
    EXPECT_EQ(touchesBehind, 0);
    tap(worldOf(header->getPlayerGauge()));
    tap(worldOf(header->getItemBag()));
    EXPECT_EQ(touchesBehind, 2) << "the gauges and the counter let touches through";
}

}  // namespace
