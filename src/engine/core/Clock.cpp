/*
 * Supplies the current time from a replaceable source, or from the system when none is set, and
 * converts between epoch seconds and local calendar fields.
 */
#include "engine/core/Clock.h"

#include <mutex>
#include <utility>

namespace eng {
namespace {
std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}
std::function<std::time_t()>& sourceRef() {
    static std::function<std::time_t()> source;
    return source;
}
}  // namespace

std::time_t Clock::now() {
    // The source is copied under the lock but called after its release, so it may itself call
    // setSource without a deadlock.
    std::function<std::time_t()> source;
    {
        std::lock_guard lock(sourceMutex());
        source = sourceRef();
    }
    return source ? source() : std::time(nullptr);
}

LocalTime Clock::localNow() { return toLocal(now()); }

LocalTime Clock::toLocal(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0, so 126 and 0 become January 2026.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::time_t Clock::fromLocal(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;  // let the C library decide daylight saving
    return std::mktime(&tm);
}

void Clock::setSource(std::function<std::time_t()> source) {
    std::lock_guard lock(sourceMutex());
    sourceRef() = std::move(source);
}

}  // namespace eng
