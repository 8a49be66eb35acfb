// What the challenge sheep and the home sheep share in how they are drawn:
// the horn size that the strength level gives, and the counter that steps a
// flip-book of images by whole engine frames.
#pragma once

namespace sheep_looks {

// Horn size 1 to 5 from the strength level.
inline int hornType(int strengthLevel) {
    if (strengthLevel <= 19) return 1;
    if (strengthLevel <= 49) return 2;
    if (strengthLevel <= 89) return 3;
    if (strengthLevel <= 139) return 4;
    return 5;
}

// Counts engine frames ("ticks") for a row of images, each shown for a fixed
// number of ticks; a looping row starts again after its last image, another
// stays on it. A row always has at least one image of at least one tick.
class FlipBookCounter {
public:
    FlipBookCounter() = default;
    FlipBookCounter(int images, int ticksPerImage, bool loop)
        : images_(images < 1 ? 1 : images), ticksPerImage_(ticksPerImage < 1 ? 1 : ticksPerImage), loop_(loop) {}

    // One tick; returns the image now shown (0-based).
    int step() {
        const unsigned total = static_cast<unsigned>(images_) * static_cast<unsigned>(ticksPerImage_);
        ++ticks_;
        if (loop_)
            ticks_ %= total;
        else if (ticks_ > total - 1)
            ticks_ = total - 1;
        return shown();
    }
    // Back to the start, then one tick at once, as a restarted animation shows.
    int restart() {
        ticks_ = 0;
        return step();
    }
    int shown() const { return static_cast<int>(ticks_ / static_cast<unsigned>(ticksPerImage_)); }
    unsigned ticks() const { return ticks_; }
    int ticksPerImage() const { return ticksPerImage_; }
    int images() const { return images_; }
    bool loops() const { return loop_; }

private:
    int images_ = 1;
    int ticksPerImage_ = 1;
    bool loop_ = false;
    unsigned ticks_ = 0;
};

}  // namespace sheep_looks
