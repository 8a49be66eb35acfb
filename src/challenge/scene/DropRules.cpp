/*
 * Turns the run's state into item numbers, and those into sorted DropItems. pickForStage reads the
 * tree's life, the time zone and the stage's items and passes them with a random source to
 * DropPicks, where unlockedRanks bounds the range, rankTotals builds running totals and
 * pickPosition draws against them. The make methods choose numbers first, record them in
 * TemporaryChallengeData next and create the objects last. Choosing a hit's items also resets the
 * trash flag in StageData, so it changes state even when the result is ignored.
 */
#include "challenge/scene/DropRules.h"

#include <algorithm>
#include <climits>

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Random.h"

namespace {
const DrawSource& outcomeDraws() {
    // Built once on first use, so the returned reference stays valid for later picks.
    static const DrawSource source = [] { return eng::Random::uniform32(); };
    return source;
}

int playedStageIndex() { return PlayData::getInstance()->getiNowStageNum(); }

std::vector<const Item*> stageItems(int stageIndex) {
    std::vector<Item*> items = ItemData::getItemsByStageNumber(stageIndex + 1);
    return {items.begin(), items.end()};
}

std::vector<int> pickForStage(int stageIndex, bool rareFell, int n) {
    return DropPicks::pickItems(
        stageItems(stageIndex), TemporaryChallengeData::getInstance()->getTreeLife(), rareFell,
        PlayData::getInstance()->getTimeZone(), n, [](int number) -> const Item* { return ItemData::get(number); },
        outcomeDraws());
}
}  // namespace

bool byRarityAscending(const eng::Ptr<DropItem>& a, const eng::Ptr<DropItem>& b) {
    return a->getRarerity() < b->getRarerity();
}

int DropPicks::unlockedRanks(int size, int treeLife) {
    if (size <= 0) return 0;
    // With 12 items and a life of 40 this is 12 - 8 = 4, so ranks 0 to 3 can drop. A life of 60
    // gives 0, raised to 1; a life of -10 gives 14, held to 12.
    const long long c = static_cast<long long>(size) - treeLife / 5;
    if (c <= 0) return 1;
    if (c > size) return size;
    return static_cast<int>(c);
}

float DropPicks::appearRate(const Item& item, DAY_TYPE day) {
    switch (day) {
        case DAY_TYPE_MORNING: return item.AppearRate_Morning;
        case DAY_TYPE_AFTERNOON: return item.AppearRate_Afternoon;
        default: return item.AppearRate_Evening;
    }
}

// Rarities {3, 1, 2} with every rate 0.5, c = 3 and first = 0 sort to {1, 2, 3}, weigh 1.5, 1 and
// 0.5, cut to 1, 1 and 0, and total {1, 2, 2}. A rank of weight 0 repeats the total before it. A
// rarity above size + 1 makes the rank negative, so totals can fall as well as rise.
std::vector<int> DropPicks::rankTotals(std::vector<int> rarities, int c, int first,
                                       const std::function<float(int)>& rateOfNumber) {
    std::sort(rarities.begin(), rarities.end());
    const int size = static_cast<int>(rarities.size());
    const int last = std::min(c, size);
    std::vector<int> totals;
    long long total = 0;
    for (int j = std::max(first, 0); j < last; ++j) {
        const float rank = static_cast<float>(static_cast<long long>(size) + 1 - rarities[static_cast<size_t>(j)]);
        const int weight = BattleFormulas::towardZero(rank * rateOfNumber(j));
        // Old total plus weight plus 0.9, cut toward zero: a negative sum
        // moves one step up.
        long long sum = total + weight;
        if (sum < 0) sum += 1;
        // The sum is formed in 64 bits and held to the int range before it is stored as an int.
        total = std::clamp<long long>(sum, INT_MIN, INT_MAX);
        totals.push_back(static_cast<int>(total));
    }
    return totals;
}

int DropPicks::pickPosition(const std::vector<int>& totals, int first, int size, const DrawSource& draw) {
    if (size <= 0) return -1;
    // No positive weight: nothing to take the remainder by.
    if (totals.empty() || totals.back() < 1) return 0;
    // The remainder is moved to 1 .. total; a 0 would land on a leading rank whose total is still
    // 0. Totals {3, 5, 6} with first = 2 and a draw of 10 give r = 5, index 1 and position 3.
    const uint32_t r = draw() % static_cast<uint32_t>(totals.back()) + 1;
    // The sign is tested before the cast, since a negative total would turn into a huge unsigned
    // number and seem to reach r. The last total is at least r, so a rank is found.
    auto reached = std::find_if(totals.begin(), totals.end(), [r](int t) { return t >= 0 && uint32_t(t) >= r; });
    long long p = reached - totals.begin();
    p += std::max(first, 0);
    if (p >= size) p = size - 1;
    return static_cast<int>(p);
}

