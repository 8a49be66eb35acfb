// A plain node that covers the visible area: content size is the visible
// size and its origin (not its anchor) sits at its position. Scenes hang
// their content on one.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    bool init() override;
    static Ptr<Layer> create() { return eng::create<Layer>(); }
};

}  // namespace eng
