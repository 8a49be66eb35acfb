/*
 * Cuts a pie-shaped sweep out of a sprite's picture and draws it with the sprite's texture, blend
 * function and tint. sweepTriangles() walks the border of the full picture from twelve o'clock to
 * the sweep angle, joins each stretch to the midpoint, and clips the triangles to the box the
 * sprite really draws. draw() then derives texture coordinates from the positions. The sprite
 * serves as a source of geometry and colours; its own draw is not called here.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {
constexpr float kTwoPi = 6.28318530717959f;

using Polygon = std::vector<Vec2>;

// Keeps the part of a convex polygon on the inner side of one edge of a box.
Polygon clipEdge(const Polygon& in, int axis, float bound, bool keepBelow) {
    Polygon out;
    auto inside = [&](Vec2 p) { return keepBelow ? p[axis] <= bound : p[axis] >= bound; };
    for (size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i], b = in[(i + 1) % in.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        // The ends lie on different sides, so b[axis] - a[axis] cannot be zero. For a = 4, b = 16
        // and bound 10, t is 0.5.
        if (ia != ib) {
            float t = (bound - a[axis]) / (b[axis] - a[axis]);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// Clipping stops once fewer than three points remain; the caller's fan loop makes no triangle of
// such a piece.
Polygon clipToBox(Polygon poly, const Rect& box) {
    poly = clipEdge(poly, 0, box.minX(), false);
    if (poly.size() >= 3) poly = clipEdge(poly, 0, box.maxX(), true);
    if (poly.size() >= 3) poly = clipEdge(poly, 1, box.minY(), false);
    if (poly.size() >= 3) poly = clipEdge(poly, 1, box.maxY(), true);
    return poly;
}
}  // namespace

ProgressTimer::ProgressTimer() { anchor_ = {0.5f, 0.5f}; }

Ptr<ProgressTimer> ProgressTimer::create(Ptr<Sprite> sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer& p) { return p.init(std::move(sprite)); });
}

bool ProgressTimer::init(Ptr<Sprite> sprite) {
    if (!Node::init()) return false;
    sprite_ = std::move(sprite);
    if (sprite_) setContentSize(sprite_->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

std::vector<Vec2> ProgressTimer::sweepTriangles() const {
    std::vector<Vec2> out;
    if (!sprite_ || percentage_ <= 0) return out;
    Size size = sprite_->getContentSize();
    Rect box = sprite_->getDrawnBox();
    // A flip mirrors the drawn box within the full picture: in a width of 100, a box from 10 to 40
    // moves to 60 to 90.
    if (sprite_->isFlippedX()) box.origin.x = size.width - box.maxX();
    if (sprite_->isFlippedY()) box.origin.y = size.height - box.maxY();
    if (size.width <= 0 || size.height <= 0 || box.size.width <= 0 || box.size.height <= 0) return out;
    // Clamping keeps the midpoint inside the picture, so the distances in rim never become
    // negative.
    Vec2 mid{std::clamp(midpoint_.x, 0.0f, 1.0f) * size.width, std::clamp(midpoint_.y, 0.0f, 1.0f) * size.height};
    float sweep = percentage_ / 100.0f * kTwoPi;
    // Mirroring x turns the clockwise sweep anticlockwise; angleOf and rim must both apply it to
    // agree.
    float side = reverse_ ? -1.0f : 1.0f;

    // Angle of a point seen from the midpoint, clockwise from straight up.
    auto angleOf = [&](Vec2 p) {
        // With x as the first argument, zero points straight up. Negative results move into the
        // upper half of 0 to two pi.
        float a = std::atan2(side * (p.x - mid.x), p.y - mid.y);
        return a < 0 ? a + kTwoPi : a;
    };
    // Where the ray at an angle leaves the picture.
    auto rim = [&](float angle) {
        Vec2 d{side * std::sin(angle), std::cos(angle)};
        // The nearest border in the ray's direction wins; components close to zero are left out to
        // avoid dividing by them.
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (size.width - mid.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -mid.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (size.height - mid.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -mid.y / d.y);
        return mid + d * t;
    };

    std::array<std::pair<float, Vec2>, 4> corners = {
        {{0, {0, 0}}, {0, {size.width, 0}}, {0, {0, size.height}}, {0, {size.width, size.height}}}};
    for (auto& c : corners) c.first = angleOf(c.second);
    // The border path must meet the corners in sweep order, which depends on the midpoint and
    // direction.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Polygon path{rim(0)};
    for (const auto& c : corners)
        if (c.first > 0 && c.first < sweep) path.push_back(c.second);
    // In a 100 x 100 picture with a central midpoint, 25 percent gives the path (50, 100), (100,
    // 100), (100, 50), hence two triangles.
    path.push_back(rim(std::min(sweep, kTwoPi)));

    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Polygon piece = clipToBox({mid, path[i], path[i + 1]}, box);
        // A clipped triangle can have more than three points but stays convex, so a fan from its
        // first point covers it.
        for (size_t k = 1; k + 1 < piece.size(); ++k) {
            out.push_back(piece[0]);
            out.push_back(piece[k]);
            out.push_back(piece[k + 1]);
        }
    }
    return out;
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform) {
    if (!sprite_ || displayedOpacity_ == 0) return;
    std::vector<Vec2> triangles = sweepTriangles();
    if (triangles.empty()) return;
    Vertex quad[4];
    sprite_->getLocalQuad(quad);
    // Corners 0 and 3 are diagonal opposites; between them texture coordinates follow position
    // linearly, so p.x = x0 gives u0 and x1 gives u1.
    float x0 = quad[0].x, x1 = quad[3].x, y0 = quad[0].y, y1 = quad[3].y;
    float u0 = quad[0].u, u1 = quad[3].u, v0 = quad[0].v, v1 = quad[3].v;
    Color3B tint = sprite_->getColor();
    Color3B c{static_cast<uint8_t>(displayedColor_.r * tint.r / 255),
              static_cast<uint8_t>(displayedColor_.g * tint.g / 255),
              static_cast<uint8_t>(displayedColor_.b * tint.b / 255)};
    auto opacity = static_cast<uint8_t>(displayedOpacity_ * sprite_->getOpacity() / 255);
    Color4B colour = premultipliedColour(c, opacity);
    scratch_.clear();
    indices_.clear();
    for (Vec2 p : triangles) {
        float fx = x1 != x0 ? (p.x - x0) / (x1 - x0) : 0;
        float fy = y1 != y0 ? (p.y - y0) / (y1 - y0) : 0;
        Vec2 w = transformPoint(transform, p);
        // Vertices are not shared. At most five pieces of five triangles make 75 vertices, well
        // within 16-bit indices.
        indices_.push_back(static_cast<uint16_t>(scratch_.size()));
        scratch_.push_back({w.x, w.y, colour, u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy});
    }
    renderer.drawTriangles(sprite_->getTexture().get(), sprite_->getBlendFunc(), scratch_.data(),
                           static_cast<int>(scratch_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace eng
