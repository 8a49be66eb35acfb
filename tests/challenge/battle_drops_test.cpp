// Which items a hit shakes loose and the clear bonus: the unlocked ranks,
// the rank weights (with the appear rate of the item numbered as the rank),
// one pick, whole picks on a small stage, trash picks; then the choice on the
// run: raising by attack style, trash drops from the cut-in rule and from the
// debug switch, the order of the returned items and of the recorded numbers,
// and the bonus of a first clear only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldTest.h"
#include "ScriptedDraws.h"
#include "challenge/scene/DropRules.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
std::vector<int> numbersOf(const std::vector<eng::Ptr<DropItem>>& items) {
    std::vector<int> out;
    for (const auto& item : items) out.push_back(item->getNumber());
    return out;
}

TEST(DropPickTables, UnlockedRanks) {
    struct Case {
        int size, treeLife, expected;
    };
    const std::vector<Case> cases = {
        {8, 100, 1}, {8, 40, 1},   {8, 35, 1}, {8, 30, 2},   {8, 12, 6}, {8, 0, 8},
        {8, -3, 8},  {8, -100, 8}, {4, 7, 3},  {1, 1000, 1}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropPicks::unlockedRanks(c.size, c.treeLife), c.expected) << c.size << " items, life " << c.treeLife;
    }
}

