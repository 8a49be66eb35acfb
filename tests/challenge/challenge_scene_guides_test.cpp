// The first-run guides on a fresh save: the four header pages in a chain,
// the get-item spotlight and the gauge guide that follows it, and the guides
// that freeze the game until they are touched away.
#include "ChallengeSceneTest.h"
#include "challenge/scene/CutIn.h"
#include "data/GameData.h"
#include "data/TemporaryChallengeData.h"
#include "ui/MaskDisplay.h"

namespace {
// Every test starts with the steps from PROGRESS_CHALLENGE_1 to PROGRESS_RARE unseen, so a guide
// comes up as soon as its moment arrives. The tests of the later guides therefore mark the header
// pages seen before open(), or those pages would cover the ready scene first.
class GuidesTest : public ChallengeSceneTest {
protected:
    void SetUp() override {
        ChallengeSceneTest::SetUp();
        // The loop walks the enum by number, so it resets every step that lies between the two
        // ends, and a step placed outside them would keep its value.
        for (int step = PROGRESS_CHALLENGE_1; step <= PROGRESS_RARE; ++step)
            GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(step), false);
    }
    static bool seen(PROGRESS_ENUM step) { return GameData::getInstance()->getProgress(step); }
    // Looks at the scene's direct children only, and the cast also counts types derived from
    // MaskDisplay.
    int masks() const {
        int n = 0;
        for (const auto& node : challenge->getChildren())
            if (dynamic_cast<MaskDisplay*>(node.get())) ++n;
        return n;
    }
    // The two frames let the touched mask go and the next guide come up before a test counts masks
    // again.
    void touchAway() {
        tap({320, 500});
        frames(2);
    }
};
}  // namespace

TEST_F(GuidesTest, TheHeaderPagesComeOneAfterAnotherThenTheItemAndGaugeGuides) {
    open(0);
    skipToReady();
    const PROGRESS_ENUM pages[] = {PROGRESS_CHALLENGE_1, PROGRESS_CHALLENGE_2, PROGRESS_CHALLENGE_3,
                                   PROGRESS_CHALLENGE_4};
    for (PROGRESS_ENUM page : pages) {
        SCOPED_TRACE(page);
        // One mask at a time: the next page waits for the touch on this one. A page is marked seen
        // while it still shows, not when it is touched away.
        EXPECT_EQ(masks(), 1);
        EXPECT_TRUE(seen(page));
        touchAway();
    }
    EXPECT_EQ(masks(), 0);
    EXPECT_FALSE(seen(PROGRESS_GAUGE_UP)) << "not before the get-item guide";
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY) << "the touches that ended the pages charged nothing";

    charge(1.2f);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    frames(2);
    auto* spotlight = dynamic_cast<MaskDisplayByCircle*>(challenge->getChildByName("itemGetTutorial"));
    ASSERT_NE(spotlight, nullptr);
    // The spotlight has one target for each item lying on the tree.
    EXPECT_EQ(spotlight->getTargets().size(), challenge->getStage()->getTree()->getNodeItem()->getChildren().size());
    EXPECT_TRUE(seen(PROGRESS_DROP_ITEM));
    touchAway();
    EXPECT_EQ(challenge->getChildByName("itemGetTutorial"), nullptr);

    collectItems();
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_READY, 6));
    EXPECT_EQ(masks(), 1);
    EXPECT_TRUE(seen(PROGRESS_GAUGE_UP));
    touchAway();

    // Once seen, a guide never comes again.
    open(0);
    // The progress outlives the scene, so a second scene on the same save shows no page.
    skipToReady();
    EXPECT_EQ(masks(), 0);
}

TEST_F(GuidesTest, TheRareCharacterGuideHoldsTheTurnUntilItIsTouched) {
    for (int step = PROGRESS_CHALLENGE_1; step <= PROGRESS_CHALLENGE_4; ++step)
        GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(step), true);
    GameData::getInstance()->setProgress(PROGRESS_RESULT, true);
    drawValue = 0;  // the rare character arrives
    open(0);
    // The skip is tapped directly because the guide holds the scene short of READY, which is the
    // moment to look at.
    tapNode(challenge->getChildByName("btnSkip"));
    seconds(1.5f);
    EXPECT_NE(challenge->getPhase(), CHALLENGE_PHASE_READY);
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(seen(PROGRESS_RARE));
    touchAway();
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
}

TEST_F(GuidesTest, TheShockGuideFreezesTheHoldOnUntilTouched) {
    // Stops short of PROGRESS_SHOCK, the step under test.
    for (int step = PROGRESS_CHALLENGE_1; step <= PROGRESS_GAUGE_UP; ++step)
        GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(step), true);
    open(0);
    skipToReady();
    charge(2.4f);
    // The impact comes two seconds after the release; the guide 1.65 s later.
    seconds(3.5f);
    // 3.5 s falls short of 2 + 1.65 = 3.65 s, and 3.5 + 0.3 = 3.8 s lies past it, so the two
    // checks close in on the guide's moment.
    EXPECT_FALSE(director->isPaused());
    seconds(0.3f);
    ASSERT_TRUE(director->isPaused());
    EXPECT_TRUE(seen(PROGRESS_SHOCK));
    // Whatever phase the guide caught is kept, and 120 frames under the paused director must not
    // move it.
    const ChallengePhase frozen = challenge->getPhase();
    frames(120);
    EXPECT_EQ(challenge->getPhase(), frozen);
    touchAway();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_HOLDON, 3));
}

TEST_F(GuidesTest, TheGaugeDownGuideComesAtTheFirstReadyAfterAFall) {
    // With every other step in the range seen, the single mask counted at the end can only be the
    // gauge-down guide.
    for (int step = PROGRESS_CHALLENGE_1; step <= PROGRESS_RARE; ++step)
        if (step != PROGRESS_GAUGE_DOWN) GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(step), true);
    open(0);
    skipToReady();
    EXPECT_EQ(masks(), 0) << "no fall yet";
    EXPECT_FALSE(seen(PROGRESS_GAUGE_DOWN));
    charge(2.4f);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_HOLDON, 8));
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_READY, 20)) << "the hold-on lost, the sheep jumps out for a new turn";
    EXPECT_EQ(TemporaryChallengeData::getInstance()->getiFallCount(), 1);
    EXPECT_EQ(masks(), 1);
    EXPECT_TRUE(seen(PROGRESS_GAUGE_DOWN));
}

TEST_F(GuidesTest, TheCutInGuideLiftsTheCutInAboveItsDimAndPutsItBack) {
    for (int step = PROGRESS_CHALLENGE_1; step <= PROGRESS_CHALLENGE_4; ++step)
        GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(step), true);
    open(0);
    skipToReady();
    // Set after READY, since a 0 before open() would bring the rare character in as well.
    drawValue = 0;  // the cut-in comes up
    charge(1.9f);
    auto* cutin = child<CutinNormal>();
    ASSERT_NE(cutin, nullptr);
    // Read before the guide comes up, as the guide raises this order and must restore exactly this
    // value.
    const int before = cutin->getLocalZOrder();
    seconds(0.6f);
    ASSERT_TRUE(director->isPaused());
    auto* mask = child<MaskDisplayBySprite>();
    ASSERT_NE(mask, nullptr);
    EXPECT_GT(cutin->getLocalZOrder(), mask->getLocalZOrder());
    EXPECT_TRUE(seen(PROGRESS_CUT_IN));
    touchAway();
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(cutin->getLocalZOrder(), before);
}
