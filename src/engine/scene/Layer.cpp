/*
 * Takes its size from the Director once, in init; a later design size change does not resize it.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace eng
