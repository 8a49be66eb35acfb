// A flip-book: sprite frames shown one after another, each for a number of
// delay units. The animate() action plays it on a sprite.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Animation {
public:
    struct Frame {
        Ptr<SpriteFrame> frame;
        float delayUnits = 1;
    };

    // Missing frames (null) are left out.
    static Ptr<Animation> create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit, unsigned loops = 1);
    // Frames looked up by name in the sprite-frame cache.
    static Ptr<Animation> createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                               unsigned loops = 1);

    void addSpriteFrame(Ptr<SpriteFrame> frame, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its earlier frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // Seconds of one loop.
    float getDuration() const;

private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Plays an animation on the sprite it runs on: each frame for its delay
// units times the delay per unit, over all loops. Without restoring, the
// sprite keeps the last frame.
class Animate : public ActionInterval {
public:
    explicit Animate(Ptr<Animation> animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const Ptr<Animation>& getAnimation() const { return animation_; }

private:
    Ptr<Animation> animation_;
    std::vector<float> starts_;  // of each frame, as a fraction of one loop
    Ptr<SpriteFrame> original_;
    int shown_ = -1;
};

ActionPtr animate(Ptr<Animation> animation);

}  // namespace eng
