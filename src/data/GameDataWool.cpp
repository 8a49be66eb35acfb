// The time of day, the wool clock and the home sheep's wool count.
#include <algorithm>
#include <climits>

#include "data/GameData.h"
#include "data/GameDataCalculations.h"
#include "engine/storage/KeyValueStore.h"

namespace {
constexpr int kLastSecond = 60;  // a leap second
constexpr int kLastYear = 9999 - 1900;
// The wool clock's offset from UTC in seconds, saved beside its local fields
// so that the moment they stand for is known in any zone. Saves from before
// it was kept lack it: their local fields are read as in the current zone.
constexpr const char* kOffsetKey = "UtcOffset";
constexpr int kLargestOffset = 24 * 3600;
}  // namespace

int GameData::getDayType() {
    return GameDataCalculations::dayTypeOfHour(GameDataCalculations::getCurrentTime().tm_hour);
}

std::tm GameData::getPrevTime() {
    const std::tm now = GameDataCalculations::getCurrentTime();
    std::tm t{};
    t.tm_sec = readInt("Second", now.tm_sec, 0, kLastSecond);
    t.tm_min = readInt("Minute", now.tm_min, 0, 59);
    t.tm_hour = readInt("Hour", now.tm_hour, 0, 23);
    t.tm_year = readInt("Year", now.tm_year, 0, kLastYear);
    t.tm_yday = readInt("Day", now.tm_yday, 0, 365);
    t.tm_isdst = now.tm_isdst;
    t.tm_gmtoff = store->contains(kOffsetKey) ? readInt(kOffsetKey, 0, -kLargestOffset, kLargestOffset) : now.tm_gmtoff;
    // A moment later than now was saved while the device's clock ran ahead.
    // It would never pass, and the wool would never grow again: it counts as
    // now (the gap grows nothing), and is saved as now so that growth goes on
    // from here in later launches too.
    if (GameDataCalculations::realSeconds(t) > GameDataCalculations::realSeconds(now)) {
        setPrevTime(now);
        return now;
    }
    prevTime = t;
    return t;
}

void GameData::setPrevTime(const std::tm& t) {
    store->setInt("Second", t.tm_sec);
    store->setInt("Minute", t.tm_min);
    store->setInt("Hour", t.tm_hour);
    store->setInt("Year", t.tm_year);
    store->setInt("Day", t.tm_yday);
    store->setInt(kOffsetKey, static_cast<int>(t.tm_gmtoff));
    prevTime = t;
}

void GameData::setPrevTime() { setPrevTime(GameDataCalculations::getCurrentTime()); }

std::tm GameData::changeTimePointerToTM(const std::tm* t) { return t ? *t : std::tm{}; }
std::time_t GameData::changeTimePointerToSec(std::tm* t) { return t ? std::mktime(t) : 0; }
std::time_t GameData::changeTimeTMToSec(std::tm t) { return std::mktime(&t); }

int GameData::loadFurCount() {
    furCount = readInt("FurCount", 0, 0, GameDataCalculations::kMaxFur);
    return furCount;
}

void GameData::setFur(int count) {
    furCount = count;
    store->setInt("FurCount", count);
}

int GameData::getFurCountFromCalc() {
    furCount = GameDataCalculations::getFurCount(getPrevTime(), furCount);
    return furCount;
}

bool GameData::subFurCount(int n) {
    long long r = static_cast<long long>(furCount) - n;
    setFur(static_cast<int>(std::clamp<long long>(r, 0, INT_MAX)));
    return r >= 0;
}

bool GameData::addFurCount(ADD_FUR stage, int n) {
    long long s = static_cast<long long>(furCount) + n;
    if (s > GameDataCalculations::getFurLimit(stage)) {
        setFur(GameDataCalculations::getFurLimit(ADD_FUR_LARGE));
        return false;
    }
    setFur(static_cast<int>(std::max<long long>(s, INT_MIN)));
    return true;
}
