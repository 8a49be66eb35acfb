// The tables that ship with the game hold to what the rules that read them
// need, and every picture that they name has been baked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataTest.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "data/TableFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/PlistValue.h"

namespace fs = std::filesystem;

namespace {

float rateAt(const Item& item, int dayType) {
    switch (dayType) {
        case 0: return item.AppearRate_Morning;
        case 1: return item.AppearRate_Afternoon;
        default: return item.AppearRate_Evening;
    }
}

// The medal that the item lists show for a rarity.
int medalOf(int rarity) {
    if (rarity >= 20) return 4;
    if (rarity >= 17) return 3;
    if (rarity >= 12) return 2;
    if (rarity >= 7) return 1;
    return 0;
}

// A hidden name shows one "？" per three bytes and long names are shrunk by
// their byte count, so shown names must be made of three-byte characters only.
bool allThreeByteCharacters(const std::string& s) {
    for (size_t i = 0; i < s.size(); i += 3) {
        if ((static_cast<unsigned char>(s[i]) & 0xF0) != 0xE0 || i + 3 > s.size()) return false;
    }
    return !s.empty();
}

}  // namespace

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

    static std::vector<int> stageItems(int stageNumber) {
        std::vector<int> found;
        for (const Item* it : ItemData::getItemsByStageNumber(stageNumber)) found.push_back(it->itemNumber);
        return found;
    }
};

TEST_F(ShippedTablesTest, EveryTableLoadsWhole) {
    for (const auto& p : TableFile::problems()) ADD_FAILURE() << p.file << ": " << p.reason;
    EXPECT_TRUE(GameData::getInstance()->isRegUsable());
    ASSERT_EQ(StageData::getSize(), 10);
    EXPECT_EQ(RareCharaData::getSize(), 10);
    EXPECT_EQ(DropOfTreesData::getSize(), 10);
    EXPECT_GE(ItemData::getSize(), 120);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(StageData::get(n - 1)->stageNumber, n);
}

// The item stock and collection flags are loaded by position and written by
// number, and the stage lookup walks the table by number.
TEST_F(ShippedTablesTest, ItemNumbersArePositionsAndEachStageOwnsItsItemsInOrder) {
    for (int i = 0; i < ItemData::getSize(); ++i) EXPECT_EQ(ItemData::get(i), ItemData::get(0) + i) << i;

    std::map<int, int> stageOf;
    for (int n = 1; n <= StageData::getSize(); ++n) {
        const StageState* s = StageData::getByStageNumber(n);
        EXPECT_FALSE(s->appearItems.empty()) << "stage " << n;
        EXPECT_TRUE(std::is_sorted(s->appearItems.begin(), s->appearItems.end())) << "stage " << n;
        EXPECT_EQ(stageItems(n), s->appearItems) << "stage " << n << " lists items the lookup cannot find";
        for (int id : s->appearItems) {
            auto [it, fresh] = stageOf.emplace(id, n);
            EXPECT_TRUE(fresh) << "item " << id << " is on stages " << it->second << " and " << n;
        }
    }

    // Trash drops on no stage, comes after every other item and never at
    // position 0 (which the trash lookup skips); every other item drops
    // somewhere, or the collection could never be completed.
    const std::vector<Item*> trash = ItemData::getAllTrash();
    ASSERT_GE(trash.size(), 1u);
    EXPECT_EQ(trash.front()->itemCategory, ItemData::kTrashCategory);
    const int firstTrash = trash.front()->itemNumber;
    EXPECT_EQ(firstTrash + static_cast<int>(trash.size()), ItemData::getSize()) << "trash must come last";
    for (int i = 0; i < ItemData::getSize(); ++i) {
        const Item* it = ItemData::get(i);
        const bool isTrash = it->itemCategory == ItemData::kTrashCategory;
        EXPECT_EQ(isTrash, i >= firstTrash) << it->itemName;
        EXPECT_EQ(StageData::getStageStateByItemID(i) != nullptr, !isTrash) << it->itemName;
    }
}

