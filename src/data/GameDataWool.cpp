// The time of day, the wool clock and the home sheep's wool count.
#include <algorithm>
#include <climits>

#include "data/GameData.h"
#include "data/GameDataCalculations.h"
#include "engine/storage/KeyValueStore.h"

int GameData::getDayType() {
    return GameDataCalculations::dayTypeOfHour(GameDataCalculations::getCurrentTime().tm_hour);
}

std::tm GameData::getPrevTime() {
    const std::tm now = GameDataCalculations::getCurrentTime();
    std::tm t{};
    t.tm_sec = store->getInt("Second", now.tm_sec);
    t.tm_min = store->getInt("Minute", now.tm_min);
    t.tm_hour = store->getInt("Hour", now.tm_hour);
    t.tm_year = store->getInt("Year", now.tm_year);
    t.tm_yday = store->getInt("Day", now.tm_yday);
    t.tm_isdst = now.tm_isdst;
    prevTime = t;
    return t;
}

void GameData::setPrevTime(const std::tm& t) {
    store->setInt("Second", t.tm_sec);
    store->setInt("Minute", t.tm_min);
    store->setInt("Hour", t.tm_hour);
    store->setInt("Year", t.tm_year);
    store->setInt("Day", t.tm_yday);
    prevTime = t;
}

void GameData::setPrevTime() { setPrevTime(GameDataCalculations::getCurrentTime()); }

std::tm GameData::changeTimePointerToTM(const std::tm* t) { return t ? *t : std::tm{}; }
std::time_t GameData::changeTimePointerToSec(std::tm* t) { return t ? std::mktime(t) : 0; }
std::time_t GameData::changeTimeTMToSec(std::tm t) { return std::mktime(&t); }

// A saved count outside 0..10 is held inside it.
int GameData::loadFurCount() {
    furCount = std::clamp(store->getInt("FurCount", 0), 0, GameDataCalculations::kMaxFur);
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
