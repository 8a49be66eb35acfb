// Named integer readings that game code offers to development tools (the
// driver's "phase" is the challenge scene's). A scene registers a reader
// while it lives and removes it when it goes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng::probe {

using Reader = std::function<std::optional<int>()>;

void set(const std::string& name, Reader reader);
void remove(const std::string& name);
std::optional<int> read(const std::string& name);

}  // namespace eng::probe
