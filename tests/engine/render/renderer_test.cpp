// The GL renderer on real pixels: placement, blending, clipping, groups,
// batching, culling and capture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/support/RenderFixture.h"

namespace eng::test {
namespace {

// Draws small node trees through the real renderer and checks single pixels, draw-call counts and
// cull counts. drawFrame takes the root and returns the finished picture. The tests for scissors,
// groups and the kept frame call beginFrame and then endFrame or flush themselves, and read the
// pixels through gl. The origin is the bottom left with y up, and a sprite hangs by its middle
// unless its anchor is set, so it covers its position plus and minus half its size.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

using RendererTest = RenderFixture;

TEST_F(RendererTest, ContextHasAStencilAndASpriteLandsWhereItsAnchorSays) {
    EXPECT_EQ(gl->stencilBits(), 8);
    auto root = Node::create();
    auto sprite = Sprite::createWithTexture(solidTexture(20, 10, kRed));
    // The probes sit just inside two opposite corners and just outside the left and top edges, so
    // a shift of two pixels or a wrong anchor shows up.
    sprite->setPosition(30, 40);  // middle anchor: covers x 20..40, y 35..45
    root->addChild(sprite);
    PixelImage frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 21, 36, kRed);
    EXPECT_PIXEL(frame, 39, 44, kRed);
    EXPECT_PIXEL(frame, 19, 40, kBlack);
    EXPECT_PIXEL(frame, 30, 46, kBlack);

    // A blank sprite is a solid rectangle of its colour.
    auto blank = Sprite::create();
    // Without a texture the rectangle only supplies the size: 6 x 6 around (10, 10) covers 7..13
    // on both axes, so 8 is inside and 14 is outside.
    blank->setTextureRect({0, 0, 6, 6});
    blank->setColor({0, 255, 0});
    blank->setPosition(10, 10);
    root->addChild(blank);
    frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 8, 8, kGreen);
    EXPECT_PIXEL(frame, 14, 10, kBlack);

    // Black pixels alone would also come from quads drawn with zero alpha; the draw-call count of
    // 0 proves that nothing was sent.
    sprite->setOpacity(0);
    blank->setOpacity(0);
    frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 30, 40, kBlack);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 0) << "a transparent sprite is not drawn at all";
}

TEST_F(RendererTest, HalfTransparentOverOpaqueBlendsPremultiplied) {
    // One top colour laid over opaque blue; name labels the failure messages, since all cases
    // share the same checks.
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B top;  // straight alpha
        Color4B expected;
    };
    // White at alpha 128 adds about 128 to each channel and keeps 127/255 of the blue beneath: red
    // and green end at 128, blue at 128 + 127 = 255. Both first rows expect this, so alpha must
    // count exactly once under either pair of factors. The additive rows keep all of the blue, and
    // alpha only scales the red that is added.
    const Case cases[] = {
        {"normal", blend::premultiplied, {255, 255, 255, 128}, {128, 128, 255, 255}},
        {"straight factors give the same picture", blend::straight, {255, 255, 255, 128}, {128, 128, 255, 255}},
        {"additive", blend::additive, {255, 0, 0, 255}, {255, 0, 255, 255}},
        {"additive at half", blend::additive, {255, 0, 0, 128}, {128, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        auto root = Node::create();
        auto below = Sprite::createWithTexture(solidTexture(kSize, kSize, kBlue));
        below->setAnchorPoint({0, 0});
        auto above = Sprite::createWithTexture(solidTexture(20, 20, c.top));
        above->setPosition(32, 32);
        above->setBlendFunc(c.blend);
        root->addChild(below);
        root->addChild(above);
        PixelImage frame = drawFrame(*root);
        SCOPED_TRACE(c.name);
        EXPECT_PIXEL(frame, 32, 32, c.expected);
        EXPECT_PIXEL(frame, 5, 5, kBlue);
    }
}

TEST_F(RendererTest, ManySpritesOfOneTextureAreOneDrawCall) {
    auto sheet = solidTexture(8, 8, kGreen);
    auto other = solidTexture(8, 8, kRed);
    auto root = Node::create();
    for (int i = 0; i < 200; ++i) {
        auto s = Sprite::createWithTexture(sheet, {0, 0, 4, 4});
        // x runs over 0..59 and y over 0..49 (integer division), so every sprite touches the view.
        // Culled quads would make the single draw call prove less.
        s->setPosition(static_cast<float>(i % 60), static_cast<float>(i / 4));
        root->addChild(s);
    }
    drawFrame(*root);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 1);

    // Another texture in the middle of the run splits it into three batches.
    auto middle = Sprite::createWithTexture(other);
    middle->setPosition(10, 10);
    root->addChild(middle, 0);
    auto after = Sprite::createWithTexture(sheet);
    after->setPosition(20, 20);
    root->addChild(after, 0);
    drawFrame(*root);
    // The first 200 sprites are one batch, the other texture is the second, and the last sprite is
    // the third: it uses the sheet again but can't join the first batch without changing the
    // drawing order.
    EXPECT_EQ(renderer().drawCallsLastFrame(), 3);
}

