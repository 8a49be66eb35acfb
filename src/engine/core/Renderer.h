// The drawing interface that nodes talk to. The GL implementation lives in
// render/; tests can record the calls instead. All positions are world points
// (the design area), y-up; the renderer applies the projection, drops shapes
// wholly outside the viewport and batches consecutive draws that share a
// texture, blend function and clip state.
//
// Vertex colours and textures are premultiplied by alpha. A blend whose
// source factor is "source alpha" is applied as "one", which draws what
// straight-alpha blending of the unpremultiplied colours would draw.
#pragma once

#include <cstdint>

#include "engine/core/Types.h"

namespace eng {

class Texture;  // render/Texture.h; opaque here

struct Vertex {
    float x = 0, y = 0;
    Color4B colour;  // premultiplied by alpha
    float u = 0, v = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Triangles with 16-bit indices into `vertices`. A null texture draws plain colour.
    virtual void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount) = 0;
    // Quads of four vertices each, in the order bottom-left, bottom-right, top-left, top-right.
    virtual void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices, int quadCount) = 0;

    // Stencil clipping. Draws between beginStencilMask and endStencilMask write the
    // mask (fragments with alpha at or below the threshold are discarded when the
    // threshold is below 1); draws until popStencil are clipped to it, or to its
    // complement when inverted. Masks nest.
    virtual void beginStencilMask(float alphaThreshold) = 0;
    virtual void endStencilMask(bool inverted) = 0;
    virtual void popStencil() = 0;
    // True while clear texels count: a mask that keeps every fragment marks
    // the whole of each shape, so a shape may not leave its clear parts out.
    virtual bool marksClearTexels() const { return false; }

    // Rectangular clipping in world points; nests by intersection.
    virtual void pushScissor(const Rect& world) = 0;
    virtual void popScissor() = 0;

    // Draws between beginGroup and endGroup are composed offscreen and laid
    // over what is below with the given opacity (0..1), as one picture.
    virtual void beginGroup() = 0;
    virtual void endGroup(float opacity) = 0;

    // The visible world rectangle, for culling.
    virtual Rect viewport() const = 0;

    virtual void flush() = 0;
};

}  // namespace eng
