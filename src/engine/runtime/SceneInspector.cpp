/*
 * Walks the scene graph in drawing order, multiplying transforms on the way down, and collects
 * label texts and the world boxes of sprites. The class name helper stands apart from that walk.
 */
#include "engine/runtime/SceneInspector.h"

#include <cxxabi.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <typeinfo>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace eng {
namespace {

Vec2 apply(const Mat4& m, Vec2 p) {
    glm::vec4 v = m * glm::vec4(p.x, p.y, 0, 1);
    return {v.x, v.y};
}

// The world box of a node's content.
Rect worldBox(const Node& node, const Mat4& world) {
    Size s = node.getContentSize();
    // All four corners are needed because rotation can make any of them the outermost: a 10 by 20
    // node turned by 90 degrees gives a box of 20 by 10.
    Vec2 corners[4] = {apply(world, {0, 0}), apply(world, {s.width, 0}), apply(world, {0, s.height}),
                       apply(world, {s.width, s.height})};
    Rect box(corners[0], Size());
    for (auto c : corners) box = box.unionWith(Rect(c, Size()));
    return box;
}

void walk(Node* node, const Mat4& parent, SeenScene& out) {
    // An invisible node hides its whole subtree, whereas zero opacity below leaves out the node
    // alone and its children are still visited.
    if (!node->isVisible()) return;
    Mat4 world = parent * node->getNodeToParentTransform();
    // The loop below stops at the first child whose order is not negative, so the children must be
    // sorted first. Negative ones are drawn behind the node, the others after it.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i].get(), world, out);
    if (node->getDisplayedOpacity() > 0) {
        if (auto* label = dynamic_cast<Label*>(node)) {
            if (!label->getString().empty()) out.texts.push_back(label->getString());
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            std::string name = sprite->getPictureName();
            if (!name.empty()) {
                Rect box = worldBox(*sprite, world);
                out.pictures.push_back({name, {box.midX(), box.midY()}, box.size});
            }
        }
    }
    for (; i < children.size(); ++i) walk(children[i].get(), world, out);
}

}  // namespace

SeenScene inspectScene(Node* root) {
    SeenScene out;
    if (root) walk(root, Mat4(1.0f), out);
    return out;
}

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the `free` deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace eng
