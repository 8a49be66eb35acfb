// The root of a tree that the director runs. Its content size is the visible
// size, and its origin (not its anchor) sits at its position.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    bool init() override;
    static Ptr<Scene> create() { return eng::create<Scene>(); }
};

}  // namespace eng
