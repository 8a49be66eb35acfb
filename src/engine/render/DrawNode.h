// Shapes drawn in plain colour: dots, segments, polygons, rectangles and
// circles, kept as triangles in the node's own space until clear().
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    static Ptr<DrawNode> create() { return eng::create<DrawNode>(); }

    void drawDot(Vec2 centre, float radius, Color4F colour);
    // A line of the given half-width with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F colour);
    // A convex or star-shaped polygon, filled and optionally outlined.
    void drawPolygon(const Vec2* points, int count, Color4F fill, float borderWidth, Color4F border);
    void drawSolidPoly(const Vec2* points, int count, Color4F fill) { drawPolygon(points, count, fill, 0, {}); }
    // An outline one point wide between two opposite corners.
    void drawRect(Vec2 origin, Vec2 destination, Color4F colour);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F colour);
    // angle in radians turns the first segment; segments along the rim.
    void drawCircle(Vec2 centre, float radius, float angle, int segments, bool lineToCentre, Color4F colour);
    void drawSolidCircle(Vec2 centre, float radius, float angle, int segments, Color4F colour);
    void clear();

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Mat4& transform) override;
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F colour);
    struct LocalVertex {
        Vec2 p;
        Color4F c;
    };
    std::vector<LocalVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_ = blend::premultiplied;
};

}  // namespace eng
