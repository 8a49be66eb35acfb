// The rules of a hit: each formula as a table of values and scripted draws
// (which also checks how many draws a rule takes), then the rules applied to
// the run state through a turn: the cut-in and full-gauge styles, the damage
// on both sides, the shock, the final-attack offer and the cut-in drop rule
// with its saved flags.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FieldTest.h"
#include "ScriptedDraws.h"
#include "challenge/scene/BattleFormulas.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"

namespace {
constexpr uint32_t kLow = ScriptedDraws::kLow;
constexpr uint32_t kHalf = ScriptedDraws::kHalf;
constexpr uint32_t kTop = ScriptedDraws::kTop;

TEST(BattleArithmetic, SpreadAndTruncation) {
    EXPECT_EQ(BattleFormulas::spread(0), 0.0f);
    EXPECT_EQ(BattleFormulas::spread(kHalf), 0.5f);
    EXPECT_EQ(BattleFormulas::spread(kTop), 1.0f) << "the largest draws round up to 2^32";
    EXPECT_LT(BattleFormulas::spread(0xffffff7fu), 1.0f);

    struct Case {
        float v;
        int expected;
    };
    const std::vector<Case> cases = {
        {12.99f, 12},          {0.0f, 0},          {-0.5f, 0}, {-1.0f, 0},
        {-3.5f, -2},           {-12.2f, -11},      {7.0f, 7},  {1e20f, INT_MAX},
        {-1e20f, INT_MIN + 1}, {std::nanf(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleFormulas::truncated(c.v), c.expected) << c.v;
}

TEST(BattleFormulaTables, ReleaseStyles) {
    struct Case {
        float gauge;
        std::vector<uint32_t> draws;
        ATTACK_STYLE expected;
        size_t used;
    };
    const std::vector<Case> cases = {
        {0.0f, {}, ATTACK_STYLE_NORMAL, 0},    {1.5f, {}, ATTACK_STYLE_NORMAL, 0},  // exactly 1.5 never rolls
        {1.51f, {10}, ATTACK_STYLE_CUT_IN, 1}, {1.51f, {7}, ATTACK_STYLE_NORMAL, 1},
        {3.0f, {0}, ATTACK_STYLE_CUT_IN, 1},   {3.0f, {kTop}, ATTACK_STYLE_NORMAL, 1},  // 4294967295 mod 10 is 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gauge " + std::to_string(c.gauge));
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(BattleFormulas::cutInStyle(c.gauge, draws.source()), c.expected);
        EXPECT_EQ(draws.used(), c.used);
    }
    EXPECT_EQ(BattleFormulas::gaugeMaxStyle(2.5f, 2.5f), ATTACK_STYLE_GAUGE_MAX);
    EXPECT_EQ(BattleFormulas::gaugeMaxStyle(2.6f, 2.5f), ATTACK_STYLE_GAUGE_MAX);
    EXPECT_EQ(BattleFormulas::gaugeMaxStyle(2.49f, 2.5f), ATTACK_STYLE_NORMAL);
}

TEST(BattleFormulaTables, Shock) {
    struct Case {
        const char* name;
        ATTACK_STYLE style;
        int size;
        float gauge;
        int fig;
        int overNum;
        float penalty;
        std::vector<uint32_t> draws;
        int expected;
    };
    const std::vector<Case> cases = {
        {"low spread", ATTACK_STYLE_NORMAL, 3, 2.0f, 4, 0, 0.5f, {kLow}, 3},                // 6 + 1 - 4
        {"top spread is a weak hit", ATTACK_STYLE_NORMAL, 3, 2.0f, 4, 0, 0.5f, {kTop}, 5},  // 6 + 3 - 4
        {"restarts add", ATTACK_STYLE_GAUGE_MAX, 3, 2.0f, 4, 2, 1.5f, {kLow}, 6},           // + 2 x 1.5
        {"fraction cut", ATTACK_STYLE_NONE, 3, 1.5f, 0, 0, 0.0f, {kHalf}, 6},               // 4.5 + 2
        {"negative is 0", ATTACK_STYLE_NORMAL, 1, 1.0f, 10, 0, 0.0f, {kLow}, 0},
        {"cut-in", ATTACK_STYLE_CUT_IN, 9, 3.0f, 0, 5, 2.0f, {}, 0},
        {"final attack", ATTACK_STYLE_FAIRAM, 9, 3.0f, 0, 5, 2.0f, {}, 0},
        {"finishing final attack", ATTACK_STYLE_FAIRAM_FINISH, 9, 3.0f, 0, 5, 2.0f, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(BattleFormulas::shockValue(c.style, c.size, c.gauge, c.fig, c.overNum, c.penalty, draws.source()),
                  c.expected);
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST(BattleFormulaTables, DamageAndDropCount) {
    enum Kind { Player, Enemy, Drops };
    struct Case {
        const char* name;
        Kind kind;
        int a, b, c;  // player: hard, size, phy; enemy: str, hard; drops: tree life
        float gauge;  // the gauge, or the enemy multiplier
        uint32_t draw;
        int expected;
    };
    const std::vector<Case> cases = {
        {"player", Player, 10, 2, 3, 1.0f, kLow, 11},                   // 7 + 2 - 3 + 5
        {"player grows with gauge", Player, 10, 2, 3, 2.0f, kTop, 32},  // (7 + 2 - 3 + 10) x 2
        {"player fraction", Player, 1, 0, 0, 1.0f, kLow, 5},            // 0.7 + 5
        {"player at least 1", Player, 10, 2, 100, 1.0f, kTop, 1},
        {"player gauge 0", Player, 10, 2, 3, 0.0f, kTop, 1},
        {"enemy", Enemy, 10, 4, 0, 1.0f, kLow, 7},                    // (6 + 1) x 1
        {"enemy triple", Enemy, 10, 4, 0, 3.0f, kTop, 27},            // (6 + 3) x 3
        {"enemy hard tree", Enemy, 2, 4, 0, 1.0f, kHalf, 2},          // (0 + 2) x 1
        {"enemy short press", Enemy, 2, 4, 0, 0.3f, kLow, 0},         // no lower bound
        {"drops", Drops, 100, 0, 0, 2.0f, kLow, 2},                   // (10 - 10 + 1) x 2
        {"drops fresh tree", Drops, 0, 0, 0, 1.5f, kHalf, 18},        // (10 + 2) x 1.5
        {"drops 130 life", Drops, 130, 0, 0, 3.0f, kTop, 1},          // (10 - 13 + 3) x 3 = 0
        {"drops life cut by tens", Drops, 129, 0, 0, 2.0f, kTop, 2},  // (10 - 12 + 3) x 2
        {"drops gauge 0", Drops, 0, 0, 0, 0.0f, kTop, 1},
        {"drops felled tree", Drops, -25, 0, 0, 1.0f, kLow, 13},  // (10 + 2 + 1) x 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws({c.draw});
        int got = 0;
        switch (c.kind) {
            case Player: got = BattleFormulas::playerDamage(c.a, c.b, c.c, c.gauge, draws.source()); break;
            case Enemy: got = BattleFormulas::enemyDamage(c.a, c.b, c.gauge, draws.source()); break;
            case Drops: got = BattleFormulas::dropItemNum(c.a, c.gauge, draws.source()); break;
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(draws.used(), 1u);
    }
}

TEST(BattleFormulaTables, RaisedDropCount) {
    struct Case {
        ATTACK_STYLE style;
        int count;
        bool cutInRaises;
        int expected;
    };
    const std::vector<Case> cases = {
        {ATTACK_STYLE_GAUGE_MAX, 10, false, 13}, {ATTACK_STYLE_GAUGE_MAX, 5, false, 6},
        {ATTACK_STYLE_GAUGE_MAX, 3, false, 3},   {ATTACK_STYLE_GAUGE_MAX, 1, false, 1},
        {ATTACK_STYLE_CUT_IN, 3, true, 6},       {ATTACK_STYLE_CUT_IN, 3, false, BattleFormulas::kTrashDrop},
        {ATTACK_STYLE_FAIRAM, 3, false, 50},     {ATTACK_STYLE_FAIRAM_FINISH, 1, false, 50},
        {ATTACK_STYLE_NORMAL, 7, true, 7},       {ATTACK_STYLE_NONE, 7, true, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleFormulas::riseDropCount(c.style, c.count, c.cutInRaises), c.expected)
            << "style " << c.style << " count " << c.count;
    }
}

TEST(BattleFormulaTables, FinalAttackDecision) {
    struct Case {
        const char* name;
        ATTACK_STYLE current;
        int stamina, treeLife, str, hard;
        std::vector<uint32_t> draws;
        bool offer, writeStyle;
        ATTACK_STYLE style;
        bool writeDamage;
        int damage;
    };
    const std::vector<Case> cases = {
        {"after a final attack", ATTACK_STYLE_FAIRAM, 0, 50, 10, 4, {}, false, false, ATTACK_STYLE_NORMAL, false, 0},
        {"after a finishing one",
         ATTACK_STYLE_FAIRAM_FINISH,
         0,
         0,
         10,
         4,
         {},
         false,
         false,
         ATTACK_STYLE_NORMAL,
         false,
         0},
        {"stamina left", ATTACK_STYLE_GAUGE_MAX, 1, 50, 10, 4, {}, false, true, ATTACK_STYLE_NORMAL, false, 0},
        {"tree felled", ATTACK_STYLE_CUT_IN, 0, 0, 10, 4, {}, false, true, ATTACK_STYLE_NORMAL, false, 0},
        {"it would fell the tree",
         ATTACK_STYLE_NORMAL,
         0,
         1,
         0,
         0,
         {kLow},
         true,
         true,
         ATTACK_STYLE_FAIRAM_FINISH,
         true,
         3},
        {"exactly felling",
         ATTACK_STYLE_NORMAL,
         -4,
         21,
         10,
         4,
         {kLow},
         true,
         true,
         ATTACK_STYLE_FAIRAM_FINISH,
         true,
         21},
        {"even roll offers", ATTACK_STYLE_NORMAL, -4, 100, 10, 4, {kLow, 2}, true, true, ATTACK_STYLE_FAIRAM, true, 21},
        {"odd roll declines",
         ATTACK_STYLE_NORMAL,
         0,
         100,
         10,
         4,
         {kLow, 3},
         false,
         true,
         ATTACK_STYLE_NORMAL,
         true,
         21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        const auto d = BattleFormulas::judgeFairam(c.current, c.stamina, c.treeLife, c.str, c.hard, draws.source());
        EXPECT_EQ(d.offer, c.offer);
        EXPECT_EQ(d.writeStyle, c.writeStyle);
        EXPECT_EQ(d.style, c.style);
        EXPECT_EQ(d.writeDamage, c.writeDamage);
        EXPECT_EQ(d.damage, c.damage);
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST(BattleFormulaTables, CutInDropRule) {
    struct Case {
        const char* name;
        bool seen, trashActive;
        std::vector<uint32_t> draws;
        bool raise, setSeen, writeTrash, trash;
    };
    const std::vector<Case> cases = {
        {"first cut-in ever", false, true, {}, true, true, false, false},
        {"second", true, false, {}, true, false, true, true},
        {"roll 0", true, true, {0}, true, false, false, false},
        {"roll 6", true, true, {6}, true, false, false, false},
        {"roll 8 is 0 in three bits", true, true, {8}, true, false, false, false},
        {"roll 7 refuses", true, true, {7}, false, false, true, false},
        {"roll 15 refuses", true, true, {15}, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        const auto d = BattleFormulas::judgeCutInDrop(c.seen, c.trashActive, draws.source());
        EXPECT_EQ(d.raise, c.raise);
        EXPECT_EQ(d.setCutInDrop, c.setSeen);
        EXPECT_EQ(d.writeTrashActive, c.writeTrash);
        EXPECT_EQ(d.trashActive, c.trash);
        EXPECT_EQ(draws.left(), 0u);
    }
}

// The rules on the run state, the stage being played and the saved flags.
class BattleRunTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        stage = StageData::get(0);
        // A known tree: the player's strength beats its hardness by 6 and its
        // fighting and physical values are spelled out below.
        stage->Hard = GameData::getInstance()->getStrParam() - 6;
        stage->Size = 4;
        stage->GaugeMaxBorder = 2.5f;
        stage->RestartPenaltyRate = 0.5f;
        run()->setTreeLife(40);
        run()->setStamina(10);
    }
    static TemporaryChallengeData* run() { return TemporaryChallengeData::getInstance(); }
    static GameData* gd() { return GameData::getInstance(); }

    StageState* stage = nullptr;
};

TEST_F(BattleRunTest, ReleaseDecisionsWriteTheStyleAndTheLaterOneDecides) {
    ScriptedDraws draws({20, 3});
    draws.install();
    run()->setGauge(2.5f);
    EXPECT_TRUE(ChallengeCalclations::judgedCutIn());
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_CUT_IN);

    EXPECT_FALSE(ChallengeCalclations::judgedCutIn());
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_NORMAL);
    EXPECT_TRUE(ChallengeCalclations::judgedGaugeMax()) << "a gauge at the border is a full-gauge attack";
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_GAUGE_MAX);

    run()->setGauge(1.5f);
    EXPECT_FALSE(ChallengeCalclations::judgedCutIn());
    EXPECT_FALSE(ChallengeCalclations::judgedGaugeMax());
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_NORMAL);
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(BattleRunTest, TheHitCostsBothSidesAndStoresTheShock) {
    // Each rule reads the stage record at the moment of the call.
    run()->setGauge(1.0f);
    run()->setAttackStyle(ATTACK_STYLE_NORMAL);
    run()->setiGaugeOverNum(4);
    run()->setStamina(3);
    ScriptedDraws draws({kLow, kLow, kLow});
    draws.install();

    stage->Hard = 10;
    stage->Size = gd()->getPhyParam() + 2;
    ChallengeCalclations::applyPlayerLife();
    EXPECT_EQ(run()->getStamina(), 3 - 14) << "7 + 2 + 5; the stamina is not clamped";

    stage->Hard = gd()->getStrParam() - 6;
    ChallengeCalclations::applyEnemyLife();
    EXPECT_EQ(run()->getTreeLife(), 40 - 7) << "(6 + 1) x gauge 1";

    stage->Size = gd()->getFigParam() + 2;
    EXPECT_EQ(ChallengeCalclations::applyShock(), 5) << "2 + 1 + 4 x 0.5: the largest weak hit";
    EXPECT_EQ(run()->getReboundNum(), 5);
    EXPECT_EQ(draws.left(), 0u);

    ScriptedDraws strong({kTop});
    strong.install();
    EXPECT_EQ(ChallengeCalclations::applyShock(), 7) << "2 + 3 + 2";
    EXPECT_EQ(run()->getReboundNum(), 7);

    run()->setAttackStyle(ATTACK_STYLE_CUT_IN);
    EXPECT_EQ(ChallengeCalclations::applyShock(), 0);
    EXPECT_EQ(run()->getReboundNum(), 0);
}

TEST_F(BattleRunTest, DropCountReadsTheLifeLeftAfterTheDamage) {
    run()->setGauge(2.0f);
    ScriptedDraws draws({kLow, kLow});
    draws.install();
    ChallengeCalclations::applyEnemyLife();  // 40 - (6 + 1) x 2 = 26
    ASSERT_EQ(run()->getTreeLife(), 26);
    EXPECT_EQ(ChallengeCalclations::calcDropItemNum(), 18) << "(10 - 2 + 1) x 2";
}

TEST_F(BattleRunTest, FinalAttackOfferAndItsHit) {
    run()->setStamina(0);
    run()->setTreeLife(1);
    run()->setAttackStyle(ATTACK_STYLE_GAUGE_MAX);
    ScriptedDraws draws({kLow});
    draws.install();
    EXPECT_TRUE(ChallengeCalclations::judgedFairamAttack()) << "a final attack that fells the tree is always offered";
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_FAIRAM_FINISH);
    EXPECT_EQ(run()->getFairamDamage(), 21);

    // Its hit takes exactly the stored damage, whatever the gauge, and no draw.
    run()->setGauge(0.1f);
    ChallengeCalclations::applyEnemyLife();
    EXPECT_EQ(run()->getTreeLife(), -20);
    EXPECT_EQ(ChallengeCalclations::applyShock(), 0);
    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(2), 50);

    // The end judgement after it goes by the style: no roll, no change.
    EXPECT_FALSE(ChallengeCalclations::judgedFairamAttack());
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_FAIRAM_FINISH);
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(BattleRunTest, DeclinedFinalAttackKeepsItsDamageAndSpentSheepOnly) {
    run()->setStamina(3);
    run()->setAttackStyle(ATTACK_STYLE_CUT_IN);
    ScriptedDraws draws({kLow, 1});
    draws.install();
    EXPECT_FALSE(ChallengeCalclations::judgedFairamAttack());
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_NORMAL);
    EXPECT_EQ(run()->getFairamDamage(), 0);
    EXPECT_EQ(draws.used(), 0u);

    run()->setStamina(0);  // tree life 40, damage 21: an odd roll declines
    EXPECT_FALSE(ChallengeCalclations::judgedFairamAttack());
    EXPECT_EQ(run()->getAttackStyle(), ATTACK_STYLE_NORMAL);
    EXPECT_EQ(run()->getFairamDamage(), 21) << "stored even when declined";
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(BattleRunTest, CutInDropsOverSeveralRunsWithTheSavedFlags) {
    ASSERT_FALSE(gd()->getProgress(PROGRESS_CUT_IN_DROP));
    run()->setAttackStyle(ATTACK_STYLE_CUT_IN);
    ScriptedDraws draws({3, 7});
    draws.install();

    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(3), 6) << "the first cut-in ever doubles";
    EXPECT_TRUE(store.getBool(GameData::progressKey(PROGRESS_CUT_IN_DROP), false));
    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(3), 6) << "the second arms the trash rule";
    EXPECT_TRUE(store.getBool("TrashActiveFlg", false));
    EXPECT_EQ(draws.used(), 0u);

    GameData::getInstance()->init();  // the flags come back from the store on the next launch
    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(3), 6) << "roll 3";
    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(3), BattleFormulas::kTrashDrop) << "roll 7";
    EXPECT_FALSE(store.getBool("TrashActiveFlg", true));
    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(3), 6) << "certain after a trash drop";
    EXPECT_EQ(draws.left(), 0u);

    run()->setAttackStyle(ATTACK_STYLE_NORMAL);
    EXPECT_EQ(ChallengeCalclations::calcRiseDropCount(3), 3) << "no cut-in consults no rule";
}

TEST_F(BattleRunTest, RareFallIsRecordedForTheResult) {
    PlayData::getInstance()->setRareChara(-1);
    ChallengeCalclations::recordRareFall(4);
    EXPECT_EQ(PlayData::getInstance()->getRareChara(), 4);
    EXPECT_TRUE(run()->getIsRareGetFlg());
}
}  // namespace
