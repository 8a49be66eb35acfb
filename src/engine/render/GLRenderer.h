// The OpenGL ES 2 renderer: batches consecutive draws that share a texture,
// blend function and clip state into one draw call, culls quads wholly
// outside the view, clips with stencil masks and scissor rectangles, composes
// groups offscreen, and reads back or saves the finished frame.
//
// Every colour it receives is premultiplied by alpha. A blend whose source
// factor is "source alpha" is therefore applied with "one", which gives the
// picture that straight-alpha blending of the unpremultiplied colours would.
//
// One frame: beginFrame(), draw (the director's visit and flush), endFrame(),
// then the window swaps. Needs a current GL context from init() on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/core/Types.h"

namespace eng {

// A rectangle of framebuffer pixels, bottom-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// RGBA pixels, top row first.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // y counted from the bottom row, like world points.
    Color4B at(int x, int yUp) const;
};

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Compiles the shaders and makes the buffers. False (with a log line) on failure.
    bool init();

    // The world rectangle that fills the viewport, the viewport in framebuffer
    // pixels, and the framebuffer's size. Takes effect at once.
    void setView(const Rect& visibleWorld, const PixelRect& viewport, int framebufferWidth, int framebufferHeight);
    // The same with the director's viewport (pixels from the bottom-left corner).
    void setView(const Rect& visibleWorld, const Rect& viewportPixels, int framebufferWidth, int framebufferHeight);
    // Shorthand: the world (0, 0, w, h) on a framebuffer of w x h pixels.
    void setView(int width, int height);

    // Clears colour and stencil and starts counting draw calls.
    void beginFrame(Color4B clear = {0, 0, 0, 255});
    // Flushes, then serves pending screen captures (before the swap).
    void endFrame();

    // Draw calls since beginFrame, and in the last finished frame.
    int drawCalls() const { return drawCalls_; }
    int drawCallsLastFrame() const { return lastFrameDrawCalls_; }
    // Quads dropped by culling since beginFrame.
    int culledQuads() const { return culled_; }

    // The framebuffer as it is now (flushes first); before the swap that is
    // the frame just drawn.
    PixelImage readPixels();
    // When on, endFrame keeps a copy of every finished frame (a read-back per
    // frame, for tools that look at frames after the swap).
    void setKeepLastFrame(bool on) { keepLastFrame_ = on; }
    const PixelImage& lastFrame() const { return lastFrame_; }
    // Writes the framebuffer to a PNG file, opaque; false on failure.
    bool savePNG(const std::string& path);

    // ---- Renderer ------------------------------------------------------------
    void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override;
    void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices, int quadCount) override;
    void beginStencilMask(float alphaThreshold) override;
    void endStencilMask(bool inverted) override;
    void popStencil() override;
    bool marksClearTexels() const override;
    void pushScissor(const Rect& world) override;
    void popScissor() override;
    void beginGroup() override;
    void endGroup(float opacity) override;
    Rect viewport() const override { return world_; }
    void flush() override;

private:
    struct Impl;
    Impl* impl_;
    Rect world_;
    int drawCalls_ = 0, lastFrameDrawCalls_ = 0, culled_ = 0;
    bool keepLastFrame_ = false;
    PixelImage lastFrame_;
};

}  // namespace eng
