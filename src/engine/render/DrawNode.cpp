/*
 * Turns simple shapes into coloured triangles once and replays them on each draw. The shape
 * methods split their outlines into triangles and hand them to addTriangle, which appends to one
 * vertex list and one 16-bit index list in the node's own space. The geometry stays there until
 * clear(), so a node can move, fade or change tint without its shapes being rebuilt. draw()
 * applies the transform, tint and opacity to a scratch copy and submits the lot as one untextured
 * triangle list.
 */
#include "engine/render/DrawNode.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace eng {

namespace {
constexpr int kDotSegments = 24;
constexpr float kPi = 3.14159265358979f;

Vec2 perpendicular(Vec2 d) { return {-d.y, d.x}; }
}  // namespace

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F colour) {
    // The limit keeps indices within 16 bits: the last triangle accepted starts at vertex 65529
    // and ends at 65531. Past that the triangle is dropped silently, so a very large drawing loses
    // its latest shapes.
    if (vertices_.size() + 3 > 65532) return;
    auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.push_back({a, colour});
    vertices_.push_back({b, colour});
    vertices_.push_back({c, colour});
    indices_.push_back(base);
    indices_.push_back(static_cast<uint16_t>(base + 1));
    indices_.push_back(static_cast<uint16_t>(base + 2));
}

// Builds a fan around the centre. The loop runs to i == segments, a full turn past the start,
// which closes the rim; 24 segments give steps of 15 degrees.
void DrawNode::drawSolidCircle(Vec2 centre, float radius, float angle, int segments, Color4F colour) {
    if (segments < 3 || radius <= 0) return;
    float step = 2 * kPi / static_cast<float>(segments);
    Vec2 previous = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
    for (int i = 1; i <= segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        addTriangle(centre, previous, next, colour);
        previous = next;
    }
}

void DrawNode::drawDot(Vec2 centre, float radius, Color4F colour) {
    drawSolidCircle(centre, radius, 0, kDotSegments, colour);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F colour) {
    Vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero-length segment has no direction to divide by, so it skips the body and leaves just
    // the two end dots.
    if (length > 0 && radius > 0) {
        // n is the half-width at right angles to the line. From (0,0) to (10,0) with radius 2 it
        // is (0,2), so the body spans y from -2 to 2.
        Vec2 n = perpendicular(d / length) * radius;
        addTriangle(from - n, from + n, to - n, colour);
        addTriangle(to - n, from + n, to + n, colour);
    }
    drawDot(from, radius, colour);
    drawDot(to, radius, colour);
}

void DrawNode::drawPolygon(const Vec2* points, int count, Color4F fill, float borderWidth, Color4F border) {
    if (!points || count < 3) return;
    if (fill.a > 0) {
        // The fan starts from the average of the points, so the whole outline must be visible from
        // there for the fill to be right.
        Vec2 centre{0, 0};
        for (int i = 0; i < count; ++i) centre += points[i];
        centre /= static_cast<float>(count);
        for (int i = 0; i < count; ++i) addTriangle(centre, points[i], points[(i + 1) % count], fill);
    }
    if (borderWidth > 0 && border.a > 0) {
        float half = borderWidth * 0.5f;
        for (int i = 0; i < count; ++i) {
            // The modulo joins the last point back to the first. The border straddles the edge,
            // half its width on either side.
            Vec2 a = points[i], b = points[(i + 1) % count];
            Vec2 d = b - a;
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length <= 0) continue;
            Vec2 n = perpendicular(d / length) * half;
            addTriangle(a - n, a + n, b - n, border);
            addTriangle(b - n, a + n, b + n, border);
        }
    }
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F colour) {
    Vec2 a = origin, b{destination.x, origin.y}, c = destination, d{origin.x, destination.y};
    addTriangle(a, b, d, colour);
    addTriangle(d, b, c, colour);
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4F colour) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, {0, 0, 0, 0}, 1, colour);
}

void DrawNode::drawCircle(Vec2 centre, float radius, float angle, int segments, bool lineToCentre, Color4F colour) {
    if (segments < 3 || radius <= 0) return;
    std::vector<Vec2> rim;
    float step = 2 * kPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        rim.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    drawPolygon(rim.data(), segments, {0, 0, 0, 0}, 1, colour);
    if (lineToCentre) {
        Vec2 d = rim[0] - centre;
        // The rim point lies exactly radius away from the centre, so dividing by radius gives a
        // unit vector without a square root.
        Vec2 n = perpendicular(d / radius) * 0.5f;
        addTriangle(centre - n, centre + n, rim[0] - n, colour);
        addTriangle(rim[0] - n, centre + n, rim[0] + n, colour);
    }
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform) {
    if (indices_.empty() || displayedOpacity_ == 0) return;
    scratch_.resize(vertices_.size());
    float opacity = displayedOpacity_ / 255.0f;
    float tr = displayedColor_.r / 255.0f, tg = displayedColor_.g / 255.0f, tb = displayedColor_.b / 255.0f;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const LocalVertex& lv = vertices_[i];
        Vec2 p = transformPoint(transform, lv.p);
        // Colours are premultiplied here, after tint and opacity. Red 1 with alpha 0.5 at full
        // opacity and white tint becomes 128 for both red and alpha.
        float a = lv.c.a * opacity;
        scratch_[i] = {p.x, p.y, {byte(lv.c.r * tr * a), byte(lv.c.g * tg * a), byte(lv.c.b * tb * a), byte(a)}, 0, 0};
    }
    renderer.drawTriangles(nullptr, blend_, scratch_.data(), static_cast<int>(scratch_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
}

}  // namespace eng
