// The tables that ship with the game load whole and agree with each other.
#include <gtest/gtest.h>

#include <set>

#include "DataTest.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "data/TableFile.h"
#include "engine/platform/FileUtils.h"

// Runs the data tests' set-up against the shipped tables. The base set-up has to come first
// because it loads the fixture tables and sets the asset root itself; called later, it would
// replace the shipped data. The store, host, clock and writable folder stay the test ones.
class ShippedTablesTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(SHIPPED_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"data"});
        StageData::getInstance()->init();
        ItemData::getInstance()->init();
        RareCharaData::getInstance()->init();
        DropOfTreesData::getInstance()->init();
        relaunch();
    }
};

TEST_F(ShippedTablesTest, EveryTableLoadsAndEveryListedItemIsFound) {
    for (const auto& p : TableFile::problems()) ADD_FAILURE() << p.file << ": " << p.reason;
    EXPECT_TRUE(GameData::getInstance()->isRegUsable());
    EXPECT_GE(GameData::getInstance()->getReg().MaxLevel, 200);

    ASSERT_EQ(StageData::getSize(), 10);
    EXPECT_EQ(RareCharaData::getSize(), 10);
    EXPECT_EQ(DropOfTreesData::getSize(), 10);
    // An index without a record gives the first record, so comparing addresses shows that each
    // index reaches its own position.
    for (int i = 0; i < ItemData::getSize(); ++i) EXPECT_EQ(ItemData::get(i), ItemData::get(0) + i) << i;

    std::set<int> stageNumbers;
    for (int n = 1; n <= 10; ++n) {
        const StageState* s = StageData::getByStageNumber(n);
        // An unknown stage number falls back to the second stage. A missing number would thus add
        // that stage's number again and leave the set below ten.
        stageNumbers.insert(s->stageNumber);
        std::vector<int> found;
        for (const Item* it : ItemData::getItemsByStageNumber(n)) found.push_back(it->itemNumber);
        // The lookup walks the item table forwards, so a list out of table order loses entries:
        // [5, 2] would yield only 2. Equality therefore checks the order of the list as well as
        // its items.
        EXPECT_EQ(found, s->appearItems) << "stage " << n << " lists items the lookup cannot find";
        EXPECT_FALSE(found.empty()) << n;
        EXPECT_GT(s->RareArrivalRate, 0) << n;
        EXPECT_GT(s->RareFallRate, 0) << n;
    }
    EXPECT_EQ(stageNumbers.size(), 10u);
    // The collection is complete once every item but the trash is found, so
    // each of those items must drop somewhere.
    std::set<const Item*> trash;
    // Records are compared by address, which works because both lookups point into the same item
    // table.
    for (const Item* it : ItemData::getAllTrash()) trash.insert(it);
    for (int i = 0; i < ItemData::getSize(); ++i) {
        const Item* it = ItemData::get(i);
        if (!trash.count(it)) {
            EXPECT_NE(StageData::getStageStateByItemID(i), nullptr) << it->itemName;
        }
    }
}
