/*
 * Loads the item table on first use and answers lookups by number, by stage and by category. The
 * static lookups go through one shared instance, so callers need no setup call. The pointers they
 * return lead straight into its vector or to a shared blank item, so running init again leaves
 * earlier pointers into the table dangling.
 */
#include "data/ItemData.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "data/StageData.h"
#include "data/TableFile.h"

namespace {
// Reset on every call, so changes made through an earlier pointer do not carry over.
Item& blankItem() {
    static Item blank;
    blank = Item{};
    return blank;
}

Item readItem(RecordReader& r) {
    Item it;
    it.itemNumber = r.readInt("itemNumber", 0, INT_MAX);
    it.itemName = r.readString("itemName");
    it.readName = r.readString("readName");
    it.fileName = r.readString("fileName");
    it.itemExplanation = r.readString("itemExplanation");
    it.itemRarity = r.readInt("itemRarity");
    it.itemCategory = r.readInt("itemCategory");
    it.AppearRate_Morning = r.readFloat("regulations", "AppearRate_Morning", 0, FLT_MAX);
    it.AppearRate_Afternoon = r.readFloat("regulations", "AppearRate_Afternoon", 0, FLT_MAX);
    it.AppearRate_Evening = r.readFloat("regulations", "AppearRate_Evening", 0, FLT_MAX);
    it.ConversionValue = r.readInt("regulations", "ConversionValue", 0, INT_MAX);
    return it;
}
}  // namespace

ItemData* ItemData::getInstance() {
    static ItemData* instance = nullptr;
    if (!instance) {
        instance = new ItemData();
        instance->init();
    }
    return instance;
}

void ItemData::init() {
    items.clear();
    TableFile file(kFile, kTag);
    items = file.readAll<Item>(readItem);
}

// The first match wins if a number occurs twice. A miss never gives null, so a caller that must
// detect one has to compare itemNumber.
Item* ItemData::get(int itemNumber) {
    auto& items = getInstance()->items;
    for (auto& it : items) {
        if (it.itemNumber == itemNumber) return &it;
    }
    return items.empty() ? &blankItem() : &items[0];
}

int ItemData::getSize() { return static_cast<int>(getInstance()->items.size()); }

std::vector<Item*> ItemData::getItemsByStageNumber(int stageNumber) {
    const std::vector<int>& listed = StageData::getByStageNumber(stageNumber)->appearItems;
    auto& items = getInstance()->items;
    std::vector<Item*> out;
    size_t cursor = 0;
    if (listed.empty()) return out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The position serves as an item number here, while items[i] is what gets collected; the
        // two agree only while numbers equal positions.
        int id = get(static_cast<int>(i))->itemNumber;
        // A list of {2, 5} yields both items. With {5, 2}, item 2 matches first and moves the
        // cursor past 5, so item 5 is not found.
        if (std::find(listed.begin() + static_cast<std::ptrdiff_t>(cursor), listed.end(), id) != listed.end()) {
            out.push_back(&items[i]);
            ++cursor;
        }
        // Stops once as many items are found as the list has entries.
        if (cursor >= listed.size()) break;
    }
    return out;
}

// Stage numbers start at 1. An item found for several stages appears once for each of them.
std::vector<Item*> ItemData::getAllItemSortByStage(bool /*unused*/) {
    std::vector<Item*> out;
    for (int n = 1; n <= StageData::getSize(); ++n) {
        auto part = getItemsByStageNumber(n);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::vector<Item*> ItemData::getAllTrash() {
    auto& items = getInstance()->items;
    std::vector<Item*> out;
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].itemCategory == kTrashCategory) out.push_back(&items[i]);
    }
    // The fallback lets callers take an element without checking for an empty list.
    if (out.empty()) out.push_back(items.empty() ? &blankItem() : &items[0]);
    return out;
}
