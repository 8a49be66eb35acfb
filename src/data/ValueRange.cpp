#include "data/ValueRange.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace valueRange {
namespace {
// What was reported, with the value, so that a getter read every frame says
// it once; a value back in range, or another one out of it, is said again.
std::map<std::string, double>& reported() {
    static std::map<std::string, double> seen;
    return seen;
}

template <typename T>
std::string text(T v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

template <typename Value, typename Bound>
void report(const std::string& what, Value v, Bound lo, Bound hi, Bound result) {
    auto [at, added] = reported().try_emplace(what, static_cast<double>(v));
    if (!added && at->second == static_cast<double>(v)) return;
    at->second = static_cast<double>(v);
    eng::log(eng::LogLevel::warning, "tepo",
             what + " is " + text(v) + ", outside " + text(lo) + ".." + text(hi) + "; it is taken as " + text(result));
}

void forget(const std::string& what) {
    if (!reported().empty()) reported().erase(what);
}
}  // namespace

int held(const std::string& what, long long v, int lo, int hi) {
    if (v >= lo && v <= hi) {
        forget(what);
        return static_cast<int>(v);
    }
    const int result = static_cast<int>(std::clamp<long long>(v, lo, hi));
    report(what, v, lo, hi, result);
    return result;
}

float held(const std::string& what, double v, float lo, float hi) {
    if (v >= lo && v <= hi) {
        forget(what);
        return static_cast<float>(v);
    }
    // A value that is not a number has no nearest bound: the lower one serves.
    const float result = std::isnan(v) ? lo : static_cast<float>(std::clamp<double>(v, lo, hi));
    report(what, v, lo, hi, result);
    return result;
}

int addSaturated(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace valueRange