TEST_F(RendererTest, QuadsWhollyOutsideTheViewAreCulled) {
    auto root = Node::create();
    auto texture = solidTexture(10, 10, kRed);
    // One sprite beyond each side. The 10 x 10 quad at x = -20 covers -25..-15, and the one at 90
    // covers 85..95, both clear of the view.
    for (Vec2 p : {Vec2(-20, 30), Vec2(90, 30), Vec2(30, -20), Vec2(30, 90)}) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(p);
        root->addChild(s);
    }
    auto edge = Sprite::createWithTexture(texture);
    // Covers x -9..1, so only pixel column 0 shows. Culling by the centre point instead of the
    // whole quad would lose it.
    edge->setPosition(-4, 30);  // one pixel column still inside
    root->addChild(edge);
    PixelImage frame = drawFrame(*root);
    EXPECT_EQ(renderer().culledQuads(), 4);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 1);
    EXPECT_PIXEL(frame, 0, 30, kRed);
}

TEST_F(RendererTest, TheVisibleWorldIsStretchedOverTheViewport) {
    // A 32-point world shown at two pixels per point, offset 8 pixels to the right.
    renderer().setView(Rect(-4, 0, 32, 32), PixelRect{8, 0, 56, 56}, kSize, kSize);
    // The view maps a point x to pixel 8 + (x + 4) * 56 / 32. Point 6 lands on 8 + 10 * 1.75 =
    // 25.5 and point 10 on 32.5; vertically there is no offset, so 6 becomes 10.5.
    auto s = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    s->setPosition(8, 8);  // points 6..10: pixels 25.5..32.5 across, 10.5..17.5 up
    PixelImage frame = drawFrame(*s);
    EXPECT_PIXEL(frame, 27, 12, kRed);
    EXPECT_PIXEL(frame, 31, 16, kRed);
    EXPECT_PIXEL(frame, 24, 14, kBlack);
    EXPECT_PIXEL(frame, 34, 14, kBlack);
    EXPECT_PIXEL(frame, 28, 19, kBlack);

    // Scissor rectangles are in world points too.
    renderer().beginFrame(kBlack);
    // The left edge at point 8 becomes pixel 8 + 12 * 1.75 = 29. The sprite spans 25.5..32.5, so
    // its left part is cut and pixel 31 stays.
    renderer().pushScissor({8, 0, 32, 32});
    s->visit(renderer(), Mat4(1.0f));
    renderer().popScissor();
    renderer().endFrame();
    frame = gl->read();
    EXPECT_PIXEL(frame, 27, 12, kBlack);  // left of point 8, pixel 29
    EXPECT_PIXEL(frame, 31, 16, kRed);
}

