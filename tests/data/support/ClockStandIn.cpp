// Stands in for the engine clock until its implementation exists; to be
// deleted then. Only the parts the data layer uses.
#include <mutex>
#include <utility>

#include "engine/core/Clock.h"

namespace eng {
namespace {
std::function<std::time_t()>& source() {
    static std::function<std::time_t()> s;
    return s;
}
}  // namespace

std::time_t Clock::now() { return source() ? source()() : std::time(nullptr); }

LocalTime Clock::toLocal(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime Clock::localNow() { return toLocal(now()); }

std::time_t Clock::fromLocal(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void Clock::setSource(std::function<std::time_t()> s) { source() = std::move(s); }
}  // namespace eng
