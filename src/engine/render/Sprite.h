// A textured rectangle in the scene graph: a picture file, a frame of a sheet,
// a region of a texture, or (with no texture) a solid rectangle of its colour.
// The anchor is the middle by default. A sprite whose picture or frame is
// missing still exists (so callers never hold null) but has no size and draws
// nothing; the miss is reported once.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Types.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    Sprite();

    // A blank sprite; give it a size with setTextureRect.
    static Ptr<Sprite> create();
    // A picture file found through the search paths.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);
    // The whole texture, or a region of it in pixels (top-left origin).
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture);
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(Ptr<SpriteFrame> frame);
    bool initWithTexture(Ptr<Texture> texture);
    bool initWithTexture(Ptr<Texture> texture, const Rect& rect);

    // Shows another frame; the content size becomes its untrimmed size.
    // A null frame or a missing name leaves the sprite as it was.
    void setSpriteFrame(Ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& name);
    // The frame shown (one is made for texture regions).
    Ptr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == frame_.get(); }

    // What the sprite shows, as the game named it: the frame's name in its
    // sheet, else the picture file's name; "" for a blank sprite.
    std::string getPictureName() const;

    // The whole texture; null makes a blank sprite of the current rectangle.
    void setTexture(Ptr<Texture> texture);
    void setTexture(const std::string& file);
    const Ptr<Texture>& getTexture() const { return texture_; }
    // The region of the texture in pixels (top-left origin), untrimmed; the
    // content size becomes its size.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform) override;

    // The quad in the sprite's own space (bottom-left, bottom-right, top-left,
    // top-right) with its texture coordinates, colour left white. Progress
    // timers and nine-slice sprites build on it.
    void getLocalQuad(Vertex out[4]) const;
    // The trimmed box in the sprite's own space.
    Rect getDrawnBox() const { return box_; }

protected:
    void applyFrame(Ptr<SpriteFrame> frame);
    Ptr<Texture> texture_;
    Ptr<SpriteFrame> frame_;
    Rect rect_;  // texture pixels, top-left origin
    Rect box_;   // drawn box in node space
    bool flipX_ = false, flipY_ = false;
    bool drawByCells(Renderer& renderer, const Mat4& transform, Color4B colour);
    BlendFunc blend_ = blend::premultiplied;
};

// Premultiplied vertex colour of a node's displayed colour and opacity.
Color4B premultipliedColour(Color3B colour, uint8_t opacity);
// Transforms a point of node space by a world transform.
inline Vec2 transformPoint(const Mat4& m, Vec2 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

}  // namespace eng
