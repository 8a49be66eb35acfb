// The rules and catalogue tables: the valid fixture's values, the lookups'
// rules and fallbacks, and what a broken file does to its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DataTest.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "data/TableFile.h"
#include "engine/core/Log.h"

namespace {
std::vector<int> numbersOf(const std::vector<Item*>& items) {
    std::vector<int> out;
    for (const Item* it : items) out.push_back(it->itemNumber);
    return out;
}

// Maps a table's file name to its record count. An unlisted name gives -1, so a mistyped case
// cannot pass as an emptied table, which has size 0.
int tableSize(const std::string& file) {
    if (file == StageData::kFile) return StageData::getSize();
    if (file == ItemData::kFile) return ItemData::getSize();
    if (file == RareCharaData::kFile) return RareCharaData::getSize();
    if (file == DropOfTreesData::kFile) return DropOfTreesData::getSize();
    return -1;
}

// Gives the first noted reason for the file, or an empty string if nothing was noted, in which
// case a search for any expected reason fails.
std::string problemOf(const std::string& file) {
    for (const auto& p : TableFile::problems()) {
        if (p.file == file) return p.reason;
    }
    return "";
}

// A member held to its range: int and float members alike, compared as doubles.
struct HeldCase {
    // Copies the member's value when the case is built, so the case does not depend on the record
    // afterwards. Widening an int or a float to double loses nothing.
    template <typename Member>
    HeldCase(const char* f, int r, const char* m, double e, Member v)
        : file(f), record(r), member(m), expected(e), read(static_cast<double>(v)) {}
    const char* file;
    int record;
    const char* member;
    double expected;
    double read;
};

// Collects log messages for as long as it is in scope and then puts the former sink back. It must
// be created before the load it watches. The sink holds this object's address, so the object must
// stay where it was built, and the destructor has to restore the old sink before the lines are
// destroyed.
struct LogCapture {
    LogCapture() {
        previous =
            eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { eng::setLogSink(previous); }
    std::vector<std::string> lines;
    eng::LogSink previous;
};
}  // namespace

class TablesTest : public DataTest {};

TEST_F(TablesTest, ValidTablesKeepEveryMemberAndScaleTheGaugeBorder) {
    // The size is asserted, not just expected, because an index past the end quietly gives another
    // record and the checks below would then compare the wrong one.
    ASSERT_EQ(StageData::getSize(), 10);
    const StageState* s = StageData::get(0);
    EXPECT_EQ(s->stageNumber, 1);
    EXPECT_EQ(s->treeFileName_a, "tree1_a.png");
    EXPECT_EQ(s->treeFileName_b_off, "tree1_b_off.png");
    EXPECT_EQ(s->treeName, "Tree 1");
    EXPECT_EQ(s->appearItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(s->Durable, 101);
    EXPECT_EQ(s->Size, 7);
    EXPECT_EQ(s->Hard, 10);
    EXPECT_EQ(s->RareArrivalRate, 3);
    EXPECT_EQ(s->RareFallRate, 2);
    EXPECT_EQ(s->RareMaxEncount, 1);
    EXPECT_EQ(s->ClearBonus, 2);
    EXPECT_FLOAT_EQ(s->GaugeSpeedRate, 2.0f);  // written as an integer
    EXPECT_FLOAT_EQ(s->RestartPenaltyRate, 0.5f);
    EXPECT_EQ(s->readyMessageCount, 3);
    EXPECT_EQ(s->clearMessageCount, 2);
    EXPECT_EQ(s->clearFailMessageCount, 1);

    // File values 0.5, 1000 and 150 are held to 1..300, then scaled by 0.01.
    EXPECT_FLOAT_EQ(StageData::getByStageNumber(1)->GaugeMaxBorder, 0.01f);
    EXPECT_FLOAT_EQ(StageData::getByStageNumber(2)->GaugeMaxBorder, 3.0f);
    EXPECT_FLOAT_EQ(StageData::getByStageNumber(3)->GaugeMaxBorder, 1.5f);

    ASSERT_EQ(ItemData::getSize(), 10);
    const Item* item = ItemData::get(1);
    EXPECT_EQ(item->itemName, "Item 1");
    EXPECT_EQ(item->readName, "item 1");
    EXPECT_EQ(item->fileName, "item_1.png");
    EXPECT_EQ(item->itemRarity, 2);
    EXPECT_EQ(item->itemCategory, 0);
    EXPECT_FLOAT_EQ(item->AppearRate_Morning, 2.0f);
    EXPECT_FLOAT_EQ(item->AppearRate_Afternoon, 1.5f);
    EXPECT_FLOAT_EQ(item->AppearRate_Evening, 0.25f);
    EXPECT_EQ(item->ConversionValue, 20);

    ASSERT_EQ(RareCharaData::getSize(), 10);
    EXPECT_EQ(RareCharaData::get(3)->anmFileName1, "rare3_1.png");
    EXPECT_EQ(RareCharaData::getAllItem().size(), 10u);
    ASSERT_EQ(DropOfTreesData::getSize(), 10);
    EXPECT_EQ(DropOfTreesData::get(2)->FileName, "droplet_3.png");
    EXPECT_EQ(DropOfTreesData::getAllItem()[9]->dropName, "Droplet 9");
    EXPECT_TRUE(TableFile::problems().empty());
}

TEST_F(TablesTest, OnlyTheFirstRulesRecordCounts) {
    GameRegulation r = GameData::getInstance()->getReg();
    // getReg() also answers when the rules are unusable, with zeros, so the flag is checked next
    // to the values.
    EXPECT_TRUE(GameData::getInstance()->isRegUsable());
    EXPECT_EQ(r.HornInitialValue, 10);
    EXPECT_EQ(r.PhysicalGrowthCost, 200);
    EXPECT_EQ(r.FightingGrowthValue, 4);
    EXPECT_EQ(r.MaxLevel, 200);
    EXPECT_FLOAT_EQ(r.RewardsBonus, 1.5f);
    EXPECT_EQ(r.BonusFrequency, 3);
}

TEST_F(TablesTest, StageByNumberFallsBackToTheSecondStage) {
    // The fixture holds stage numbers 1, 2, 4, 3, 5, ... in that order.
    struct Case {
        int number;
        int expectedPosition;
    };
    // Number 3 sits at position 3 and number 4 at position 2, so a lookup that took number - 1 as
    // the position would fail on both. The last three numbers exist nowhere and give position 1,
    // the second stage.
    for (Case c : {Case{3, 3}, Case{4, 2}, Case{10, 9}, Case{11, 1}, Case{0, 1}, Case{-1, 1}}) {
        EXPECT_EQ(StageData::getByStageNumber(c.number), StageData::get(c.expectedPosition)) << c.number;
    }
}

TEST_F(TablesTest, ItemsOfAStageFollowTheCursorRule) {
    struct Case {
        int stageNumber;
        std::vector<int> items;
    };
    // The item table is walked in order, and each item is searched for in the stage's list from
    // the cursor on; a match moves the cursor past it. With [2, 5, 7] the items match one after
    // the other. With [5, 2] item 2 matches the second entry first, which leaves 5 behind.
    for (const Case& c : {Case{2, {2, 5, 7}},      // listed [2, 5, 7]
                          Case{4, {2}},            // listed [5, 2]: 5 lies before the cursor when item 5 is reached
                          Case{5, {}},             // lists nothing
                          Case{99, {2, 5, 7}}}) {  // unknown number: the second stage
        EXPECT_EQ(numbersOf(ItemData::getItemsByStageNumber(c.stageNumber)), c.items) << c.stageNumber;
    }
    // The stages' results are joined by stage number, not by table position: 3 and 4 from stage 3
    // come before the single 2 from stage 4, although stage 4 stands earlier in the table. Items
    // found on several stages are repeated.
    EXPECT_EQ(numbersOf(ItemData::getAllItemSortByStage(true)),
              (std::vector<int>{0, 1, 2, 5, 7, 3, 4, 2, 3, 8, 6, 7, 8, 9}));
}

TEST_F(TablesTest, StageOfAnItemIsTheFirstInTableOrder) {
    EXPECT_EQ(StageData::getStageStateByItemID(3)->stageNumber, 3);  // on stages 3 and 6
    EXPECT_EQ(StageData::getStageStateByItemID(5)->stageNumber, 2);  // on stages 2 and 4
    // Unlike the lookup by stage number, this one has no fallback, so a caller has to handle null.
    EXPECT_EQ(StageData::getStageStateByItemID(99), nullptr);
    // The table holds ten items, so 42 is out of range and gives the first record.
    EXPECT_EQ(ItemData::get(42), ItemData::get(0));
}

TEST_F(TablesTest, TrashSkipsTheFirstPositionUnlessItIsTheOnlyOne) {
    EXPECT_EQ(numbersOf(ItemData::getAllTrash()), (std::vector<int>{4, 9}));
    // The override folder is searched first. A table found there hides the one of the same name in
    // "valid", and the remaining tables still come from "valid".
    loadTables({"trash_first", "valid"});
    EXPECT_EQ(numbersOf(ItemData::getAllTrash()), (std::vector<int>{0}));
}

TEST_F(TablesTest, ABadFrameEmptiesTheTableQuietlyAndNotesWhy) {
    struct Case {
        const char* folder;
        const char* file;
        const char* reason;
    };
    // Each folder spoils the outer structure of one table. The reason must name the key at fault
    // in quotes, or the level that failed.
    const Case cases[] = {
        {"tag_blank", StageData::kFile, "\"name\""}, {"tag_caps", StageData::kFile, "\"name\""},
        {"no_data", ItemData::kFile, "\"data\""},    {"data_not_array", ItemData::kFile, "\"data\""},
        {"not_json", RareCharaData::kFile, "JSON"},  {"root_array", DropOfTreesData::kFile, "root"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of one load from being counted in the next.
        LogCapture log;
        loadTables({c.folder, "valid"});
        EXPECT_EQ(tableSize(c.file), 0) << c.folder;
        EXPECT_NE(problemOf(c.file).find(c.reason), std::string::npos) << c.folder << ": " << problemOf(c.file);
        EXPECT_TRUE(log.lines.empty()) << c.folder << ": " << (log.lines.empty() ? "" : log.lines[0]);
        // The other tables stay whole, so one note is expected. It also shows that notes from the
        // previous case do not pile up over a reload.
        EXPECT_EQ(TableFile::problems().size(), 1u) << c.folder;
    }
}

TEST_F(TablesTest, AMalformedRecordEmptiesTheTableAndLogsWhere) {
    struct Case {
        const char* folder;
        const char* file;
        const char* member;
        const char* what;
    };
    // Here the structure is sound but one record is not. A single bad member still empties the
    // whole table, and unlike a bad frame it is logged. The member path names nested objects and,
    // for lists, the index inside the record, as in "appearItems"[3].
    const Case cases[] = {
        {"missing_member", StageData::kFile, "\"regulations\".\"Hard\"", "missing"},
        {"missing_list_member", StageData::kFile, "\"appearItems\"[3].\"appearItemID\"", "missing"},
        {"wrong_type", ItemData::kFile, "\"itemRarity\"", "not a number"},
        {"out_of_range", RareCharaData::kFile, "\"Kind\"", "32-bit"},
        {"not_integer", DropOfTreesData::kFile, "\"Kind\"", "not an integer"},
        {"float_range", ItemData::kFile, "\"regulations\".\"AppearRate_Evening\"", "float range"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        loadTables({c.folder, "valid"});
        EXPECT_EQ(tableSize(c.file), 0) << c.folder;
        // Asserted because the next line reads the first entry, which does not exist if nothing
        // was logged.
        ASSERT_EQ(log.lines.size(), 1u) << c.folder;
        const std::string& line = log.lines[0];
        // Records are counted from 0. The "not_integer" fixture is expected to fail in its first
        // record, the others in their second.
        const std::string record = std::string(c.folder) == "not_integer" ? "record 0" : "record 1";
        // The parts are searched for one by one, so the test does not fix their order or the words
        // between them.
        for (const std::string& part : {std::string(c.file), record, std::string(c.member), std::string(c.what)}) {
            EXPECT_NE(line.find(part), std::string::npos) << c.folder << ": " << line << " lacks " << part;
        }
        EXPECT_FALSE(problemOf(c.file).empty()) << c.folder;
    }
}

// A value that parses but lies outside what the game can use is held to the
// nearest usable one, the table stays whole, and the log names the file, the
// record and the member.
TEST_F(TablesTest, ValuesTheGameCannotUseAreHeldAndNamed) {
    LogCapture log;
    loadTables({"out_of_use", "valid"});
    // These three must hold before the records are read: an emptied table would still hand out a
    // record, and the cases would compare values that never came from the file.
    ASSERT_EQ(StageData::getSize(), 10);
    ASSERT_EQ(ItemData::getSize(), 10);
    ASSERT_TRUE(GameData::getInstance()->isRegUsable());
    const StageState& first = *StageData::get(0);
    const StageState& second = *StageData::get(1);
    const Item& item = *ItemData::get(1);
    const GameRegulation rules = GameData::getInstance()->getReg();
    // The number in the member text is the one the file holds, and the next column is what the
    // game gets. Values can be held from above, as 2147483647 to 20, or from below, as -3 to 0.
    // The limit 0.1f is written as a float because the member is one: 0.1 as a double differs from
    // it by more than the comparison allows.
    const HeldCase cases[] = {
        {StageData::kFile, 0, "\"messageCounts\".\"readyMessageCount\" is 2147483647", 20, first.readyMessageCount},
        {StageData::kFile, 0, "\"messageCounts\".\"clearMessageCount\" is 2147483647", 20, first.clearMessageCount},
        {StageData::kFile, 0, "\"regulations\".\"GaugeSpeedRate\" is 0", 0.1f, first.GaugeSpeedRate},
        {StageData::kFile, 0, "\"regulations\".\"ClearBonus\" is 2147483647", 100, first.ClearBonus},
        {StageData::kFile, 0, "\"regulations\".\"RareArrivalRate\" is 0", 1, first.RareArrivalRate},
        {StageData::kFile, 1, "\"regulations\".\"GaugeSpeedRate\" is 1000", 30, second.GaugeSpeedRate},
        {StageData::kFile, 1, "\"messageCounts\".\"clearFailMessageCount\" is -3", 0, second.clearFailMessageCount},
        {StageData::kFile, 1, "\"regulations\".\"Durable\" is 0", 1, second.Durable},
        {StageData::kFile, 1, "\"regulations\".\"RestartPenaltyRate\" is -2.5", 0, second.RestartPenaltyRate},
        {ItemData::kFile, 1, "\"regulations\".\"AppearRate_Morning\" is -1", 0, item.AppearRate_Morning},
        {ItemData::kFile, 1, "\"regulations\".\"ConversionValue\" is -5", 0, item.ConversionValue},
        {GameData::kRulesFile, 0, "\"MaxLevel\" is 0", 1, rules.MaxLevel},
        {GameData::kRulesFile, 0, "\"HornGrowthCost\" is -100", 0, rules.HornGrowthCost},
        {GameData::kRulesFile, 0, "\"RewardsBonus\" is -1", 0, rules.RewardsBonus},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_DOUBLE_EQ(c.read, c.expected);
        // Rebuilds the start of the expected message, for instance the file name followed by:
        // record 1, member "regulations"."Durable" is 0.
        const std::string line = std::string(c.file) + ": record " + std::to_string(c.record) + ", member " + c.member;
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  1);
    }
    // Each case matched exactly one line, so equal totals mean that no other value was held or
    // reported.
    EXPECT_EQ(log.lines.size(), std::size(cases)) << "nothing else is said";
    // A held value is only logged. The problem list is for files whose table could not be used.
    EXPECT_TRUE(TableFile::problems().empty());
}

TEST_F(TablesTest, UnusableRulesAreNoted) {
    struct Case {
        const char* folder;
        const char* reason;
    };
    for (Case c : {Case{"rules_empty", "empty"}, Case{"rules_missing_member", "\"MaxLevel\""}}) {
        // The captured lines are not checked here; the capture only keeps them from the former
        // sink.
        LogCapture log;
        loadTables({c.folder, "valid"});
        EXPECT_FALSE(GameData::getInstance()->isRegUsable()) << c.folder;
        // Callers still get a rules record when the file is unusable, so code that needs real
        // costs has to ask isRegUsable() first.
        EXPECT_EQ(GameData::getInstance()->getReg().HornGrowthCost, 0) << c.folder;
        EXPECT_NE(problemOf(GameData::kRulesFile).find(c.reason), std::string::npos) << c.folder;
    }
}

// With no table at all, every lookup still gives a record or an empty list.
TEST_F(TablesTest, LookupsOnEmptyTablesAreSafe) {
    // No "valid" folder stands behind this one, so no file is found. The set-up had already loaded
    // the full tables, so the checks below also show that a failed load drops the earlier records.
    loadTables({"nowhere"});
    for (const char* file :
         {StageData::kFile, ItemData::kFile, RareCharaData::kFile, DropOfTreesData::kFile, GameData::kRulesFile}) {
        EXPECT_EQ(problemOf(file), "not found") << file;
    }
    EXPECT_EQ(StageData::get(0)->appearItems.size(), 0u);
    // The stand-by record given for an empty table keeps Durable at 1 or more, the same lower
    // limit that loaded stages are held to.
    EXPECT_GE(StageData::get(0)->Durable, 1);
    // There is no second stage to fall back to, so a lookup by number ends at the same record as
    // an index out of range.
    EXPECT_EQ(StageData::getByStageNumber(1), StageData::get(-1));
    EXPECT_EQ(StageData::getStageStateByItemID(0), nullptr);
    EXPECT_EQ(ItemData::get(0)->itemNumber, 0);
    EXPECT_TRUE(ItemData::getItemsByStageNumber(1).empty());
    EXPECT_TRUE(ItemData::getAllItemSortByStage(false).empty());
    // The list has one entry even without items, so a caller can take the first element, but it
    // must not read the size as a number of real trash items.
    EXPECT_EQ(ItemData::getAllTrash().size(), 1u);
    EXPECT_EQ(RareCharaData::get(0)->charaName, "");
    EXPECT_EQ(DropOfTreesData::get(5)->dropName, "");
}
