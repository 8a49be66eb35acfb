/*
 * Draws the layer's content box as one untextured quad of a single colour. The init functions
 * split a Color4B into the node's colour and opacity, and draw joins the displayed values of both
 * again.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

LayerColor::LayerColor() = default;

Ptr<LayerColor> LayerColor::create(Color4B colour) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(colour); });
}

Ptr<LayerColor> LayerColor::create(Color4B colour, float width, float height) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(colour, width, height); });
}

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(Color4B colour) {
    if (!Layer::init()) return false;
    setColor({colour.r, colour.g, colour.b});
    // Alpha is kept only as the node's opacity, so the {0, 0, 0, 0} of init() gives a layer that
    // draw skips until its opacity is raised.
    setOpacity(colour.a);
    return true;
}

bool LayerColor::initWithColor(Color4B colour, float width, float height) {
    if (!initWithColor(colour)) return false;
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform) {
    if (displayedOpacity_ == 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    Color4B c = premultipliedColour(displayedColor_, displayedOpacity_);
    // Bottom-left, bottom-right, top-left, top-right: the corner order the particle and nine-patch
    // quads also use.
    const Vec2 corners[4] = {
        {0, 0}, {contentSize_.width, 0}, {0, contentSize_.height}, {contentSize_.width, contentSize_.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transformPoint(transform, corners[i]);
        quad[i] = {p.x, p.y, c, 0, 0};
    }
    renderer.drawQuads(nullptr, blend_, quad, 1);
}

}  // namespace eng
