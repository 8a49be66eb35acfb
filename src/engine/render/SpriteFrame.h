// One picture inside a texture: the trimmed rectangle in the sheet and where
// it sits inside the untrimmed picture. Sprites made from a frame take the
// untrimmed size, so trimming never moves what is drawn.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame {
public:
    // rect: the trimmed pixels in the texture, top-left origin.
    // offset: centre of the trimmed box minus centre of the untrimmed picture, y up.
    // originalSize: the untrimmed picture's size.
    static Ptr<SpriteFrame> create(Ptr<Texture> texture, const Rect& rect, Vec2 offset, Size originalSize);
    // An untrimmed frame: the whole rectangle is the picture.
    static Ptr<SpriteFrame> create(Ptr<Texture> texture, const Rect& rect);

    const Ptr<Texture>& getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    bool isTrimmed() const { return rect_.size != originalSize_; }
    // The trimmed box inside the untrimmed picture, bottom-left origin, y up.
    Rect getTrimmedBox() const;

    // The name the frame was loaded under in its sheet ("" for frames made in code).
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    Ptr<Texture> texture_;
    Rect rect_;
    Vec2 offset_{0, 0};
    Size originalSize_;
    std::string name_;
};

}  // namespace eng
