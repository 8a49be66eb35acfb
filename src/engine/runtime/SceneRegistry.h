// Scenes by class name, for the driver's "scene CLASS [STAGE_INDEX]": the
// game's launch registers a maker for every scene it can open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Scene;

class SceneRegistry {
public:
    using Maker = std::function<Ptr<Scene>(std::optional<int> argument)>;
    static void add(const std::string& className, Maker maker);
    // Null when the name is unknown or the maker fails.
    static Ptr<Scene> make(const std::string& className, std::optional<int> argument);
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace eng
