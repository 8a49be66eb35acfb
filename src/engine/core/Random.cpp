/*
 * Draws random numbers from two separate generators, either of which a scripted function can
 * replace. Both live in one object, seeded from the system's random device on first use and
 * guarded by one mutex. Each draw checks for a script first and falls back to its generator.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>
#include <utility>

namespace eng {
namespace {
struct Sources {
    std::mutex mutex;
    std::mt19937 uniform;
    std::mt19937 decoration;
    std::function<uint32_t()> uniformSource;
    std::function<int()> cRandSource;
    Sources() {
        std::random_device device;
        const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
        reseed(seed);
    }
    void reseed(uint64_t seed) {
        // Seed 5 gives the words 5, 0 here and 0, 5 plus a constant below, so the sequences differ
        // even for a seed with equal halves.
        std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
        uniform.seed(seq);
        // The decoration source is independent, so that drawing scenery does
        // not shift the outcomes of the game.
        std::seed_seq seq2{static_cast<uint32_t>(seed >> 32), static_cast<uint32_t>(seed), 0x9e3779b9u};
        decoration.seed(seq2);
    }
};
Sources& sources() {
    static Sources s;
    return s;
}
}  // namespace

uint32_t Random::uniform32() {
    Sources& s = sources();
    std::function<uint32_t()> source;
    {
        std::lock_guard lock(s.mutex);
        if (!s.uniformSource) return static_cast<uint32_t>(s.uniform());
        source = s.uniformSource;
    }
    // Called outside the lock, so a script may use Random itself.
    return source();
}

int Random::crand() {
    Sources& s = sources();
    std::function<int()> source;
    {
        std::lock_guard lock(s.mutex);
        // Dropping one bit maps 0xffffffff to 0x7fffffff, which keeps the result from being
        // negative.
        if (!s.cRandSource) return static_cast<int>(s.decoration() >> 1);  // 0..kCRandMax
        source = s.cRandSource;
    }
    return source();
}

// Installed scripts stay in place and go on overriding the reseeded generators.
void Random::seed(uint64_t seed) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    s.reseed(seed);
}

// The generator does not advance while a script answers, so it later resumes where it stopped.
void Random::setUniformSource(std::function<uint32_t()> source) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    s.uniformSource = std::move(source);
}

void Random::setCRandSource(std::function<int()> source) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    s.cRandSource = std::move(source);
}

}  // namespace eng