TEST(DropPickTables, RankTotals) {
    // Rarities in any order; rank j's rate belongs to the item numbered j.
    struct Case {
        const char* name;
        std::vector<float> rates;  // by item number
        int c, first;
        std::vector<int> expected;
    };
    const std::vector<int> rarities = {3, 1, 4, 2};  // ranks 1, 2, 3, 4: weights 4, 3, 2, 1 x rate
    const std::vector<Case> cases = {
        {"all ranks", {1, 2, 0.5f, 1}, 4, 0, {4, 10, 11, 12}},
        {"from the middle", {1, 2, 0.5f, 1}, 4, 2, {1, 2}},
        {"commonest only", {1, 2, 0.5f, 1}, 1, 0, {4}},
        {"weights cut toward zero", {0.3f, 0.3f, 0.3f, 0.3f}, 4, 0, {1, 1, 1, 1}},  // 1.2, 0.9, 0.6, 0.3
        {"a negative sum steps up", {-1, 2, 0, 0}, 3, 0, {-3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DropPicks::rankTotals(rarities, c.c, c.first, [&](int j) { return c.rates.at(size_t(j)); }),
                  c.expected);
    }
}

TEST(DropPickTables, OnePick) {
    struct Case {
        const char* name;
        std::vector<int> totals;
        int first, size;
        std::vector<uint32_t> draws;
        int expected;
    };
    const std::vector<Case> cases = {
        {"r 1", {5, 8, 10}, 0, 3, {0}, 0},
        {"r 5 still the first", {5, 8, 10}, 0, 3, {4}, 0},
        {"r 6", {5, 8, 10}, 0, 3, {5}, 1},
        {"r 10", {5, 8, 10}, 0, 3, {9}, 2},
        {"draws wrap", {5, 8, 10}, 0, 3, {10}, 0},
        {"unsigned remainder", {5, 8, 10}, 0, 3, {ScriptedDraws::kTop}, 1},  // 4294967295 mod 10 + 1 = 6
        {"zero-weight rank skipped", {0, 0, 3}, 0, 3, {0}, 2},
        {"moved up by first", {3, 6}, 2, 5, {3}, 3},
        {"held below size", {3, 6}, 2, 3, {3}, 2},
        {"no positive weight: first item, no draw", {0, 0}, 0, 3, {}, 0},
        {"negative total: first item", {-3}, 0, 3, {}, 0},
        {"no items: nothing", {}, 0, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(DropPicks::pickPosition(c.totals, c.first, c.size, draws.source()), c.expected);
        EXPECT_EQ(draws.left(), 0u);
    }
}

// A stage of four items numbered 10 to 13, whose rank weights take the appear
// rates of the items numbered 0 to 3.
class SmallStage {
public:
    SmallStage() {
        const int rarity[4] = {3, 1, 4, 2};
        for (int i = 0; i < 4; ++i) {
            table[size_t(10 + i)].itemNumber = 10 + i;
            table[size_t(10 + i)].itemRarity = rarity[i];
            // The stage's own rates would always pick the first item.
            table[size_t(10 + i)].AppearRate_Morning = 0;
        }
        const float morning[4] = {1, 2, 0.5f, 1};
        const float afternoon[4] = {0, 0, 0, 5};
        for (int j = 0; j < 4; ++j) {
            table[size_t(j)].itemNumber = j;
            table[size_t(j)].AppearRate_Morning = morning[j];
            table[size_t(j)].AppearRate_Afternoon = afternoon[j];
            table[size_t(j)].AppearRate_Evening = 0;
        }
        for (int i = 10; i < 14; ++i) stage.push_back(&table[size_t(i)]);
    }
    std::vector<int> pick(int treeLife, bool rareFell, DAY_TYPE day, std::vector<uint32_t> values,
                          size_t* left = nullptr) const {
        ScriptedDraws draws(std::move(values));
        auto out = DropPicks::pickItems(
            stage, treeLife, rareFell, day, int(draws.left()), [this](int n) { return &table.at(size_t(n)); },
            draws.source());
        if (left) *left = draws.left();
        return out;
    }

    std::vector<Item> table = std::vector<Item>(14);
    std::vector<const Item*> stage;
};

TEST(DropPickTables, PicksOnASmallStage) {
    const SmallStage s;
    struct Case {
        const char* name;
        int treeLife;
        bool rareFell;
        DAY_TYPE day;
        std::vector<uint32_t> draws;  // one pick per draw
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"every rank, morning", 0, false, DAY_TYPE_MORNING, {0, 4, 10, 11}, {10, 11, 12, 13}},
        {"full life: the first item", 100, false, DAY_TYPE_MORNING, {ScriptedDraws::kTop, 5, 0}, {10, 10, 10}},
        {"one rank more per 5 lost", 14, false, DAY_TYPE_MORNING, {0, 4, 9}, {10, 11, 11}},  // c = 2: totals 4, 10
        {"rare fell: upper half", 0, true, DAY_TYPE_MORNING, {0, 1}, {12, 13}},
        {"rare fell with one rank", 100, true, DAY_TYPE_MORNING, {7}, {10}},
        {"afternoon rates", 0, false, DAY_TYPE_AFTERNOON, {0, 3}, {13, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t left = 99;
        EXPECT_EQ(s.pick(c.treeLife, c.rareFell, c.day, c.draws, &left), c.expected);
        EXPECT_EQ(left, 0u);
    }
    // No weight in the evening: the first item, without a draw.
    ScriptedDraws none;
    EXPECT_EQ(DropPicks::pickItems(
                  s.stage, 0, false, DAY_TYPE_NIGHT, 2, [&](int n) { return &s.table.at(size_t(n)); }, none.source()),
              (std::vector<int>{10, 10}));
    EXPECT_TRUE(DropPicks::pickItems(
                    {}, 0, false, DAY_TYPE_MORNING, 5, [&](int n) { return &s.table.at(size_t(n)); }, none.source())
                    .empty());
}

TEST(DropPickTables, TrashPicks) {
    Item a, b, c;
    a.itemNumber = 137;
    b.itemNumber = 138;
    c.itemNumber = 139;
    ScriptedDraws draws({4, 2, 3});
    EXPECT_EQ(DropPicks::pickTrash({&a, &b, &c}, 3, draws.source()), (std::vector<int>{138, 139, 137}));
    EXPECT_TRUE(DropPicks::pickTrash({}, 3, draws.source()).empty());
}

// The same small stage on the real tables: stage 1 lists items 10 to 13.
class DropRunTest : public FieldTest {
protected:
    static constexpr int kPictured[] = {10, 11, 12, 13, 137, 138, 139, 140, 141, 142};

    void SetUp() override {
        FieldTest::SetUp();
        playStage(0);
        StageData::get(0)->appearItems = {10, 11, 12, 13};
        const SmallStage small;
        for (int n : {0, 1, 2, 3, 10, 11, 12, 13}) copyRules(n, small.table[size_t(n)]);
        // Trash 137 to 142: rarities 1, 2, 3, 1, 2, 3.
        for (int n = 137; n <= 142; ++n) ItemData::get(n)->itemRarity = 1 + (n - 137) % 3;
        for (int n : kPictured) frame(ItemData::get(n)->fileName, 60, 60);
        PlayData::getInstance()->setTimeZone(DAY_TYPE_MORNING);
        run()->setTreeLife(0);
        run()->setAttackStyle(ATTACK_STYLE_NORMAL);
    }
    void TearDown() override {
        for (int n : kPictured) eng::SpriteFrameCache::instance().removeSpriteFrameByName(ItemData::get(n)->fileName);
        ItemData::getInstance()->init();
        StageData::getInstance()->init();
        FieldTest::TearDown();
    }
    static void copyRules(int n, const Item& from) {
        Item* to = ItemData::get(n);
        ASSERT_EQ(to->itemNumber, n);
        to->itemRarity = from.itemRarity;
        to->AppearRate_Morning = from.AppearRate_Morning;
        to->AppearRate_Afternoon = from.AppearRate_Afternoon;
        to->AppearRate_Evening = from.AppearRate_Evening;
    }
    static TemporaryChallengeData* run() { return TemporaryChallengeData::getInstance(); }
};

TEST_F(DropRunTest, AHitIsReturnedByRarityAndRecordedInPickOrder) {
    ScriptedDraws draws({11, 0, 4});
    draws.install();
    auto items = DropRules::makeDropItem(3, false);
    EXPECT_EQ(run()->getOneChargeItem(), (std::vector<int>{13, 10, 11}));
    EXPECT_EQ(numbersOf(items), (std::vector<int>{11, 13, 10})) << "rarities 1, 2, 3";
    EXPECT_TRUE(run()->getItem().empty()) << "the run's list fills at the collect step";
    EXPECT_EQ(draws.left(), 0u);

    ScriptedDraws more({0});
    more.install();
    DropRules::makeDropItem(1, false);
    EXPECT_EQ(run()->getOneChargeItem(), (std::vector<int>{13, 10, 11, 10})) << "appended";
}

TEST_F(DropRunTest, TheAttackStyleSetsHowManyFall) {
    eng::Random::setUniformSource([] { return 0u; });
    struct Case {
        ATTACK_STYLE style;
        int count;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {ATTACK_STYLE_NONE, 3, 3},      {ATTACK_STYLE_GAUGE_MAX, 3, 3},
        {ATTACK_STYLE_GAUGE_MAX, 5, 6}, {ATTACK_STYLE_CUT_IN, 3, 6},  // the first cut-in ever
        {ATTACK_STYLE_FAIRAM, 2, 50},   {ATTACK_STYLE_FAIRAM_FINISH, 1, 50},
    };
    for (const Case& c : cases) {
        run()->setAttackStyle(c.style);
        const DropRules::Choice choice = DropRules::chooseDropItems(c.count, false);
        EXPECT_EQ(choice.numbers.size(), c.expected) << "style " << c.style;
        EXPECT_FALSE(choice.trash);
    }
}

TEST_F(DropRunTest, ARefusedCutInDropsTrashOfTheUnraisedCount) {
    GameData::getInstance()->setProgress(PROGRESS_CUT_IN_DROP, true);
    GameData::getInstance()->setTrashActiveFlg(true);
    run()->setAttackStyle(ATTACK_STYLE_CUT_IN);
    ScriptedDraws draws({7, 4, 0, 5});  // the refusal, then one draw per trash item
    draws.install();
    auto items = DropRules::makeDropItem(3, true);
    EXPECT_EQ(run()->getOneChargeItem(), (std::vector<int>{141, 137, 142})) << "recorded, so it is paid";
    EXPECT_EQ(numbersOf(items), (std::vector<int>{137, 141, 142})) << "sorted like any drop";
    EXPECT_FALSE(GameData::getInstance()->getTrashActiveFlg());
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(DropRunTest, TheDebugTrashSwitchMakesOneTrashDropAfterTheCutInRuleRan) {
    StageData::getInstance()->setTrashFlg(true);
    run()->setAttackStyle(ATTACK_STYLE_CUT_IN);
    ScriptedDraws draws({1, 2});
    draws.install();
    const DropRules::Choice choice = DropRules::chooseDropItems(2, false);
    EXPECT_TRUE(choice.trash);
    EXPECT_EQ(choice.numbers, (std::vector<int>{138, 139}));
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_CUT_IN_DROP)) << "the first cut-in's rule still ran";
    EXPECT_FALSE(StageData::getInstance()->getTrashFlg());

    ScriptedDraws next({0});
    next.install();
    run()->setAttackStyle(ATTACK_STYLE_NORMAL);
    EXPECT_FALSE(DropRules::chooseDropItems(1, false).trash);
}

TEST_F(DropRunTest, AStageWithoutItemsOrWeightsNeverDividesByZero) {
    ScriptedDraws none;
    none.install();
    for (int n : {0, 1, 2, 3}) ItemData::get(n)->AppearRate_Morning = 0;
    EXPECT_EQ(DropRules::chooseDropItems(2, true).numbers, (std::vector<int>{10, 10})) << "the stage's first item";

    StageData::get(0)->appearItems.clear();
    EXPECT_TRUE(DropRules::makeDropItem(4, false).empty());
    EXPECT_TRUE(run()->getOneChargeItem().empty());
    EXPECT_TRUE(DropRules::makeClearBonus(3).empty());
}

TEST_F(DropRunTest, TheClearBonusComesWithTheFirstClearOnly) {
    ASSERT_EQ(GameData::getInstance()->getClearStage(), -1);
    run()->setAttackStyle(ATTACK_STYLE_CUT_IN);  // no raising and no trash for the bonus
    run()->setTreeLife(-4);
    ScriptedDraws draws({11, 10, 4});
    draws.install();
    auto bonus = DropRules::makeClearBonus(3);
    EXPECT_EQ(numbersOf(bonus), (std::vector<int>{11, 13, 12})) << "sorted: rarities 1, 2 and 4";
    EXPECT_EQ(run()->getItem(), (std::vector<int>{13, 12, 11})) << "the run's list, in pick order";
    EXPECT_TRUE(run()->getOneChargeItem().empty());
    EXPECT_EQ(draws.left(), 0u);

    GameData::getInstance()->setClearStage();  // stage 1 now cleared
    ScriptedDraws none;
    none.install();
    EXPECT_TRUE(DropRules::makeClearBonus(3).empty());
    EXPECT_EQ(run()->getItem().size(), 3u);
}
}  // namespace
