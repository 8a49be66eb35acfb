// Easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
#pragma once

#include <cstdint>

namespace eng {

enum class EaseKind : uint8_t { in, out, inOut, backIn, backOut, bounceOut };

namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float bounceOut(float t);
// The curve of `kind`; rate is used by in, out and inOut only.
float apply(EaseKind kind, float t, float rate);
}  // namespace ease

}  // namespace eng
