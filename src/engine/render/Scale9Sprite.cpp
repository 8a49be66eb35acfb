/*
 * Stretches a sprite frame to the node's content size while its corners keep their size as long as
 * they fit. The cap insets give cut lines in the original picture, and draw() pairs them with cut
 * lines in the node to form a 3 x 3 grid. Each cell is cut to the frame's trimmed box, mapped
 * linearly to its target and added to one batch of quads. Without a frame the node still
 * initialises but draws nothing.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Scale9Sprite::Scale9Sprite() { anchor_ = {0.5f, 0.5f}; }

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& centre) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) {
        Ptr<SpriteFrame> frame;
        if (auto texture = TextureCache::instance().addImage(file)) {
            // An empty rect selects the whole texture. If no texture was obtained, frame stays
            // null and is passed on as such.
            Rect region = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect({0, 0}, texture->getContentSize());
            frame = SpriteFrame::create(texture, region);
        }
        return s.initWithSpriteFrame(frame, centre);
    });
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& centre) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name), centre);
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame, const Rect& centre) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, centre); });
}

bool Scale9Sprite::initWithSpriteFrame(Ptr<SpriteFrame> frame, const Rect& centre) {
    if (!Node::init()) return false;
    frame_ = std::move(frame);
    if (frame_) setContentSize(frame_->getOriginalSize());
    setCapInsets(centre);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& centre) {
    Size original = getOriginalSize();
    // An empty centre means the middle third: a 90 x 60 picture gets the centre (30, 20, 30, 20).
    if (centre.size.width > 0 && centre.size.height > 0)
        centre_ = centre;
    else
        centre_ = {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform) {
    if (!frame_ || !frame_->getTexture() || displayedOpacity_ == 0) return;
    Size original = frame_->getOriginalSize();
    Size target = contentSize_;
    if (original.width <= 0 || original.height <= 0 || target.width <= 0 || target.height <= 0) return;

    // Cut lines along each axis in the picture (bottom-up) and in the node.
    float left = std::clamp(centre_.minX(), 0.0f, original.width);
    // The limit is what the left cap leaves over, so the two caps together never exceed the
    // picture's width.
    float right = std::clamp(original.width - centre_.maxX(), 0.0f, original.width - left);
    // The centre rectangle counts y from the top, so its minY is the top cap; the cut lines below
    // count from the bottom.
    float top = std::clamp(centre_.minY(), 0.0f, original.height);
    float bottom = std::clamp(original.height - centre_.maxY(), 0.0f, original.height - top);
    // When the node is narrower than both caps, they shrink in proportion. Caps of 20 and 20 in a
    // width of 30 give 0.75, so 15 each and no middle.
    float sx = left + right > target.width ? target.width / (left + right) : 1;
    float sy = top + bottom > target.height ? target.height / (top + bottom) : 1;
    const float srcX[4] = {0, left, original.width - right, original.width};
    const float dstX[4] = {0, left * sx, target.width - right * sx, target.width};
    const float srcY[4] = {0, bottom, original.height - top, original.height};
    const float dstY[4] = {0, bottom * sy, target.height - top * sy, target.height};

    Rect box = frame_->getTrimmedBox();
    const Rect& rect = frame_->getRect();
    const Texture& texture = *frame_->getTexture();
    float tw = static_cast<float>(texture.getPixelsWide()), th = static_cast<float>(texture.getPixelsHigh());
    Color4B colour = premultipliedColour(displayedColor_, displayedOpacity_);

    Vertex quads[9 * 4];
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Only the part of the cell inside the trimmed box has pixels in the texture; the rest
            // of the cell stays empty.
            float x0 = std::max(srcX[col], box.minX()), x1 = std::min(srcX[col + 1], box.maxX());
            float y0 = std::max(srcY[row], box.minY()), y1 = std::min(srcY[row + 1], box.maxY());
            float spanX = srcX[col + 1] - srcX[col], spanY = srcY[row + 1] - srcY[row];
            // Skips cells without pixels, and keeps the divisions by the spans below from meeting
            // zero.
            if (x1 <= x0 || y1 <= y0 || spanX <= 0 || spanY <= 0) continue;
            // A source cell from 20 to 80 shown at 20 to 180 sends x = 50 to 100. Trimmed edges
            // thus move in step with the stretching.
            auto mapX = [&](float x) { return dstX[col] + (x - srcX[col]) * (dstX[col + 1] - dstX[col]) / spanX; };
            auto mapY = [&](float y) { return dstY[row] + (y - srcY[row]) * (dstY[row + 1] - dstY[row]) / spanY; };
            float u0 = (rect.minX() + x0 - box.minX()) / tw, u1 = (rect.minX() + x1 - box.minX()) / tw;
            // Texture rows count downwards while y counts upwards, so the box's lowest y lands on
            // the rect's lower edge, its largest v.
            float vBottom = (rect.minY() + box.maxY() - y0) / th, vTop = (rect.minY() + box.maxY() - y1) / th;
            const Vec2 corners[4] = {
                {mapX(x0), mapY(y0)}, {mapX(x1), mapY(y0)}, {mapX(x0), mapY(y1)}, {mapX(x1), mapY(y1)}};
            const float us[4] = {u0, u1, u0, u1}, vs[4] = {vBottom, vBottom, vTop, vTop};
            for (int k = 0; k < 4; ++k) {
                Vec2 p = transformPoint(transform, corners[k]);
                // Indexing by count packs the visible cells together, so up to nine quads go out
                // in a single call.
                quads[count * 4 + k] = {p.x, p.y, colour, us[k], vs[k]};
            }
            ++count;
        }
    }
    if (count > 0) renderer.drawQuads(frame_->getTexture().get(), blend::premultiplied, quads, count);
}

}  // namespace eng
