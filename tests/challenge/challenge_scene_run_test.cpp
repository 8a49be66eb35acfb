// A challenge played through touches and frames: the opening and its skip,
// a weak hit and its items, an overrun charge, the hold-on won and lost, two
// falls, a first clear with its droplet and bonus, and the hand-over.
#include "ChallengeSceneTest.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/runtime/DebugProbe.h"

namespace {
TemporaryChallengeData* runState() { return TemporaryChallengeData::getInstance(); }
}  // namespace

TEST_F(ChallengeSceneTest, SkipReachesTheReadySheep) {
    open(0);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_OPENING);
    EXPECT_EQ(eng::probe::read("phase"), CHALLENGE_PHASE_OPENING);
    skipToReady();
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_READY);
    EXPECT_EQ(challenge->getChildByName("btnSkip"), nullptr);
}

TEST_F(ChallengeSceneTest, AWeakHitDropsItemsThatAreCollectedBeforeTheNextTurn) {
    open(0);
    skipToReady();
    charge(1.2f);
    EXPECT_EQ(challenge->getPhase(), CHALLENGE_PHASE_ATTACK);
    ASSERT_TRUE(waitFor(CHALLENGE_PHASE_COLLECT, 8));
    EXPECT_LT(runState()->getStamina(), 100);
    EXPECT_LT(runState()->getTreeLife(), 100);
    EXPECT_GT(challenge->getStage()->getTree()->countItem(), 0);
    collectItems();
    EXPECT_TRUE(waitFor(CHALLENGE_PHASE_READY, 6));
    EXPECT_FALSE(runState()->getItem().empty());
}
