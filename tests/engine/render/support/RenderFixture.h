// A test fixture with a 64 x 64 GL context whose world points are pixels, and
// helpers to draw one node tree per frame and to make pictures from colours.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/support/GLContext.h"
#include "engine/scene/Node.h"

namespace eng::test {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    static constexpr Color4B kBlack{0, 0, 0, 255};

    void SetUp() override {
        gl = std::make_unique<GLContext>(kSize, kSize);
        ASSERT_TRUE(gl->ok()) << gl->error();
    }
    void TearDown() override { gl.reset(); }

    GLRenderer& renderer() { return gl->renderer(); }
    // One frame of `root` over a clear colour; returns the frame's pixels.
    PixelImage drawFrame(Node& root, Color4B clear = kBlack) {
        renderer().beginFrame(clear);
        root.visit(renderer(), Mat4(1.0f));
        renderer().endFrame();
        return gl->read();
    }

public:
    static Ptr<Texture> solidTexture(int w, int h, Color4B c) {
        auto pixels = solidPixels(w, h, c);
        return Texture::createFromPixels(pixels.data(), w, h, false);
    }

protected:
    std::unique_ptr<GLContext> gl;
};

// Expects a pixel to be near a colour, naming the place when it is not.
#define EXPECT_PIXEL(image, x, y, colour)                                                                  \
    EXPECT_TRUE(::eng::test::near((image).at((x), (y)), (colour)))                                         \
        << "at (" << (x) << ", " << (y) << "): " << ::eng::test::describe((image).at((x), (y))) << " not " \
        << ::eng::test::describe(colour)

}  // namespace eng::test
