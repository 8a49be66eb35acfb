/*
 * Keeps one process-wide map from class name to maker, so a scene can be built from its name
 * alone; adding a name again replaces its maker, and names come out sorted because the map is
 * ordered.
 */
#include "engine/runtime/SceneRegistry.h"

#include <map>

#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Built on first use, so makers can be added during static initialisation, whatever its order.
std::map<std::string, SceneRegistry::Maker>& makers() {
    static std::map<std::string, SceneRegistry::Maker> m;
    return m;
}
}  // namespace

void SceneRegistry::add(const std::string& className, Maker maker) { makers()[className] = std::move(maker); }

Ptr<Scene> SceneRegistry::make(const std::string& className, std::optional<int> argument) {
    auto it = makers().find(className);
    if (it == makers().end()) return nullptr;
    return it->second(argument);
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, maker] : makers()) out.push_back(name);
    return out;
}

void SceneRegistry::clear() { makers().clear(); }

}  // namespace eng
