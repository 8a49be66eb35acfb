// The wall clock that the game reads (local time), with one seam for tests
// and the driver, which set a simulated time.
#pragma once

#include <ctime>
#include <functional>

namespace eng {

struct LocalTime {
    int year = 1970;  // e.g. 2026
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    // Seconds since the epoch.
    static std::time_t now();
    static LocalTime localNow();
    static LocalTime toLocal(std::time_t t);
    // Inverse of toLocal; normalises out-of-range fields as mktime does.
    static std::time_t fromLocal(const LocalTime& t);

    // Replaces the source of now(); an empty function restores the system clock.
    static void setSource(std::function<std::time_t()> source);
};

}  // namespace eng
