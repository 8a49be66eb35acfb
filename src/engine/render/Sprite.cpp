/*
 * Shows a rectangle of a texture as a node. The init functions and setters end in either
 * applyFrame, for a sheet frame, or setTextureRect, for a plain region; both keep the texture
 * rectangle, the drawn box and the content size in step. draw first offers the work to
 * drawByCells, which skips clear parts of large pictures, and otherwise sends the single quad from
 * getLocalQuad. Both paths move the corners by the world transform on the CPU and hand over
 * finished vertices. Init functions succeed even when the picture is missing.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Adding 127 before the division rounds to the nearest value: 101 at opacity 128 gives (12928 +
// 127) / 255 = 51, where plain truncation would give 50.
Color4B premultipliedColour(Color3B colour, uint8_t opacity) {
    auto mul = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
    return {mul(colour.r), mul(colour.g), mul(colour.b), opacity};
}

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Ptr<Sprite> Sprite::create() { return eng::create<Sprite>(); }
Ptr<Sprite> Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}
Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file, rect); });
}
Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}
Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(std::move(frame)); });
}
Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(std::move(texture)); });
}
Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture, const Rect& rect) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(std::move(texture), rect); });
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    if (auto texture = TextureCache::instance().addImage(file)) setTexture(std::move(texture));
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (!Node::init()) return false;
    if (auto texture = TextureCache::instance().addImage(file)) {
        // Assigned directly, since setTexture would first set the rectangle and content size to
        // the whole picture.
        texture_ = std::move(texture);
        setTextureRect(rect);
    }
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (!Node::init()) return false;
    if (auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) applyFrame(std::move(frame));
    return true;
}

bool Sprite::initWithSpriteFrame(Ptr<SpriteFrame> frame) {
    if (!Node::init()) return false;
    if (frame) applyFrame(std::move(frame));
    return true;
}

bool Sprite::initWithTexture(Ptr<Texture> texture) {
    if (!Node::init()) return false;
    setTexture(std::move(texture));
    return true;
}

bool Sprite::initWithTexture(Ptr<Texture> texture, const Rect& rect) {
    if (!Node::init()) return false;
    texture_ = std::move(texture);
    setTextureRect(rect);
    return true;
}

// The frame must not be null: it is read at once. The box may be smaller than the content size,
// because the size is that of the untrimmed picture.
void Sprite::applyFrame(Ptr<SpriteFrame> frame) {
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    box_ = frame->getTrimmedBox();
    frame_ = std::move(frame);
    // Reads through frame_, as the parameter has been moved from by now.
    setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(Ptr<SpriteFrame> frame) {
    if (frame) applyFrame(std::move(frame));
}

void Sprite::setSpriteFrame(const std::string& name) {
    // An unknown name yields null, which the other overload ignores, so the old picture stays.
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

Ptr<SpriteFrame> Sprite::getSpriteFrame() const {
    if (frame_) return frame_;
    // This frame is new on each call and is not stored, so isFrameDisplayed answers false for it.
    return SpriteFrame::create(texture_, rect_);
}

std::string Sprite::getPictureName() const {
    if (frame_ && !frame_->getName().empty()) return frame_->getName();
    if (!texture_) return "";
    const std::string& path = texture_->getPath();
    // With no slash in the path, find_last_of returns npos, and npos + 1 wraps to 0, so the whole
    // path is the name.
    return path.substr(path.find_last_of('/') + 1);
}

void Sprite::setTexture(Ptr<Texture> texture) {
    texture_ = std::move(texture);
    // A null texture keeps the current rectangle, so the blank sprite keeps that size. In both
    // cases any sheet frame is dropped.
    setTextureRect(texture_ ? Rect({0, 0}, texture_->getContentSize()) : rect_);
}

void Sprite::setTexture(const std::string& file) {
    if (auto texture = TextureCache::instance().addImage(file)) setTexture(std::move(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    // A plain region has no frame; left in place, the old one would still answer getSpriteFrame
    // and getPictureName.
    frame_.reset();
    rect_ = rect;
    box_ = Rect({0, 0}, rect.size);
    setContentSize(rect.size);
}

void Sprite::setFlippedX(bool flipped) { flipX_ = flipped; }
void Sprite::setFlippedY(bool flipped) { flipY_ = flipped; }

void Sprite::getLocalQuad(Vertex out[4]) const {
    // A flip mirrors the box inside the content size as well as the picture inside the box, so
    // trimmed margins change sides. In a sprite 100 wide, a box from 10 to 40 moves to 100 - 40 =
    // 60 and ends at 90.
    Rect box = box_;
    if (flipX_) box.origin.x = contentSize_.width - box.maxX();
    if (flipY_) box.origin.y = contentSize_.height - box.maxY();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top row
    // The size check avoids a division by zero; a blank sprite keeps the 0 to 1 coordinates.
    if (texture_ && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        float w = static_cast<float>(texture_->getPixelsWide()), h = static_cast<float>(texture_->getPixelsHigh());
        u0 = rect_.minX() / w;
        u1 = rect_.maxX() / w;
        v0 = rect_.minY() / h;
        v1 = rect_.maxY() / h;
    }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    // Node space has y up while v0 is the top row of the picture, so the bottom corners take v1.
    out[0] = {box.minX(), box.minY(), {}, u0, v1};
    out[1] = {box.maxX(), box.minY(), {}, u1, v1};
    out[2] = {box.minX(), box.maxY(), {}, u0, v0};
    out[3] = {box.maxX(), box.maxY(), {}, u1, v0};
}

void Sprite::draw(Renderer& renderer, const Mat4& transform) {
    // A sprite without a size or at zero opacity sends nothing to the renderer.
    if (box_.size.width <= 0 || box_.size.height <= 0 || displayedOpacity_ == 0) return;
    Color4B colour = premultipliedColour(displayedColor_, displayedOpacity_);
    if (drawByCells(renderer, transform, colour)) return;
    Vertex quad[4];
    getLocalQuad(quad);
    for (Vertex& v : quad) {
        Vec2 p = transformPoint(transform, {v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.colour = colour;
    }
    renderer.drawQuads(texture_.get(), blend_, quad, 1);
}

namespace {
// Blends under which a clear texel leaves what lies below as it was.
bool clearDrawsNothing(BlendFunc blend) { return blend.dst == blend::kOne || blend.dst == blend::kOneMinusSrcAlpha; }
}  // namespace

// Draws only the cells of the texture that hold some alpha, using the coverage measured when the
// texture was made. Returns false with nothing drawn when the caller must send the whole quad
// instead, and true when the sprite is done, even if every cell was clear.
bool Sprite::drawByCells(Renderer& renderer, const Mat4& transform, Color4B colour) {
    const Coverage* cover = texture_ ? texture_->coverage() : nullptr;
    constexpr float kCell = Coverage::kCell;
    // Skipping clear cells is right only if the blend leaves the target unchanged there.
    // Rectangles with an area below four cells go out as one quad.
    if (!cover || !clearDrawsNothing(blend_) || renderer.marksClearTexels() ||
        rect_.size.width * rect_.size.height < 4 * kCell * kCell)
        return false;
    // The cell range is widened to whole cells and then held inside the coverage grid. A rectangle
    // from 1.5 to 3.2 cells gives c0 = 1 and c1 = 4, with c1 exclusive.
    const int c0 = std::max(0, static_cast<int>(std::floor(rect_.minX() / kCell)));
    const int c1 = std::min(cover->columns, static_cast<int>(std::ceil(rect_.maxX() / kCell)));
    const int r0 = std::max(0, static_cast<int>(std::floor(rect_.minY() / kCell)));
    const int r1 = std::min(cover->rows, static_cast<int>(std::ceil(rect_.maxY() / kCell)));

    // Texel coordinates map to the sprite's space linearly, flips included.
    Vertex whole[4];
    getLocalQuad(whole);
    const float w = static_cast<float>(texture_->getPixelsWide()), h = static_cast<float>(texture_->getPixelsHigh());
    // Finds how far the texel lies between the quad's left and right u, then goes the same way
    // between their x. Flipped, with u from 0.5 to 0, x from 0 to 50 and a texture 100 wide, texel
    // 10 gives (0.1 - 0.5) / -0.5 = 0.8, so x is 40.
    auto localX = [&](float tx) {
        return whole[0].x + (tx / w - whole[0].u) / (whole[1].u - whole[0].u) * (whole[1].x - whole[0].x);
    };
    auto localY = [&](float ty) {
        return whole[0].y + (ty / h - whole[0].v) / (whole[2].v - whole[0].v) * (whole[2].y - whole[0].y);
    };
    // Reused from frame to frame: drawing happens on one thread.
    static std::vector<Vertex> quads;
    quads.clear();
    auto add = [&](float tx0, float ty0, float tx1, float ty1) {
        // ty0 is the upper texel edge and y runs up, so the lower corners take ty1 and the upper
        // ones ty0.
        const float x0 = localX(tx0), x1 = localX(tx1), y0 = localY(ty1), y1 = localY(ty0);
        const Vertex corners[4] = {{x0, y0, colour, tx0 / w, ty1 / h},
                                   {x1, y0, colour, tx1 / w, ty1 / h},
                                   {x0, y1, colour, tx0 / w, ty0 / h},
                                   {x1, y1, colour, tx1 / w, ty0 / h}};
        for (Vertex v : corners) {
            const Vec2 p = transformPoint(transform, {v.x, v.y});
            v.x = p.x;
            v.y = p.y;
            quads.push_back(v);
        }
    };
    // Each row of cells as runs of cells that hold something, clipped to the sprite's rectangle.
    for (int r = r0; r < r1; ++r) {
        // Cells on the border are cut to the rectangle; otherwise neighbouring pictures of a sheet
        // would show.
        const float ty0 = std::max(rect_.minY(), r * kCell), ty1 = std::min(rect_.maxY(), (r + 1) * kCell);
        for (int c = c0; c < c1;) {
            const bool clear = cover->isClear(c, r);
            // Neighbouring cells of the same kind join into one run: clear, filled, filled, clear
            // gives a single quad over the middle two. Moving c to the end of the run also ends
            // the loop.
            int end = c + 1;
            while (end < c1 && cover->isClear(end, r) == clear) ++end;
            if (!clear) add(std::max(rect_.minX(), c * kCell), ty0, std::min(rect_.maxX(), end * kCell), ty1);
            c = end;
        }
    }
    if (!quads.empty()) renderer.drawQuads(texture_.get(), blend_, quads.data(), static_cast<int>(quads.size() / 4));
    return true;
}

}  // namespace eng