TEST_F(ShippedTablesTest, EveryRankCanDropAtEveryTimeOfDay) {
    std::set<int> medals;
    int lastSize = 0;
    for (int n = 1; n <= StageData::getSize(); ++n) {
        const std::vector<Item*> items = ItemData::getItemsByStageNumber(n);
        const int size = static_cast<int>(items.size());
        EXPECT_GE(size, lastSize) << "stage " << n << " has fewer items than the one before";
        lastSize = size;
        // A drop picks a position of the list but weighs it by the sorted
        // rarities, so the list must already run from common to rare.
        std::vector<int> rarities;
        for (const Item* it : items) rarities.push_back(it->itemRarity);
        EXPECT_TRUE(std::is_sorted(rarities.begin(), rarities.end())) << "stage " << n;
        for (int r : rarities) {
            EXPECT_GE(r, 1) << "stage " << n;
            medals.insert(medalOf(r));
        }
        std::sort(rarities.begin(), rarities.end());
        // Rank j is weighed with the rates of item number j, whatever the stage.
        for (int j = 0; j < size; ++j) {
            for (int day = 0; day < 3; ++day) {
                const int weight =
                    static_cast<int>(static_cast<float>(size + 1 - rarities[j]) * rateAt(*ItemData::get(j), day));
                EXPECT_GE(weight, 1) << "stage " << n << " rank " << j << " time of day " << day;
            }
        }
    }
    EXPECT_EQ(medals.size(), 5u) << "every medal should be earned somewhere";
}

// Drop counts and unlocked ranks both count down from a life of about 100
// (one rank per 5 points, and one item per hit until life falls below 130);
// the difficulty climbs through the trees' hardness and size instead.
TEST_F(ShippedTablesTest, TreesGetTougherWhileTheirLifeStaysNearOneHundred) {
    for (int i = 0; i < StageData::getSize(); ++i) {
        const StageState* s = StageData::get(i);
        EXPECT_GE(s->Durable, 80) << "stage " << s->stageNumber;
        EXPECT_LE(s->Durable, 120) << "stage " << s->stageNumber;
        EXPECT_GT(s->RareArrivalRate, 0) << s->stageNumber;
        EXPECT_GT(s->RareFallRate, 0) << s->stageNumber;
        EXPECT_GT(s->RareMaxEncount, 0) << s->stageNumber;
        EXPECT_GT(s->GaugeSpeedRate, 0.f) << s->stageNumber;
        // A full-gauge attack must be reachable before the charge overruns at 3.1.
        EXPECT_LT(s->GaugeMaxBorder, 3.1f) << s->stageNumber;
        if (i > 0) {
            EXPECT_GT(s->Hard, StageData::get(i - 1)->Hard) << s->stageNumber;
            EXPECT_GT(s->Size, StageData::get(i - 1)->Size) << s->stageNumber;
        }
        // Every occasion of the tree's speech needs at least one bubble.
        EXPECT_GE(s->readyMessageCount, 1) << s->stageNumber;
        EXPECT_GE(s->clearMessageCount, 1) << s->stageNumber;
        EXPECT_GE(s->clearFailMessageCount, 1) << s->stageNumber;
    }
}

TEST_F(ShippedTablesTest, RulesLetTheSheepGrowEvenly) {
    const GameRegulation reg = GameData::getInstance()->getReg();
    EXPECT_GE(reg.MaxLevel, 200);
    EXPECT_EQ(reg.BonusFrequency, 3);
    EXPECT_GE(reg.RewardsBonus, 1.f);
    // The wool colour comes from the three stats; equal starts and a growth
    // of 1 keep the sheep the same colour at home and in a challenge.
    EXPECT_EQ(reg.PhysicalInitialValue, reg.HornInitialValue);
    EXPECT_EQ(reg.FightingInitialValue, reg.HornInitialValue);
    EXPECT_EQ(reg.HornGrowthValue, 1);
    EXPECT_EQ(reg.PhysicalGrowthValue, 1);
    EXPECT_EQ(reg.FightingGrowthValue, 1);
    for (int cost : {reg.HornGrowthCost, reg.PhysicalGrowthCost, reg.FightingGrowthCost}) EXPECT_GT(cost, 0);
}

// A rare character's kind is the index of its stage, and the field names a
// droplet by its stage number while the collection takes the table's name.
TEST_F(ShippedTablesTest, RareCharactersAndDropletsBelongToTheirStages) {
    for (int k = 0; k < RareCharaData::getSize(); ++k) {
        const RareChara* r = RareCharaData::get(k);
        EXPECT_EQ(r->Kind, k);
        EXPECT_NE(r->anmFileName0, r->anmFileName1) << r->charaName;
        EXPECT_FALSE(r->charaExplanation.empty()) << r->charaName;
    }
    for (int k = 0; k < DropOfTreesData::getSize(); ++k) {
        const DropOfTrees* d = DropOfTreesData::get(k);
        EXPECT_EQ(d->Kind, k);
        EXPECT_EQ(d->FileName, "droplet_" + std::to_string(k + 1) + ".png");
    }
}

