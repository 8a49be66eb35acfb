/*
 * Keeps the readers in one map by name; setting a name again replaces its reader.
 */
#include "engine/runtime/DebugProbe.h"

#include <map>

namespace eng::probe {
namespace {
std::map<std::string, Reader>& readers() {
    static std::map<std::string, Reader> r;
    return r;
}
}  // namespace

void set(const std::string& name, Reader reader) { readers()[name] = std::move(reader); }
void remove(const std::string& name) { readers().erase(name); }

std::optional<int> read(const std::string& name) {
    auto it = readers().find(name);
    // An empty reader counts as absent, since calling one would throw.
    if (it == readers().end() || !it->second) return std::nullopt;
    return it->second();
}

}  // namespace eng::probe
