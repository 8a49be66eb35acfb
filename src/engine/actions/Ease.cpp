/*
 * Bends linear progress by power, overshoot or bounce formulas; apply answers values at or beyond
 * either end itself before it picks a curve.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace eng::ease {
namespace {
constexpr float kBackOvershoot = 1.70158f;
}

float in(float t, float rate) { return std::pow(t, rate); }

float out(float t, float rate) { return std::pow(t, 1.0f / rate); }

float inOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// Dips below 0 before it rises: t 0.5 gives about -0.088, so users of the result must accept
// values outside 0..1.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float bounceOut(float t) {
    // Four parabolas of shrinking height that meet the end value.
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float apply(EaseKind kind, float t, float rate) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case EaseKind::in: return in(t, rate);
        case EaseKind::out: return out(t, rate);
        case EaseKind::inOut: return inOut(t, rate);
        case EaseKind::backIn: return backIn(t);
        case EaseKind::backOut: return backOut(t);
        case EaseKind::bounceOut: return bounceOut(t);
    }
    return t;
}

}  // namespace eng::ease