// A clipping node over the whole view whose stencil is the left half.
Ptr<ClippingNode> leftHalfClip(bool inverted, float threshold = 1) {
    auto stencil = DrawNode::create();
    stencil->drawSolidRect({0, 0}, {32, 64}, {1, 1, 1, 1});
    auto clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->setAlphaThreshold(threshold);
    auto content = Sprite::createWithTexture(RenderFixture::solidTexture(64, 64, kWhite));
    content->setAnchorPoint({0, 0});
    clip->addChild(content);
    return clip;
}

TEST_F(RendererTest, StencilClipsToTheMaskOrItsComplement) {
    // The same two probes swap colours between the rounds, one on each side of the mask's edge at
    // x = 32.
    for (bool inverted : {false, true}) {
        auto root = Node::create();
        root->addChild(leftHalfClip(inverted));
        PixelImage frame = drawFrame(*root);
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        EXPECT_PIXEL(frame, 10, 30, inverted ? kBlack : kWhite);
        EXPECT_PIXEL(frame, 50, 30, inverted ? kWhite : kBlack);
    }
}

TEST_F(RendererTest, NestedMasksIntersectAndUnwind) {
    auto root = Node::create();
    auto outer = leftHalfClip(false);
    auto bottom = DrawNode::create();
    bottom->drawSolidRect({0, 0}, {64, 32}, {1, 1, 1, 1});
    auto inner = ClippingNode::create(bottom);
    auto red = Sprite::createWithTexture(solidTexture(64, 64, kRed));
    red->setAnchorPoint({0, 0});
    inner->addChild(red);
    // Added after the outer node's white content, so the red draws over it where both masks allow:
    // x below 32 and y below 32.
    outer->addChild(inner);
    root->addChild(outer);
    // Drawn after both masks end: no clipping left.
    auto after = Sprite::createWithTexture(solidTexture(4, 4, kGreen));
    // Covers 58..62 on both axes, outside both masks, so it would vanish if either stencil test
    // were still active after its node ended.
    after->setPosition(60, 60);
    root->addChild(after);
    PixelImage frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 10, 10, kRed);    // in both masks
    EXPECT_PIXEL(frame, 10, 50, kWhite);  // outer only: the inner content is clipped away
    EXPECT_PIXEL(frame, 50, 10, kBlack);
    EXPECT_PIXEL(frame, 60, 60, kGreen);
}

TEST_F(RendererTest, AlphaThresholdLetsOnlySolidStencilPixelsCount) {
    // Stencil picture: left half fully transparent, right half opaque.
    std::vector<uint8_t> pixels = solidPixels(64, 64, {255, 255, 255, 255});
    // Only the fourth byte of each pixel changes; the colour stays white, so alpha alone tells the
    // two halves apart.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) pixels[(static_cast<size_t>(y) * 64 + x) * 4 + 3] = 0;
    auto stencilTexture = Texture::createFromPixels(pixels.data(), 64, 64, false);
    // At 0.5 the pixels with alpha 0 don't enter the mask, and the left half of the content
    // disappears. At 1.0 the whole stencil quad counts, whatever its alpha, so the left half shows
    // too.
    for (float threshold : {0.5f, 1.0f}) {
        auto stencil = Sprite::createWithTexture(stencilTexture);
        stencil->setAnchorPoint({0, 0});
        auto clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        auto content = Sprite::createWithTexture(solidTexture(64, 64, kRed));
        content->setAnchorPoint({0, 0});
        clip->addChild(content);
        auto root = Node::create();
        root->addChild(clip);
        PixelImage frame = drawFrame(*root);
        SCOPED_TRACE(threshold);
        EXPECT_PIXEL(frame, 50, 30, kRed);
        EXPECT_PIXEL(frame, 10, 30, threshold < 1 ? kBlack : kRed);
    }
}

