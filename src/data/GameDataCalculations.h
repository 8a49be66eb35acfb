// The rules of the home sheep's wool and of the clock, as plain functions of
// their inputs: the wool stage of a count, how wool grows over elapsed hours,
// the wool-to-coin rate, and the time elapsed since a saved moment. Only the
// functions that read "now" touch the clock, through eng::Clock.
#pragma once

#include <ctime>

#include "data/GameEnums.h"

class GameDataCalculations {
public:
    static constexpr int kMaxFur = 10;

    static ADD_FUR getFurState(int count);
    static int getFurUpdateTime(ADD_FUR stage);
    static int getFurAddCount(int hours, ADD_FUR stage);
    static int getFurUpdateSumTime(int count);
    static int getFurLimit(ADD_FUR stage);
    static float getConvertRate(ADD_FUR stage);
    static long long getConvertCoin(ADD_FUR stage, long long amount);

    // The current local time (through the clock's seam).
    static std::tm getCurrentTime();

    // The moment a broken-down time stands for, in seconds since the epoch:
    // its local second, minute, hour, year and day of the year (the fields
    // the wool clock saves), less its offset from UTC (tm_gmtoff).
    static long long realSeconds(const std::tm& t);

    // Whole hours, minutes or tens of seconds from prev to now, as really
    // passed (see realSeconds); 0 when now is before prev.
    static int getDiffHour(const std::tm& prev);
    static int getDiffMin(const std::tm& prev);
    static int getDiffSec10(const std::tm& prev);
    // The same between two given moments.
    static long long elapsedSeconds(const std::tm& from, const std::tm& to);

    // The wool count that count has grown to since prev.
    static int getFurCount(const std::tm& prev, int count);
    // The same for a known number of elapsed hours.
    static int growFur(int hours, int count);

    // Time of day of a local hour.
    static DAY_TYPE dayTypeOfHour(int hour);
};
