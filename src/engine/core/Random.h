// The two random sources of the game, each with one seam:
//  - uniform32(): decides outcomes and choices (battle rolls, drops, ...);
//  - crand(): places and moves decoration, like the C library's rand().
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Random {
public:
    static constexpr int kCRandMax = 0x7fffffff;

    static uint32_t uniform32();
    static int crand();  // 0..kCRandMax
    // A float in [0, 1) from crand(), for decoration.
    // Uses the top 24 bits, which a float holds exactly, so the result never rounds up to 1.
    static float crand01() { return static_cast<float>(crand() >> 7) * (1.0f / 16777216.0f); }

    // Reseeds both sources deterministically.
    static void seed(uint64_t seed);
    // Replaces a source (tests script outcomes); empty restores the seeded generator.
    static void setUniformSource(std::function<uint32_t()> source);
    static void setCRandSource(std::function<int()> source);
};

}  // namespace eng