TEST_F(RendererTest, ScissorClipsAndNestsByIntersection) {
    auto texture = solidTexture(64, 64, kWhite);
    renderer().beginFrame(kBlack);
    renderer().pushScissor({0, 0, 40, 40});
    // The two squares share only 20..40 on each axis. Pixel (10, 30) lies in the first alone and
    // (45, 30) in the second alone, so both must stay black. Each push is matched by a pop before
    // the frame ends.
    renderer().pushScissor({20, 20, 40, 40});
    auto s = Sprite::createWithTexture(texture);
    s->setAnchorPoint({0, 0});
    s->visit(renderer(), Mat4(1.0f));
    renderer().popScissor();
    renderer().popScissor();
    renderer().endFrame();
    PixelImage frame = gl->read();
    EXPECT_PIXEL(frame, 30, 30, kWhite);
    EXPECT_PIXEL(frame, 10, 30, kBlack);
    EXPECT_PIXEL(frame, 45, 30, kBlack);
}

TEST_F(RendererTest, AGroupIsLaidOverAsOnePicture) {
    // Two overlapping opaque squares at half opacity as a group: the overlap
    // shows only the upper square, at half, not the two mixed.
    auto a = Sprite::createWithTexture(solidTexture(30, 30, kRed));
    a->setPosition(25, 32);
    auto b = Sprite::createWithTexture(solidTexture(30, 30, kGreen));
    b->setPosition(40, 32);
    renderer().beginFrame({0, 0, 255, 255});
    // Whatever is visited before endGroup is collected at full opacity and laid over the frame
    // once. In the overlap, x 25..40, green hides red, and half of it over blue gives (0, 128,
    // 127). Fading each square by itself would leave about (64, 128, 64) there.
    renderer().beginGroup();
    a->visit(renderer(), Mat4(1.0f));
    b->visit(renderer(), Mat4(1.0f));
    renderer().endGroup(0.5f);
    renderer().endFrame();
    PixelImage frame = gl->read();
    EXPECT_PIXEL(frame, 35, 32, Color4B(0, 128, 127, 255));
    EXPECT_PIXEL(frame, 14, 32, Color4B(128, 0, 127, 255));
    EXPECT_PIXEL(frame, 2, 2, kBlue);
}

TEST_F(RendererTest, CaptureWritesTheNextFrameToAPng) {
    std::string path = scratchFolder("capture") + "shot.png";
    bool called = false, succeeded = false;
    std::string reported;
    // The request must come before the frame it captures. The callback has run by the time
    // drawFrame returns, so the locals it captures by reference are still alive.
    captureScreen(
        [&](bool ok, const std::string& full) {
            called = true;
            succeeded = ok;
            reported = full;
        },
        path);
    auto s = Sprite::createWithTexture(solidTexture(64, 32, kRed));
    s->setAnchorPoint({0, 0});  // the bottom half
    drawFrame(*s);
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(reported, path);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to one known layout, because the loader picks the surface format from the file;
    // the bytes can then be read as r, g, b, a.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    auto* p = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are counted from the top here, unlike in PixelImage: row 60 of 64 is y = 3 in the
    // scene, inside the red half. Rows are stepped by pitch, which may exceed the width times
    // four.
    auto at = [&](int x, int yFromTop) {
        const uint8_t* q = p + yFromTop * rgba->pitch + x * 4;
        return Color4B(q[0], q[1], q[2], q[3]);
    };
    EXPECT_EQ(rgba->w, kSize);
    EXPECT_TRUE(near(at(5, 60), kRed)) << describe(at(5, 60));  // bottom rows in the file's last lines
    EXPECT_TRUE(near(at(5, 3), kBlack)) << describe(at(5, 3));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // A kept copy of the last frame outlives what is drawn next.
    renderer().setKeepLastFrame(true);
    drawFrame(*s);
    // The new frame is cleared and flushed but not ended, so the kept copy still holds the red
    // picture while the framebuffer is already black.
    renderer().beginFrame(kBlack);
    renderer().flush();
    EXPECT_PIXEL(renderer().lastFrame(), 5, 5, kRed);
    EXPECT_PIXEL(gl->read(), 5, 5, kBlack);
    renderer().setKeepLastFrame(false);

    // An unwritable place reports failure and nothing else.
    called = false;
    captureScreen([&](bool ok, const std::string&) { called = true, succeeded = ok; }, "/nonexistent-dir/x.png");
    drawFrame(*s);
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
}

}  // namespace
}  // namespace eng::test