std::vector<int> DropPicks::pickItems(const std::vector<const Item*>& stageItems, int treeLife, bool rareFell,
                                      DAY_TYPE day, int n, const std::function<const Item*(int)>& itemByNumber,
                                      const DrawSource& draw) {
    const int size = static_cast<int>(stageItems.size());
    if (size == 0 || n <= 0) return {};
    const int c = unlockedRanks(size, treeLife);
    // c is at least 1 here, so c / 2 stays below c and at least one rank is weighted: c = 5 leaves
    // ranks 2 to 4, c = 1 leaves rank 0.
    const int first = rareFell ? c / 2 : 0;
    std::vector<int> rarities;
    rarities.reserve(stageItems.size());
    for (const Item* item : stageItems) rarities.push_back(item->itemRarity);
    const std::vector<int> totals = rankTotals(std::move(rarities), c, first, [&](int number) {
        const Item* item = itemByNumber(number);
        return item ? appearRate(*item, day) : 0.0f;
    });
    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(n));
    // The totals do not change between picks, so one item can be chosen several times.
    for (int i = 0; i < n; ++i) {
        const int p = pickPosition(totals, first, size, draw);
        numbers.push_back(stageItems[static_cast<size_t>(p)]->itemNumber);
    }
    return numbers;
}

std::vector<int> DropPicks::pickTrash(const std::vector<const Item*>& trash, int n, const DrawSource& draw) {
    std::vector<int> numbers;
    if (trash.empty()) return numbers;
    for (int i = 0; i < n; ++i) {
        const uint32_t at = draw() % static_cast<uint32_t>(trash.size());
        numbers.push_back(trash[at]->itemNumber);
    }
    return numbers;
}

DropRules::Choice DropRules::chooseDropItems(int count, bool rareFell) {
    int n = ChallengeCalclations::calcRiseDropCount(count);
    StageData* stages = StageData::getInstance();
    if (stages->getTrashFlg()) {
        // Switched off before the picks, so one switching on affects a single drop.
        stages->setTrashFlg(false);
        n = BattleFormulas::kTrashDrop;
    }
    Choice choice;
    // The sign of n carries the decision: zero or more is the number of stage picks, below zero
    // means trash. The trash branch uses the unraised count, as n no longer holds an amount.
    if (n >= 0) {
        choice.numbers = pickForStage(playedStageIndex(), rareFell, n);
    } else {
        std::vector<Item*> trash = ItemData::getAllTrash();
        choice.numbers = DropPicks::pickTrash({trash.begin(), trash.end()}, count, outcomeDraws());
        choice.trash = true;
    }
    return choice;
}

std::vector<int> DropRules::chooseClearBonus(int count) {
    const int stageIndex = playedStageIndex();
    if (GameData::getInstance()->getClearStage() >= stageIndex) return {};
    return pickForStage(stageIndex, false, count);
}

std::vector<eng::Ptr<DropItem>> DropRules::createSorted(const std::vector<int>& numbers) {
    std::vector<eng::Ptr<DropItem>> items;
    items.reserve(numbers.size());
    for (int number : numbers) {
        if (auto item = DropItem::create(number)) items.push_back(std::move(item));
    }
    // The sort is stable, so items of equal rarity stay in the order they were picked.
    std::stable_sort(items.begin(), items.end(), byRarityAscending);
    return items;
}

std::vector<eng::Ptr<DropItem>> DropRules::makeDropItem(int count, bool rareFell) {
    const Choice choice = chooseDropItems(count, rareFell);
    TemporaryChallengeData::getInstance()->addOneChargeItem(choice.numbers);
    return createSorted(choice.numbers);
}

std::vector<eng::Ptr<DropItem>> DropRules::makeClearBonus(int count) {
    const std::vector<int> numbers = chooseClearBonus(count);
    if (!numbers.empty()) TemporaryChallengeData::getInstance()->addItem(numbers);
    return createSorted(numbers);
}
