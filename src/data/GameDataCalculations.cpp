#include "data/GameDataCalculations.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Clock.h"

namespace {
// Days from 1 January 1970 to 1 January of the given year (proleptic
// Gregorian), in 64 bits so that any saved year is safe.
long long daysBeforeYear(long long year) {
    long long y = year - 1;
    long long leapDays = y / 4 - y / 100 + y / 400;
    const long long leapDaysTo1970 = 1969 / 4 - 1969 / 100 + 1969 / 400;
    return (year - 1970) * 365 + (leapDays - leapDaysTo1970);
}

int toIntClamped(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

ADD_FUR GameDataCalculations::getFurState(int count) {
    if (count >= 7) return ADD_FUR_LARGE;
    if (count >= 4) return ADD_FUR_MEDIUM;
    if (count >= 1) return ADD_FUR_SMALL;
    return ADD_FUR_NONE;
}

int GameDataCalculations::getFurUpdateTime(ADD_FUR stage) {
    switch (stage) {
        case ADD_FUR_SMALL: return 2;
        case ADD_FUR_MEDIUM:
        case ADD_FUR_LARGE: return 3;
        default: return 1;
    }
}

int GameDataCalculations::getFurAddCount(int hours, ADD_FUR stage) {
    if (hours <= 0) return 0;
    switch (stage) {
        case ADD_FUR_NONE: return hours >= 1 ? 3 : 0;
        case ADD_FUR_SMALL: return hours >= 2 ? 3 : 0;
        case ADD_FUR_MEDIUM:
        case ADD_FUR_LARGE: return hours >= 3 ? 4 : 0;
    }
    return 0;
}

int GameDataCalculations::getFurUpdateSumTime(int count) {
    if (count <= 1) return 0;
    if (count == 2) return 1;
    if (count <= 4) return 2;
    if (count <= 7) return 5;
    return 8;
}

int GameDataCalculations::getFurLimit(ADD_FUR stage) {
    switch (stage) {
        case ADD_FUR_SMALL: return 3;
        case ADD_FUR_MEDIUM: return 6;
        case ADD_FUR_LARGE: return 10;
        default: return 0;
    }
}

float GameDataCalculations::getConvertRate(ADD_FUR /*stage*/) { return 0.2f; }

long long GameDataCalculations::getConvertCoin(ADD_FUR stage, long long amount) {
    float coins = static_cast<float>(amount) * getConvertRate(stage) + 0.9f;
    // A float that does not fit in 64 bits would make the conversion undefined.
    if (!(coins < 9.2e18f)) return LLONG_MAX;
    if (coins < -9.2e18f) return LLONG_MIN;
    return static_cast<long long>(coins);
}

std::tm GameDataCalculations::getCurrentTime() {
    std::time_t now = eng::Clock::now();
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

long long GameDataCalculations::realSeconds(const std::tm& t) {
    long long days = daysBeforeYear(1900LL + t.tm_year) + t.tm_yday;
    long long local = days * 86400 + t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
    return local - t.tm_gmtoff;
}

long long GameDataCalculations::elapsedSeconds(const std::tm& from, const std::tm& to) {
    return std::max(0LL, realSeconds(to) - realSeconds(from));
}

// The whole saved moment is compared, not just the hour of the day: a clock
// set the evening before, days before or in the previous year gives the hours
// that really passed (22:00 to 01:00 is 3, a full day is 24), and a clock that
// lies ahead of now gives 0 rather than a negative count. Each moment is taken
// with its own offset from UTC, so a change of zone or of summer time between
// the two neither gives nor takes hours.
int GameDataCalculations::getDiffHour(const std::tm& prev) {
    return toIntClamped(elapsedSeconds(prev, getCurrentTime()) / 3600);
}

int GameDataCalculations::getDiffMin(const std::tm& prev) {
    return toIntClamped(elapsedSeconds(prev, getCurrentTime()) / 60);
}

int GameDataCalculations::getDiffSec10(const std::tm& prev) {
    return toIntClamped(elapsedSeconds(prev, getCurrentTime()) / 10);
}

int GameDataCalculations::getFurCount(const std::tm& prev, int count) { return growFur(getDiffHour(prev), count); }

int GameDataCalculations::growFur(int hours, int count) {
    // A saved count outside 0..10 is brought inside first; and once the wool
    // is full more steps change nothing, which keeps a far-off clock from
    // looping for long.
    count = std::clamp(count, 0, kMaxFur);
    const int threshold = getFurUpdateSumTime(count);
    while (hours > threshold && count < kMaxFur) {
        ADD_FUR stage = getFurState(count);
        count += getFurAddCount(getFurUpdateTime(stage), stage);
        hours -= getFurUpdateTime(getFurState(count));
    }
    return std::clamp(count, 0, kMaxFur);
}

DAY_TYPE GameDataCalculations::dayTypeOfHour(int hour) {
    if (hour >= 4 && hour <= 10) return DAY_TYPE_MORNING;
    if (hour >= 11 && hour <= 17) return DAY_TYPE_AFTERNOON;
    return DAY_TYPE_NIGHT;
}
