// Shows part of a sprite: a radial sweep clockwise from twelve o'clock
// around a midpoint, growing with the percentage (0 to 100).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { radial };

    ProgressTimer();
    static Ptr<ProgressTimer> create(Ptr<Sprite> sprite);
    bool init() override { return Node::init(); }
    bool init(Ptr<Sprite> sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Held within 0 to 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // The centre of the sweep, (0, 0) bottom-left to (1, 1) top-right of the picture.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    // Sweeps anticlockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer& renderer, const Mat4& transform) override;
    // The visible part as triangles in the node's space (three points each).
    std::vector<Vec2> sweepTriangles() const;

private:
    Ptr<Sprite> sprite_;
    Type type_ = Type::radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    bool reverse_ = false;
    std::vector<Vertex> scratch_;
    std::vector<uint16_t> indices_;
};

}  // namespace eng
