/*
 * Keeps a process-wide, mutex-guarded list of assets that were not found, logging each one when it
 * is first reported.
 */
#include "engine/core/Diagnostics.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace eng {
namespace {
// The set rejects duplicates and the vector keeps the order of first reports; both must change
// together.
struct Registry {
    std::mutex mutex;
    std::set<std::string> seen;
    std::vector<std::string> ordered;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

bool reportMissing(const std::string& kind, const std::string& name) {
    std::string key = kind + ":" + name;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        if (!r.seen.insert(key).second) return false;
        r.ordered.push_back(key);
    }
    // Logged after the lock is released, so a log sink may call missingSinceStart or clearMissing.
    log(LogLevel::warning, "assets", "missing " + kind + " \"" + name + "\"");
    return true;
}

std::vector<std::string> missingSinceStart() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.ordered;
}

void clearMissing() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.seen.clear();
    r.ordered.clear();
}

}  // namespace eng
