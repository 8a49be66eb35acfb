/*
 * Sets up a scene's geometry after the base node's own setup, sizing it from the director.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace eng
