// Draws its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1, only the stencil's
// pixels whose alpha is above the threshold count; at 1 every pixel it
// touches counts. Clipping nodes nest.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create() { return eng::create<ClippingNode>(); }
    static Ptr<ClippingNode> create(Ptr<Node> stencil);

    bool init() override { return Node::init(); }
    bool init(Ptr<Node> stencil);

    void setStencil(Ptr<Node> stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit(Renderer& renderer, const Mat4& parentTransform) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

private:
    Ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace eng
