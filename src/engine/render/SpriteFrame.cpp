/*
 * Builds frames from a texture region and places the trimmed box inside the untrimmed picture,
 * which Sprite takes as its drawn box.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture> texture, const Rect& rect, Vec2 offset, Size originalSize) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return frame;
}

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture> texture, const Rect& rect) {
    return create(std::move(texture), rect, {0, 0}, rect.size);
}

Rect SpriteFrame::getTrimmedBox() const {
    // A box 60 wide in a picture 100 wide with offset 5 starts at 20 + 5 = 25.
    float x = (originalSize_.width - rect_.size.width) * 0.5f + offset_.x;
    float y = (originalSize_.height - rect_.size.height) * 0.5f + offset_.y;
    return {x, y, rect_.size.width, rect_.size.height};
}

}  // namespace eng
