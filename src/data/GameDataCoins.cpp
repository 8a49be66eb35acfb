// Coins held, lifetime coins, the present and level-up costs. Each count is
// saved as six groups of three decimal digits; every sum saturates at what
// those groups hold instead of overflowing.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "app/bridge/AppPlatform.h"
#include "data/GameData.h"
#include "data/ValueRange.h"
#include "engine/storage/KeyValueStore.h"

namespace {
// Wide enough for any sum of two counts and for six groups of any saved int.
__extension__ typedef __int128 Wide;

constexpr int kGroupTop = 999;
// Lowest group first. saveCoin and loadCoinGroups both walk this order, so reordering the suffixes
// would change the value of counts already saved.
constexpr std::array<const char*, 6> kGroupSuffixes = {"_0", "_a", "_b", "_c", "_d", "_e"};

// The bounds are applied while the value is still 128 bits wide, so the narrowing cast cannot lose
// digits.
long long clampCoins(Wide v) {
    return static_cast<long long>(std::clamp<Wide>(v, -GameData::kCoinCap, GameData::kCoinCap));
}

// A product or power computed in floating point, truncated and held to the cap.
long long coinsFromReal(double v) {
    // NaN compares false with both caps and would otherwise reach the cast below, where converting
    // it is undefined.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(GameData::kCoinCap)) return GameData::kCoinCap;
    if (v <= -static_cast<double>(GameData::kCoinCap)) return -GameData::kCoinCap;
    return static_cast<long long>(v);
}
}  // namespace

// 1234567 is stored as 567, 234, 1, 0, 0, 0. The zero groups are written too, otherwise a count
// that shrinks would keep its old high digits.
void GameData::saveCoin(const char* prefix, long long v) {
    long long rest = v;
    for (const char* suffix : kGroupSuffixes) {
        store->setInt(std::string(prefix) + suffix, static_cast<int>(rest % 1000));
        rest /= 1000;
    }
}

// Reverses saveCoin: 567 + 234 * 1000 + 1 * 1000000 gives 1234567.
long long GameData::loadCoinGroups(const char* prefix) {
    Wide sum = 0;
    Wide scale = 1;
    for (const char* suffix : kGroupSuffixes) {
        sum += static_cast<Wide>(readInt(std::string(prefix) + suffix, 0, 0, kGroupTop)) * scale;
        scale *= 1000;
    }
    return clampCoins(sum);
}

void GameData::loadCoin() {
    currentCoin = loadCoinGroups("CurrentCoin");
    accumulationCoin = loadCoinGroups("AccumulationCoin");
    presentCoin = loadCoinGroups("PresentCoin");
}

void GameData::setCurrentCoin(long long v) {
    currentCoin = clampCoins(v);
    saveCoin("CurrentCoin", currentCoin);
}

// The result is false when the sum passes the cap, yet the coins are still added up to it. The
// lifetime total takes the full n even then.
bool GameData::addCurrentCoin(long long n) {
    Wide sum = static_cast<Wide>(currentCoin) + n;
    bool underCap = sum <= kCoinCap;
    setCurrentCoin(clampCoins(sum));
    addAccumulationCoin(n);
    return underCap;
}

// All or nothing: taking 150 from 100 returns false and saves nothing, while taking exactly 100
// leaves 0. The lifetime total is untouched by spending.
bool GameData::subCurrentCoin(long long n) {
    Wide rest = static_cast<Wide>(currentCoin) - n;
    if (rest < 0) return false;
    setCurrentCoin(clampCoins(rest));
    return true;
}

void GameData::setAccumulationCoin(long long v) {
    accumulationCoin = clampCoins(v);
    saveCoin("AccumulationCoin", accumulationCoin);
}

bool GameData::addAccumulationCoin(long long n) {
    Wide sum = static_cast<Wide>(accumulationCoin) + n;
    bool underCap = sum <= kCoinCap;
    setAccumulationCoin(clampCoins(sum));
    // Sent after the setter, so the score is the total already held to the cap.
    AppPlatform::SendScore(accumulationCoin);
    return underCap;
}

void GameData::addPresentCoin(long long n) { setPresentCoin(clampCoins(static_cast<Wide>(presentCoin) + n)); }

void GameData::setPresentCoin(long long v) {
    presentCoin = clampCoins(v);
    saveCoin("PresentCoin", presentCoin);
}

// Pays the larger of the saved coins times the bonus and three times the summed level-up costs at
// the current levels. With 1000 saved, a bonus of 0.5 and costs of 100 each, that is max(500, 900)
// = 900. Nothing is changed or saved here.
long long GameData::getPresentCoin() {
    float bonus = static_cast<float>(presentCoin) * reg.RewardsBonus;
    long long a = coinsFromReal(static_cast<double>(bonus));
    Wide costs = static_cast<Wide>(getCost(getStrLv(), reg.HornGrowthCost)) +
                 getCost(getPhyLv(), reg.PhysicalGrowthCost) + getCost(getFigLv(), reg.FightingGrowthCost);
    long long b = coinsFromReal(static_cast<double>(clampCoins(costs)) * 3.0);
    return std::max(a, b);
}

void GameData::addClearFiledCount(int n) {
    setClearFiledCount(valueRange::addSaturated(readInt("ClearFailed", 0, 0, INT_MAX), n));
}

// Each write of the count also derives the present state again. With BonusFrequency 5, a count of
// 4 gives NONE, 5 gives WALK and 6 gives STAY.
void GameData::setClearFiledCount(int count) {
    store->setInt("ClearFailed", count);
    if (count == reg.BonusFrequency) {
        setPresentFlag(TEPO_G_WALK);
    } else if (count > reg.BonusFrequency) {
        setPresentFlag(TEPO_G_STAY);
    } else {
        setPresentFlag(TEPO_G_NONE);
    }
}

void GameData::setPresentFlag(TEPO_G_ENUM state) {
    presentFlag = state;
    store->setInt("PresentFlag", state);
}

// Returns the state read from the store, not a plain yes or no: WALK and STAY are both nonzero.
int GameData::isPresent() {
    presentFlag = readInt("PresentFlag", 0, TEPO_G_NONE, TEPO_G_STAY);
    return presentFlag;
}

// Resetting the count also sets the flag back to NONE, as long as BonusFrequency is above 0.
void GameData::initPresent() {
    setPresentCoin(0);
    setClearFiledCount(0);
}

// Levels up to 1 cost the base, and each further level multiplies it by 1.1. Base 100 at level 4
// gives 133.1, truncated to 133.
long long GameData::getCost(int level, int base) const {
    return coinsFromReal(base * std::pow(1.1, level > 1 ? level - 1 : 0));
}
