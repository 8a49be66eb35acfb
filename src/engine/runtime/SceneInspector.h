// What a player would see, read off the scene graph: the visible pictures in
// drawing order with their places, and the texts of the visible labels. The
// driver reports these; tests assert on them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;

struct SeenPicture {
    std::string name;  // the frame or file shown
    Vec2 centre;       // in scene points
    Size size;         // in scene points, after scaling
};

struct SeenScene {
    std::vector<SeenPicture> pictures;
    std::vector<std::string> texts;
};

// Walks `root` as it would be drawn. A node counts when it and every
// ancestor are visible and its displayed opacity is above zero.
SeenScene inspectScene(Node* root);

// The class name of an object, demangled ("HomeScene").
std::string className(const Node& node);

}  // namespace eng
