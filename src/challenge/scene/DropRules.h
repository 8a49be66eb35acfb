// Which items a hit on the tree shakes loose, and the clear bonus of a
// stage's first clear. Both draw from the items that the stage lists, in
// item-table order, weighted by rarity rank and by the appear rate of the
// time of day; rarer ranks become reachable as the tree's life runs down.
//
// Unlocked ranks: c = size - treeLife / 5 (integer division), held to 1 ..
// size. Rank j has the j-th smallest rarity of the stage's items. Ranks
// `first` .. c - 1 are weighted, `first` being c / 2 when the rare character
// fell in this hit, else 0; the weight of rank j is (size + 1 - rarity of
// rank j) x the appear rate of the item numbered j in the whole item table
// (`ItemData::get(j)`, which is not the stage's j-th item), truncated toward
// zero. A pick takes one draw, r = draw mod total + 1, and lands on the first
// rank whose running total reaches r, moved up by `first` and held below
// size; the stage's item at that position is chosen.
//
// A stage with no items drops nothing; one whose weights add up to less than
// 1 drops its first item at every pick.
//
// Two layers, as in BattleFormulas.h: `DropPicks` are pure functions of the
// values and the source of draws they are given; `DropRules` applies them to
// the game's state and creates the `DropItem`s. Creating them needs the
// items' pictures loaded; an item whose picture is missing is left out of the
// returned list (its number is still recorded).
//
// For the windows: a trash item's detail window shows no stage name, since
// no stage lists trash (`StageData::getStageStateByItemID` gives null).
#pragma once

#include <vector>

#include "challenge/field/DropItem.h"
#include "challenge/scene/BattleFormulas.h"
#include "data/GameEnums.h"
#include "data/ItemData.h"

// The order in which the tree adds fallen items: lower rarity first, so that
// rarer items are drawn above commoner ones and a touch tries them first.
// Equal rarities keep no particular order.
bool byRarityAscending(const eng::Ptr<DropItem>& a, const eng::Ptr<DropItem>& b);

class DropPicks {
public:
    // The number of ranks that can drop, 1 to size (0 when size is 0).
    static int unlockedRanks(int size, int treeLife);
    // The appear rate of the item for the time of day.
    static float appearRate(const Item& item, DAY_TYPE day);
    // Running totals of the weights of ranks first .. c - 1. `rarities` are
    // the stage's items' rarities in any order; `rateOfNumber(j)` gives the
    // appear rate of the item numbered j.
    static std::vector<int> rankTotals(std::vector<int> rarities, int c, int first,
                                       const std::function<float(int)>& rateOfNumber);
    // The stage position of one pick (one draw); -1 when size is 0. With a
    // last total below 1 it is 0 and takes no draw.
    static int pickPosition(const std::vector<int>& totals, int first, int size, const DrawSource& draw);
    // n picks from the stage's items, as item numbers in pick order.
    // `itemByNumber(j)` is the item numbered j of the whole table.
    static std::vector<int> pickItems(const std::vector<const Item*>& stageItems, int treeLife, bool rareFell,
                                      DAY_TYPE day, int n, const std::function<const Item*(int)>& itemByNumber,
                                      const DrawSource& draw);
    // n trash items, one draw each: the item at draw mod the number of trash
    // items. Nothing when `trash` is empty.
    static std::vector<int> pickTrash(const std::vector<const Item*>& trash, int n, const DrawSource& draw);
};

class DropRules {
public:
    DropRules() = delete;

    // The items of one hit, as item numbers in pick order.
    struct Choice {
        std::vector<int> numbers;
        bool trash = false;  // made of the item table's trash items
    };

    // The decision of ChallengeScene::makeDropItem. `count` is the base number
    // from calcDropItemNum, `rareFell` the result of rareCheck. The count is
    // raised by ChallengeCalclations::calcRiseDropCount on every call (so its
    // cut-in rule runs even when the debug trash switch then forces trash).
    // The stage table's debug trash switch, when on, is switched off and
    // makes this a trash drop. A trash drop is `count` items of
    // `ItemData::getAllTrash()`.
    static Choice chooseDropItems(int count, bool rareFell);
    // The decision of ChallengeScene::makeClearBonus: `count` picks with every
    // unlocked rank weighted and no raising or trash; empty when this stage
    // had been cleared before (GameData::getClearStage() >= stage index).
    static std::vector<int> chooseClearBonus(int count);

    // DropItems of the numbers, sorted with byRarityAscending.
    static std::vector<eng::Ptr<DropItem>> createSorted(const std::vector<int>& numbers);

    // All of ChallengeScene::makeDropItem but handing the list to the tree:
    // chooses the items, appends their numbers in pick order to the run's
    // one-charge drop list (trash too, so that what is picked up is paid),
    // and returns their DropItems sorted by rarity (trash too).
    static std::vector<eng::Ptr<DropItem>> makeDropItem(int count, bool rareFell);
    // All of ChallengeScene::makeClearBonus after its phase and faces (the
    // scene sets CHALLENGE_PHASE_BONUS and the faces first, bonus or not):
    // chooses the bonus, appends its numbers to the run's drop list (not the
    // one-charge list) and returns the DropItems sorted by rarity; empty on a
    // stage cleared before. Call it before the highest cleared stage moves.
    static std::vector<eng::Ptr<DropItem>> makeClearBonus(int count);
};
