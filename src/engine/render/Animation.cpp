/*
 * Plays a list of sprite frames as a timed action. Animation holds the frames and their timing;
 * Animate works out each frame's starting fraction when it is built, and update() turns the
 * action's progress into a frame index. An Animate reads the timing once, so later changes to the
 * Animation's delay, loops or frame list do not retime it.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace eng {

Ptr<Animation> Animation::create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit, unsigned loops) {
    auto animation = std::make_shared<Animation>();
    for (const auto& frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Ptr<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                               unsigned loops) {
    std::vector<Ptr<SpriteFrame>> frames;
    frames.reserve(names.size());
    for (const auto& name : names) frames.push_back(SpriteFrameCache::instance().getSpriteFrameByName(name));
    return create(frames, delayPerUnit, loops);
}

// Null frames are dropped here, which lets createWithFrameNames pass on failed lookups; each one
// shortens the animation.
void Animation::addSpriteFrame(Ptr<SpriteFrame> frame, float delayUnits) {
    if (frame) frames_.push_back({std::move(frame), delayUnits});
}

float Animation::getDuration() const {
    float units = 0;
    for (const auto& f : frames_) units += f.delayUnits;
    return units * delayPerUnit_;
}

// Zero loops count as one. The base class is initialised first, so the duration is read before the
// pointer is moved.
Animate::Animate(Ptr<Animation> animation)
    : ActionInterval(animation ? animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops()))
                               : 0),
      animation_(std::move(animation)) {
    if (!animation_) return;
    float total = 0;
    for (const auto& f : animation_->getFrames()) total += f.delayUnits;
    float at = 0;
    for (const auto& f : animation_->getFrames()) {
        // Delay units 1, 1, 2 give starts 0, 0.25, 0.5. If the units add up to nothing, all starts
        // are 0 and the last frame is shown.
        starts_.push_back(total > 0 ? at / total : 0);
        at += f.delayUnits;
    }
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index matches -1, so the first update sets a frame even when the action is run again.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite && animation_ && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || starts_.empty()) return;
    float loops = static_cast<float>(std::max(1u, animation_->getLoops()));
    float scaled = t * loops;
    // With two loops, t = 0.7 gives 1.4, which is 0.4 into the second loop; starts 0, 0.25, 0.5
    // then select frame 1.
    float within = scaled - std::floor(scaled);
    // The very end of the last loop shows the last frame, not the first.
    if (t >= 1.0f) within = 1.0f;
    int index = 0;
    for (size_t i = 0; i < starts_.size(); ++i)
        if (within >= starts_[i]) index = static_cast<int>(i);
    if (index != shown_ || t >= 1.0f) {
        sprite->setSpriteFrame(animation_->getFrames()[static_cast<size_t>(index)].frame);
        shown_ = index;
    }
}

// Also puts the earlier frame back when the action is stopped midway. Clearing original_ keeps a
// second stop from doing it again.
void Animate::stop() {
    if (original_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
        original_.reset();
    }
    ActionInterval::stop();
}

ActionPtr animate(Ptr<Animation> animation) { return std::make_shared<Animate>(std::move(animation)); }

}  // namespace eng
