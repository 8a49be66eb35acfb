// The tutorials' pointing finger. It loops a horizontal slide (a swipe) or a
// double tap in place, or plays the slide once. The motions run on the
// finger picture, so the node stays where the caller put it; the picture's
// centre lies half its size left of and below that point.
#pragma once

#include "engine/render/Sprite.h"

class IndexFinger : public eng::Node {
public:
    static constexpr const char* kPicture = "index_finger.png";

    static eng::Ptr<IndexFinger> create() { return eng::create<IndexFinger>(); }
    bool init() override;

    // Fade in, 400 points to the right in 1 s, fade out, back, wait; for ever (2.1 s a pass).
    void setHorizontalSlide();
    // The same slide once; the finger ends invisible at its start.
    void setHorizontalSlideOnes();
    // From invisible: fade in, two small taps toward the lower right, fade out, wait; for ever (3 s a pass).
    void setFadeAndSlide();
    void setFade() {}

    virtual eng::Sprite* getIndexFinger() const { return indexFinger.get(); }
    virtual void setIndexFinger(eng::Ptr<eng::Sprite> sprite) { indexFinger = std::move(sprite); }

private:
    eng::Ptr<eng::Sprite> indexFinger;
};
