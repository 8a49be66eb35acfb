// A picture cut into nine parts by a centre rectangle: the corners keep their
// size, the edges stretch along one axis and the centre along both, so a
// frame or bar can take any size. Smaller than its corners, it shrinks them
// evenly.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    Scale9Sprite();
    // rect: the region of the picture (pixels, top-left origin; empty for the
    // whole picture). centre: the stretchable rectangle inside that region,
    // in the same kind of coordinates; empty for the middle third.
    static Ptr<Scale9Sprite> create(const std::string& file, const Rect& rect = {}, const Rect& centre = {});
    static Ptr<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& centre = {});
    static Ptr<Scale9Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame, const Rect& centre = {});

    bool init() override { return Node::init(); }
    bool initWithSpriteFrame(Ptr<SpriteFrame> frame, const Rect& centre);

    // The size the whole picture is stretched to (the content size).
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& centre);
    Rect getCapInsets() const { return centre_; }
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size{}; }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    Ptr<SpriteFrame> frame_;
    Rect centre_;
};

}  // namespace eng
