// The items that trees shake loose, as the item table gives them: name,
// reading, picture, text, rarity, category (1 marks trash), the appear rate
// for each time of day and the coins one piece is worth. Item numbers equal
// table positions.
#pragma once

#include <string>
#include <vector>

struct Item {
    int itemNumber = 0;
    std::string itemName;
    std::string readName;
    std::string fileName;
    std::string itemExplanation;
    int itemRarity = 0;
    int itemCategory = 0;
    float AppearRate_Morning = 0;
    float AppearRate_Afternoon = 0;
    float AppearRate_Evening = 0;
    int ConversionValue = 0;
};

class ItemData {
public:
    static constexpr const char* kFile = "itemData.json";
    static constexpr const char* kTag = "item_data";
    static constexpr int kTrashCategory = 1;

    static ItemData* getInstance();
    void init();

    // The item with that number; else the first item (a blank item when the
    // table is empty).
    static Item* get(int itemNumber);
    static int getSize();
    // The items a stage lists, in table order. The stage's list is walked with
    // a cursor that moves one entry per item found, so a list out of ascending
    // order loses the entries that come too late.
    static std::vector<Item*> getItemsByStageNumber(int stageNumber);
    static std::vector<Item*> getAllItemSortByStage(bool unused);
    // Trash items from the second position on; the first item alone when
    // there are none. Never empty.
    static std::vector<Item*> getAllTrash();

private:
    ItemData() = default;

    std::vector<Item> items;
};
