#include "engine/render/ClippingNode.h"

#include "engine/core/Renderer.h"

namespace eng {

Ptr<ClippingNode> ClippingNode::create(Ptr<Node> stencil) {
    return createWith<ClippingNode>([&](ClippingNode& c) { return c.init(std::move(stencil)); });
}

bool ClippingNode::init(Ptr<Node> stencil) {
    if (!Node::init()) return false;
    setStencil(std::move(stencil));
    return true;
}

void ClippingNode::setStencil(Ptr<Node> stencil) {
    if (stencil_ && running_) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = std::move(stencil);
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

// The stencil is not a child, so it follows the node's lifecycle by hand
// (its actions and timers run while the node is in the scene).
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!visible_) return;
    if (!stencil_) {
        // Nothing to draw through, unless everything outside the stencil shows.
        if (inverted_) Node::visit(renderer, parentTransform);
        return;
    }
    Mat4 world = parentTransform * getNodeToParentTransform();
    renderer.beginStencilMask(alphaThreshold_);
    stencil_->visit(renderer, world);
    renderer.endStencilMask(inverted_);
    Node::visit(renderer, parentTransform);
    renderer.popStencil();
}

}  // namespace eng
