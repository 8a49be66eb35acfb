// Plain value types shared by every layer of the engine: points, sizes,
// rectangles, colours and blend functions. Coordinates are y-up points.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Mat4 = glm::mat4;

// Equality compares the floats exactly, so sizes that were computed along different paths can
// differ by a rounding step.
struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// The origin is the lower-left corner, since y points up. Width and height have to be zero or
// more: with a negative one maxX() or maxY() falls below its minimum, no point is contained, and
// std::clamp in intersectsCircle() gets bounds it does not allow.
struct Rect {
    Vec2 origin{0, 0};
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    bool operator==(const Rect&) const = default;

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // Edges included.
    bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // Touching edges count as meeting: x ranges 0..10 and 10..20 intersect, because 10 < 10 is
    // false.
    bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    // Whether a circle meets the rectangle.
    bool intersectsCircle(Vec2 centre, float radius) const {
        // Clamping the centre gives the rectangle's nearest point, which is the centre itself when
        // it lies inside. For Rect(0, 0, 10, 10) and a circle of radius 5 at (13, 14) that is (10,
        // 10), and 9 + 16 <= 25 makes them meet.
        float cx = std::clamp(centre.x, minX(), maxX());
        float cy = std::clamp(centre.y, minY(), maxY());
        float dx = centre.x - cx, dy = centre.y - cy;
        return dx * dx + dy * dy <= radius * radius;
    }
    // An empty rectangle still counts by its origin: a default Rect joined with (5, 5, 10, 10)
    // gives (0, 0, 15, 15). Start a running union from the first real rectangle.
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

// Channels run from 0 to 1 by convention, but nothing here clamps them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
}  // namespace colors

// Blend factors use the OpenGL enumerants so that the renderer passes them on unchanged.
struct BlendFunc {
    // The defaults equal blend::premultiplied.
    uint32_t src = 1;       // GL_ONE
    uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
};

namespace blend {
inline constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kDstColor = 0x0306;
// Expects colour already multiplied by alpha; the straight variant below leaves that
// multiplication to the blend stage.
inline constexpr BlendFunc premultiplied{kOne, kOneMinusSrcAlpha};
inline constexpr BlendFunc straight{kSrcAlpha, kOneMinusSrcAlpha};
// The destination keeps its full weight, so drawing with this can only brighten.
inline constexpr BlendFunc additive{kSrcAlpha, kOne};
inline constexpr BlendFunc opaque{kOne, kZero};
}  // namespace blend

}  // namespace eng