TEST_F(ShippedTablesTest, EveryShownTextIsFilledAndNamesAreUnique) {
    std::set<std::string> names;
    auto name = [&](const std::string& n, const std::string& what) {
        EXPECT_TRUE(allThreeByteCharacters(n)) << what << " '" << n << "'";
        EXPECT_TRUE(names.insert(n).second) << what << " '" << n << "' is used twice";
    };
    for (int i = 0; i < ItemData::getSize(); ++i) {
        const Item* it = ItemData::get(i);
        name(it->itemName, "item");
        EXPECT_FALSE(it->readName.empty()) << it->itemName;
        EXPECT_FALSE(it->itemExplanation.empty()) << it->itemName;
        EXPECT_GT(it->ConversionValue, 0) << it->itemName;
    }
    for (int i = 0; i < StageData::getSize(); ++i) {
        name(StageData::get(i)->treeName, "tree");
        EXPECT_FALSE(StageData::get(i)->treeExplanation.empty()) << i;
    }
    for (const RareChara* r : RareCharaData::getAllItem()) name(r->charaName, "rare character");
    for (const DropOfTrees* d : DropOfTreesData::getAllItem()) name(d->dropName, "droplet");
}

namespace {

// What the baked assets hold: the frames of each sheet, by the sheet's file
// name, and the names of the loose files.
struct BakedAssets {
    std::map<std::string, std::set<std::string>> frames;
    std::set<std::string> files;
};

BakedAssets scanBaked(const fs::path& root) {
    BakedAssets baked;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = it->path().filename().string();
        baked.files.insert(name);
        if (it->path().extension() != ".plist") continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        auto dict = eng::parsePlistDict(text.str());
        if (!dict) continue;
        auto framesIt = dict->find("frames");
        if (framesIt == dict->end() || !framesIt->second.asDict()) continue;
        for (const auto& [frame, value] : *framesIt->second.asDict()) baked.frames[name].insert(frame);
    }
    return baked;
}

}  // namespace

// The artists draw these; the list of what is still missing is the list of
// what remains to be drawn.
TEST_F(ShippedTablesTest, EveryPictureTheTablesNameIsBaked) {
    const char* root = std::getenv("TEPO_ASSETS");
    ASSERT_NE(root, nullptr);
    const BakedAssets baked = scanBaked(root);

    std::vector<std::string> missing;
    auto frame = [&](const std::string& sheet, const std::string& name) {
        auto it = baked.frames.find(sheet);
        if (it == baked.frames.end() || !it->second.count(name)) missing.push_back(sheet + ": " + name);
    };
    auto file = [&](const std::string& name) {
        if (!baked.files.count(name)) missing.push_back("file: " + name);
    };

    for (const Item* it : ItemData::getAllItemSortByStage(false)) frame("tex_item.plist", it->fileName);
    for (const Item* it : ItemData::getAllTrash()) frame("tex_item.plist", it->fileName);
    for (const RareChara* r : RareCharaData::getAllItem()) {
        frame("tex_rarechara.plist", r->anmFileName0);
        frame("tex_rarechara.plist", r->anmFileName1);
    }
    for (const DropOfTrees* d : DropOfTreesData::getAllItem()) frame("tex_drops_of_trees.plist", d->FileName);
    for (int i = 0; i < StageData::getSize(); ++i) {
        const StageState* s = StageData::get(i);
        for (const std::string* n :
             {&s->treeFileName_a, &s->treeFileName_b, &s->treeFileName_a_off, &s->treeFileName_b_off}) {
            frame("tex_sd_tree.plist", *n);
        }
        const std::array<std::pair<const char*, int>, 4> occasions = {{{"aisatsu", s->readyMessageCount},
                                                                       {"clear", s->clearMessageCount},
                                                                       {"zannen", s->clearFailMessageCount},
                                                                       {"zannen_", s->clearFailMessageCount}}};
        for (const auto& [word, count] : occasions) {
            for (int k = 0; k < count; ++k) {
                file("tree" + std::to_string(s->stageNumber) + "_serif_" + word + std::to_string(k) + ".png");
            }
        }
    }

    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures are not baked:" << list;
}
