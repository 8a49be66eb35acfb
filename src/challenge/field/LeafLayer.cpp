/*
 * Turns a plan into sprites and later picks them by role to shake them. build fills `pictures` and
 * `roles` in step, and picturesWith matches them by index for flutterAll and joltAll. The sprites
 * hang in the node tree; the vectors keep plain pointers to them.
 */
#include "challenge/field/LeafLayer.h"

#include "challenge/field/FieldSupport.h"
#include "engine/core/Log.h"

namespace {
constexpr int kFaceCount = 4;
}

void LeafLayer::build(const Plan& plan) {
    amplitude = plan.amplitude;
    spareDepth = plan.spareDepth;
    // The trunk node comes first because the pictures and faces below may hang on it; without one
    // they fall back to the layer.
    if (plan.trunkDepth >= 0) {
        auto node = eng::Node::create();
        node->setPosition(0, 0);
        trunk = node.get();
        addChild(node, plan.trunkDepth);
    }
    for (const Picture& picture : plan.pictures) {
        auto sprite = field::fieldPicture(picture.file);
        sprite->setPosition(0, 0);
        pictures.push_back(sprite.get());
        roles.push_back(picture.role);
        eng::Node* parent = picture.onTrunk && trunk ? trunk : this;
        parent->addChild(sprite, picture.depth);
    }
    if (plan.faceDepth >= 0) {
        eng::Node* parent = plan.facesOnTrunk && trunk ? trunk : this;
        for (int i = 0; i < kFaceCount; ++i) {
            auto face = eng::Sprite::createWithSpriteFrameName("face" + std::to_string(i) + ".png");
            faces.push_back(face.get());
            parent->addChild(face, plan.faceDepth);
        }
    }
}

void LeafLayer::adjustScale(float scale) {
    for (eng::Sprite* sprite : pictures) sprite->setScale(scale);
    for (eng::Sprite* face : faces) face->setScale(scale);
}

void LeafLayer::setZOrder(eng::Node* child) {
    // Children of the trunk node are left alone, since their depth is relative to that node.
    if (child && child->getParent() == this) child->setLocalZOrder(spareDepth);
}

std::vector<eng::Sprite*> LeafLayer::picturesWith(Role role) const {
    std::vector<eng::Sprite*> found;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (roles[i] == role) found.push_back(pictures[i]);
    return found;
}

void LeafLayer::flutterAll(Role role, int count) const {
    for (eng::Sprite* sprite : picturesWith(role)) field::flutter(sprite, count, amplitude);
}

void LeafLayer::joltAll(Role role, int count) const {
    for (eng::Sprite* sprite : picturesWith(role)) field::jolt(sprite, count);
}

void LeafLayer::showFace(int face) {
    for (size_t i = 0; i < faces.size(); ++i) faces[i]->setVisible(static_cast<int>(i) == face);
}

void BackLeafLayer::shakeTree(int count) const {
    // Jolting the node carries everything on it, so its pictures must not jolt as well or they
    // would move twice as far.
    if (trunk)
        field::jolt(trunk, count);
    else
        joltAll(Role::trunk, count);
}
