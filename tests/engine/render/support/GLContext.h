// A GL ES 2 context for tests that check real pixels: an SDL window on the
// offscreen video driver (no display needed) with RGBA8, depth 24 and
// stencil 8, and a renderer set up so that one world point is one pixel.
// Other test folders can compile support/GLContext.cpp into their executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/GLRenderer.h"

struct SDL_Window;

namespace eng::test {

class GLContext {
public:
    // Sets SDL_VIDEODRIVER=offscreen unless the caller chose a driver.
    GLContext(int width, int height);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stencilBits() const;
    // A renderer with the world (0, 0, width, height) on the whole window.
    GLRenderer& renderer() { return renderer_; }

    // One frame of the director's scenes through the director's view, over a
    // clear colour; returns the frame's pixels.
    PixelImage drawDirector(Color4B clear = {0, 0, 0, 255});

    // The framebuffer now; pixel(x, y) counts y from the bottom, like world points.
    PixelImage read() { return renderer_.readPixels(); }
    Color4B pixel(int x, int yUp) { return read().at(x, yUp); }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GLRenderer renderer_;
    int width_, height_;
    bool ok_ = false;
    std::string error_;
};

// Whether two colours differ by at most `tolerance` in every channel.
bool near(Color4B a, Color4B b, int tolerance = 2);
std::string describe(Color4B c);

// Writes straight-alpha RGBA pixels (top row first) as a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// RGBA pixels of one colour, for pictures made in tests.
std::vector<uint8_t> solidPixels(int width, int height, Color4B fill);
// A fresh empty folder for files a test writes; removed when the process ends.
std::string scratchFolder(const std::string& name);

}  // namespace eng::test
