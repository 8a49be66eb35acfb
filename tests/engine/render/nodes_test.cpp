// The drawn nodes on real pixels: nine-slice, radial progress, shapes,
// colour layers and particles; and the frame animation action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/support/RecordingRenderer.h"
#include "engine/render/Animation.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/support/RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kGrey{128, 128, 128, 255};

using NodesTest = RenderFixture;

// 24 x 24: grey, with 8 x 8 corners red (top-left), green (top-right),
// blue (bottom-left) and white (bottom-right).
Ptr<Texture> cornersTexture() {
    std::vector<uint8_t> px = solidPixels(24, 24, kGrey);
    // Row 0 of the pixels is the picture's top, while drawn frames are sampled with y going up; so
    // the blue patch in rows 16 to 23 turns up at (0, 0) in the test below.
    auto paint = [&](int x0, int y0, Color4B c) {
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * 24 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    };
    paint(0, 0, kRed);
    paint(16, 0, kGreen);
    paint(0, 16, kBlue);
    paint(16, 16, kWhite);
    auto texture = Texture::createFromPixels(px.data(), 24, 24, false);
    // Exact colours are compared right up to the patch edges, grey at (8, 7) beside blue at (7,
    // 7), so texels must not blend with their neighbours.
    texture->setAntiAlias(false);
    return texture;
}

TEST_F(NodesTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    auto nine =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(cornersTexture(), {0, 0, 24, 24}), {8, 8, 8, 8});
    nine->setAnchorPoint({0, 0});
    // With the 8 pixel corners kept at their size, the right ones cover x 52 to 59 and the top
    // ones y 42 to 49; x 60 is the first column outside.
    nine->setPreferredSize({60, 50});
    PixelImage frame = drawFrame(*nine);
    EXPECT_PIXEL(frame, 0, 0, kBlue);
    EXPECT_PIXEL(frame, 7, 7, kBlue);
    EXPECT_PIXEL(frame, 8, 7, kGrey);
    EXPECT_PIXEL(frame, 59, 0, kWhite);
    EXPECT_PIXEL(frame, 52, 7, kWhite);
    EXPECT_PIXEL(frame, 0, 49, kRed);
    EXPECT_PIXEL(frame, 59, 49, kGreen);
    EXPECT_PIXEL(frame, 52, 42, kGreen);
    EXPECT_PIXEL(frame, 30, 25, kGrey);
    EXPECT_PIXEL(frame, 60, 25, kBlack);

    // Narrower than its two corners: they shrink evenly and nothing else shows.
    nine->setPreferredSize({8, 50});
    // Each corner gets half of the width of 8: blue takes x 0 to 3, white x 4 to 7.
    frame = drawFrame(*nine);
    EXPECT_PIXEL(frame, 1, 1, kBlue);
    EXPECT_PIXEL(frame, 6, 1, kWhite);
    EXPECT_PIXEL(frame, 8, 1, kBlack);
}

TEST_F(NodesTest, AFrameAroundAClearOpeningDrawsOnlyItsBorder) {
    // 256 x 256: grey with 32 x 32 corners red (top-left), green (top-right),
    // blue (bottom-left) and white (bottom-right), clear from 64 to 192.
    std::vector<uint8_t> px = solidPixels(256, 256, kGrey);
    auto paint = [&](int x0, int y0, int size, Color4B c) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * 256 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    };
    paint(0, 0, 32, kRed);
    paint(224, 0, 32, kGreen);
    paint(0, 224, 32, kBlue);
    paint(224, 224, 32, kWhite);
    paint(64, 64, 128, {0, 0, 0, 0});
    auto frame = Sprite::createWithTexture(Texture::createFromPixels(px.data(), 256, 256, false));
    frame->setAnchorPoint({0, 0});
    frame->setScale(0.25f);  // 64 x 64 on screen, the opening from 16 to 48
    PixelImage drawn = drawFrame(*frame);
    EXPECT_PIXEL(drawn, 32, 32, kBlack);  // the opening
    EXPECT_PIXEL(drawn, 18, 18, kBlack);
    EXPECT_PIXEL(drawn, 8, 32, kGrey);   // left band
    EXPECT_PIXEL(drawn, 56, 32, kGrey);  // right band
    EXPECT_PIXEL(drawn, 32, 8, kGrey);   // bottom band
    EXPECT_PIXEL(drawn, 32, 56, kGrey);  // top band
    EXPECT_PIXEL(drawn, 1, 1, kBlue);    // the corners keep their colours
    EXPECT_PIXEL(drawn, 62, 62, kGreen);
    EXPECT_PIXEL(drawn, 1, 62, kRed);
    EXPECT_PIXEL(drawn, 62, 1, kWhite);

    // The opening's cells are left out, but for those whose ring touches the border.
    RecordingRenderer recorder;
    frame->visit(recorder, Mat4(1.0f));
    ASSERT_EQ(recorder.draws().size(), 1u);
    const std::vector<Vertex>& v = recorder.draws()[0]->vertices;
    float area = 0;
    // Four vertices make a quad. The second differs from the first in x and the third in y, so the
    // product is width times height; this holds only while the sprite is not rotated.
    for (size_t q = 0; q + 3 < v.size(); q += 4) area += std::abs((v[q + 1].x - v[q].x) * (v[q + 2].y - v[q].y));
    // The opening spans cells 2 to 5 of 32 pixels each way. The outer ones touch the border, so
    // only the 2 by 2 in the middle are left out: 64 by 64 pixels, or 16 by 16 at a quarter of the
    // size.
    EXPECT_NEAR(area, 64 * 64 - 16 * 16, 0.5f);
}

// A filled pixel on a cell's edge can be blended across it when the picture is drawn smoothly, so
// it also keeps the neighbouring cell from being clear. Pixel (31, 31), for instance, lies in cell
// (0, 0) but in the rings of (1, 0), (0, 1) and (1, 1) as well.
TEST(Coverage, ACellIsClearOnlyWhenItAndTheRingAroundItAreClear) {
    // 96 x 64: three by two cells of 32; one pixel of alpha 1 at a time.
    struct Case {
        int x, y;
        std::vector<std::pair<int, int>> filled;  // column, row
    };
    const Case cases[] = {
        {40, 10, {{1, 0}}},                          // inside a cell
        {32, 10, {{0, 0}, {1, 0}}},                  // first column of a cell: the ring of the one before
        {31, 10, {{0, 0}, {1, 0}}},                  // last column: the ring of the one after
        {31, 31, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // a corner touches four
        {95, 63, {{2, 1}}},                          // the picture's own corner
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> px(96 * 64 * 4, 0);
        px[(static_cast<size_t>(c.y) * 96 + c.x) * 4 + 3] = 1;
        const Coverage cover = Coverage::measure(px.data(), 96, 64);
        ASSERT_EQ(cover.columns, 3);
        ASSERT_EQ(cover.rows, 2);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const bool filled =
                    std::find(c.filled.begin(), c.filled.end(), std::pair{column, row}) != c.filled.end();
                EXPECT_EQ(cover.isClear(column, row), !filled)
                    << "pixel (" << c.x << ", " << c.y << "), cell (" << column << ", " << row << ")";
            }
    }
}

// 256 x 256, clear but for a half-transparent red block and single pixels on
// cell edges. Of the nine cells under the rectangle (78, 78) to (146, 146),
// only the two 18 x 18 corners at (128, 78) and (78, 128) stay clear.
Ptr<Texture> sparseTexture() {
    std::vector<uint8_t> px(256 * 256 * 4, 0);
    auto put = [&](int x, int y, Color4B c) {
        uint8_t* p = &px[(static_cast<size_t>(y) * 256 + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 100; y < 120; ++y)
        for (int x = 84; x < 110; ++x) put(x, y, {255, 0, 0, 160});
    // Cells are 32 wide, so the rectangle meets columns and rows 2 to 4. The block fills (2, 3)
    // and (3, 3); (80, 80) fills (2, 2); (96, 90) fills (3, 2) and touches (2, 2) from its first
    // column; (127, 127) fills (3, 3) and touches (4, 3), (3, 4) and (4, 4). That leaves (4, 2)
    // and (2, 4). Changing these pixels can change the area the next test expects.
    for (auto [x, y] : {std::pair{80, 80}, {96, 90}, {127, 127}}) put(x, y, kWhite);
    return Texture::createFromPixels(px.data(), 256, 256, false);
}

TEST_F(NodesTest, ALargeSpriteLeavesOutItsClearCellsAndDrawsTheSamePixels) {
    struct Case {
        float scale;
        bool flipX, flipY;
    };
    for (const Case& c : {Case{1, false, false}, Case{1.5f, true, false}, Case{0.75f, false, true}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", flips " << c.flipX << c.flipY);
        auto sprite = Sprite::createWithTexture(sparseTexture(), Rect({78, 78}, {68, 68}));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        // The same picture as one whole sweep: the reference.
        auto whole = ProgressTimer::create(Sprite::createWithTexture(sparseTexture(), Rect({78, 78}, {68, 68})));
        whole->getSprite()->setFlippedX(c.flipX);
        whole->getSprite()->setFlippedY(c.flipY);
        whole->setPercentage(100);
        for (Node* node : {static_cast<Node*>(sprite.get()), static_cast<Node*>(whole.get())}) {
            node->setScale(c.scale);
            // At scale 1 the left edge is at 31.5 - 34 = -2.5, which puts the first inner cell
            // border at 15.5, on a pixel's centre. A gap there, or two quads both covering the
            // half-transparent block, would differ from the reference.
            node->setPosition(31.5f, 32.25f);
        }
        const PixelImage drawn = drawFrame(*sprite), expected = drawFrame(*whole);
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color4B a = drawn.at(x, y), b = expected.at(x, y);
                if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1) ++differing;
            }
        EXPECT_EQ(differing, 0);

        // And it leaves the clear cells out.
        RecordingRenderer recorder;
        // At scale 1.5 the sprite starts at 31.5 - 51 = -19.5, off the screen. The wide viewport
        // holds it entirely, so the area measured is that of the whole picture less its clear
        // cells.
        recorder.viewportRect = Rect({-1000, -1000}, {2000, 2000});
        sprite->visit(recorder, Mat4(1.0f));
        ASSERT_EQ(recorder.draws().size(), 1u);
        const std::vector<Vertex>& v = recorder.draws()[0]->vertices;
        float area = 0;
        for (size_t q = 0; q + 3 < v.size(); q += 4) area += std::abs((v[q + 1].x - v[q].x) * (v[q + 2].y - v[q].y));
        EXPECT_NEAR(area, (68 * 68 - 2 * 18 * 18) * c.scale * c.scale, 0.5f);
    }
}

TEST_F(NodesTest, AClearLargeSpriteDrawsNothingUnlessItsBlendWritesClearPixels) {
    std::vector<uint8_t> px(256 * 256 * 4, 0);
    auto clear = Texture::createFromPixels(px.data(), 256, 256, false);
    // Under the first two blends a clear pixel adds nothing and leaves what is behind it, so the
    // draw can be dropped. The opaque blend replaces what is behind, and dropping it would change
    // the picture.
    for (auto [blend, draws] : {std::pair{blend::premultiplied, 0u}, {blend::additive, 0u}, {blend::opaque, 1u}}) {
        auto sprite = Sprite::createWithTexture(clear);
        sprite->setBlendFunc(blend);
        RecordingRenderer recorder;
        recorder.viewportRect = Rect({-1000, -1000}, {2000, 2000});
        sprite->visit(recorder, Mat4(1.0f));
        EXPECT_EQ(recorder.draws().size(), draws) << blend.src << " " << blend.dst;
    }
}

TEST_F(NodesTest, AMaskThatKeepsEveryFragmentMarksALargeSpritesClearCellsToo) {
    auto clipper = ClippingNode::create(Sprite::createWithTexture(sparseTexture(), Rect({78, 78}, {68, 68})));
    clipper->setAlphaThreshold(1);
    clipper->getStencil()->setPosition(32, 32);  // covers (-2, -2) to (66, 66)
    clipper->addChild(LayerColor::create(kWhite, kSize, kSize));
    const PixelImage drawn = drawFrame(*clipper);
    // At this threshold even fragments of zero alpha count for the mask. The sprite's clear top
    // right cell covers 48 to 66 both ways and the bottom left one -2 to 16; had the stencil pass
    // left them out as an ordinary draw does, the white layer would be missing there.
    EXPECT_PIXEL(drawn, 57, 57, kWhite);  // over the clear cell at the top right
    EXPECT_PIXEL(drawn, 5, 5, kWhite);    // and the one at the bottom left
}

TEST_F(NodesTest, RadialProgressSweepsClockwiseFromTwelve) {
    struct Case {
        float percentage;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // Quarters fill in the order of the fields, and 150 must look like 100. The picture covers 12
    // to 52, so the samples sit 10 pixels from the centre both ways, well clear of the sweep's
    // edge.
    const Case cases[] = {{0, false, false, false, false}, {25, true, false, false, false},
                          {50, true, true, false, false},  {75, true, true, true, false},
                          {100, true, true, true, true},   {150, true, true, true, true}};
    for (const Case& c : cases) {
        auto ring = ProgressTimer::create(Sprite::createWithTexture(solidTexture(40, 40, kWhite)));
        ring->setPosition(32, 32);
        ring->setPercentage(c.percentage);
        PixelImage frame = drawFrame(*ring);
        SCOPED_TRACE(c.percentage);
        EXPECT_PIXEL(frame, 42, 42, c.topRight ? kWhite : kBlack);
        EXPECT_PIXEL(frame, 42, 22, c.bottomRight ? kWhite : kBlack);
        EXPECT_PIXEL(frame, 22, 22, c.bottomLeft ? kWhite : kBlack);
        EXPECT_PIXEL(frame, 22, 42, c.topLeft ? kWhite : kBlack);
    }

    // An eighth: just right of twelve o'clock is shown, just below three is not.
    auto ring = ProgressTimer::create(Sprite::createWithTexture(solidTexture(40, 40, kWhite)));
    ring->setPosition(32, 32);
    ring->setPercentage(12.5f);
    PixelImage frame = drawFrame(*ring);
    // 12.5 percent is 45 degrees, so the sweep ends on the diagonal from the centre to the top
    // right corner. (34, 50) is about 7 degrees past twelve and shown; (50, 34) is at about 83 and
    // not; (30, 50) lies left of the start.
    EXPECT_PIXEL(frame, 34, 50, kWhite);
    EXPECT_PIXEL(frame, 50, 34, kBlack);
    EXPECT_PIXEL(frame, 30, 50, kBlack);
}

TEST_F(NodesTest, RadialProgressOfATrimmedFrameShowsOnlyItsPixels) {
    // The right half of a 40 x 40 picture was kept: red above green.
    std::vector<uint8_t> px = solidPixels(20, 40, kRed);
    for (size_t i = 20 * 20 * 4; i < px.size(); i += 4) px[i] = 0, px[i + 1] = 255;
    auto texture = Texture::createFromPixels(px.data(), 20, 40, false);
    // The kept half's centre lies 10 to the right of the full picture's, hence the offset. The
    // sweep has to turn about (32, 32), the centre of the full 40 x 40, and not about the kept
    // half's own centre at (42, 32).
    auto frame = SpriteFrame::create(texture, {0, 0, 20, 40}, {10, 0}, {40, 40});
    auto ring = ProgressTimer::create(Sprite::createWithSpriteFrame(frame));
    ring->setPosition(32, 32);  // the picture covers 12..52; the kept half 32..52
    ring->setPercentage(25);
    PixelImage image = drawFrame(*ring);
    EXPECT_PIXEL(image, 42, 42, kRed);
    EXPECT_PIXEL(image, 42, 22, kBlack);
    EXPECT_PIXEL(image, 22, 42, kBlack);
    ring->setPercentage(50);
    image = drawFrame(*ring);
    EXPECT_PIXEL(image, 42, 42, kRed);
    EXPECT_PIXEL(image, 42, 22, kGreen);
    EXPECT_PIXEL(image, 22, 22, kBlack);
}

TEST_F(NodesTest, ShapesAndColourLayersDrawTheirColourAndSkipWhenClear) {
    auto root = Node::create();
    auto shapes = DrawNode::create();
    shapes->drawSolidCircle({20, 20}, 10, 0, 50, {1, 0, 0, 1});
    shapes->drawSegment({50, 5}, {50, 55}, 2, {0, 1, 0, 1});
    auto dim = LayerColor::create({0, 0, 255, 128}, 64, 32);
    // The layer's position is its lower left corner, unlike a sprite's, so it covers y 32 to 64.
    // It is added after the shapes and so is blended over them.
    dim->setPosition(0, 32);
    root->addChild(shapes);
    root->addChild(dim);
    PixelImage frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 20, 20, kRed);
    EXPECT_PIXEL(frame, 28, 20, kRed);
    EXPECT_PIXEL(frame, 32, 20, kBlack);
    EXPECT_PIXEL(frame, 50, 10, kGreen);
    EXPECT_PIXEL(frame, 54, 10, kBlack);
    EXPECT_PIXEL(frame, 10, 50, Color4B(0, 0, 128, 255));
    // Blue at alpha 128 over green leaves 255 * (1 - 128 / 255) = 127 of the green and adds 128 of
    // blue.
    EXPECT_PIXEL(frame, 50, 50, Color4B(0, 127, 128, 255));

    dim->setOpacity(0);
    shapes->clear();
    drawFrame(*root);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 0);
}

TEST_F(NodesTest, AColourLayerCoversTheVisibleAreaByDefault) {
    auto layer = LayerColor::create({0, 0, 0, 128});
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getVisibleSize());
    EXPECT_EQ(layer->getOpacity(), 128);
}

TEST_F(NodesTest, AClippingNodesStencilRunsWhileTheNodeIsInTheScene) {
    Director& director = *Director::getInstance();
    auto scene = Scene::create();
    auto stencil = DrawNode::create();
    auto clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    // The stencil is not added as a child, so it runs only if the clipping node passes entering
    // and leaving the scene on to it. 30 frames of 1/60 s are half of the action, hence x = 30.
    stencil->runAction(moveBy(1, {60, 0}));
    director.runWithScene(scene);
    for (int i = 0; i < 30; ++i) director.stepFrame(nullptr);
    EXPECT_NEAR(stencil->getPositionX(), 30, 0.5f);
    EXPECT_TRUE(stencil->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    // The director is one shared instance; a scene left in it would carry over into the next test.
    director.reset();
}

TEST_F(NodesTest, TheDirectorsTransitionsDrawThroughTheRenderer) {
    Director& director = *Director::getInstance();
    director.setFrameSize({kSize, kSize});
    director.setDesignResolutionSize(kSize, kSize, ResolutionPolicy::fixedHeight);
    auto sceneOf = [](Color4B c) {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(c));
        return scene;
    };
    auto frame = [&] {
        renderer().beginFrame(kBlack);
        director.stepFrame(&renderer());
        renderer().endFrame();
        return gl->read();
    };
    director.runWithScene(sceneOf(kRed));
    frame();
    director.replaceScene(sceneOf(kGreen), Transition::crossFade(1));
    PixelImage image;
    // 31 frames are about half of the one second, so red and green each show at about half
    // strength; 40 more take it past the end.
    for (int i = 0; i < 31; ++i) image = frame();
    EXPECT_PIXEL(image, 32, 32, Color4B(128, 128, 0, 255));
    for (int i = 0; i < 40; ++i) image = frame();
    EXPECT_PIXEL(image, 32, 32, kGreen);

    director.replaceScene(sceneOf(kBlue), Transition::fade(1));
    // The fade goes to black in its first half and only then brings up the new scene. 16 frames
    // are about a quarter of a second, so green is at half strength and blue is not seen yet.
    for (int i = 0; i < 16; ++i) image = frame();
    EXPECT_PIXEL(image, 32, 32, Color4B(0, 128, 0, 255));  // half way to black
    director.reset();
}

ParticleSystem& emitter(Node& parent, float duration, float life) {
    auto system = ParticleSystem::create(100);
    system->setDuration(duration);
    system->setLife(life);
    system->setEmissionRate(10);
    system->setStartSize(6);
    system->setEndSize(6);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({1, 0, 0, 1});
    parent.addChild(system);
    return *system;
}

// Steps in whole frames of 1/60 s; the added 0.5 rounds, so that 0.15 s gives 9 steps even if the
// product falls just short of 9.
void run(ParticleSystem& system, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) system.update(1.0f / 60);
}

TEST_F(NodesTest, ParticlesStopEmittingAfterTheirDurationAndStayUnlessAutoRemoved) {
    auto parent = Node::create();
    ParticleSystem& lasting = emitter(*parent, 2, 10);
    run(lasting, 2.5f);
    EXPECT_FALSE(lasting.isActive());
    int count = lasting.getParticleCount();
    // 2 s at 10 per second make 20, but the summed frame times may fall just short of the last
    // one. A life of 10 s outlasts the 3.5 s run here, so the count cannot drop in between.
    EXPECT_GE(count, 19);
    EXPECT_LE(count, 20);
    run(lasting, 1);
    EXPECT_EQ(lasting.getParticleCount(), count) << "no more are emitted";
    EXPECT_EQ(lasting.getParent(), parent.get());

    ParticleSystem& endless = emitter(*parent, ParticleSystem::kDurationInfinity, 10);
    endless.setTotalParticles(5);
    run(endless, 3);
    EXPECT_TRUE(endless.isActive());
    EXPECT_EQ(endless.getParticleCount(), 5) << "held to the total";

    ParticleSystem& shortLived = emitter(*parent, 0.5f, 0.5f);
    shortLived.setAutoRemoveOnFinish(true);
    // Finishing takes the system out of its parent in the middle of the run, so this extra owner
    // keeps the reference usable for the remaining updates and checks.
    Ptr<Node> keep = shortLived.self();
    // Emission ends at 0.5 s and the last particle dies by about 1 s, within the 1.2 s run.
    run(shortLived, 1.2f);
    EXPECT_EQ(shortLived.getParticleCount(), 0);
    EXPECT_EQ(shortLived.getParent(), nullptr);

    // Restarting begins emission anew.
    lasting.resetSystem();
    EXPECT_TRUE(lasting.isActive());
    EXPECT_EQ(lasting.getParticleCount(), 0);
}

TEST_F(NodesTest, EmittedParticlesStayInTheirParentWhenTheEmitterMoves) {
    auto root = Node::create();
    auto camera = Node::create();
    root->addChild(camera);
    ParticleSystem& system = emitter(*camera, ParticleSystem::kDurationInfinity, 10);
    system.setPosition(16, 32);
    run(system, 0.15f);  // one particle, standing still
    ASSERT_EQ(system.getParticleCount(), 1);
    // A further particle would appear at the new place and spoil the check for black there.
    system.stopSystem();
    system.setPosition(48, 32);
    PixelImage frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 16, 32, kRed);
    EXPECT_PIXEL(frame, 48, 32, kBlack);

    // Moving the parent carries the particle along.
    camera->setPosition(0, 16);
    frame = drawFrame(*root);
    EXPECT_PIXEL(frame, 16, 48, kRed);
    EXPECT_PIXEL(frame, 16, 32, kBlack);
}

TEST_F(NodesTest, AnimateShowsEachFrameInTurnAndKeepsOrRestoresTheLast) {
    auto frameOf = [](Color4B c) { return SpriteFrame::create(RenderFixture::solidTexture(2, 2, c), {0, 0, 2, 2}); };
    auto a = frameOf(kRed), b = frameOf(kGreen), c = frameOf(kBlue), original = frameOf(kWhite);
    for (bool restore : {false, true}) {
        auto sprite = Sprite::createWithSpriteFrame(original);
        auto animation = Animation::create({a, b, c}, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        auto action = animate(animation);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.3f);
        action->startWithTarget(sprite.get());
        // The steps add up to 0, 0.05, 0.11, 0.21 and 0.31 s. At 0.1 s a frame that shows a, a, b,
        // c, and c still after the end at 0.3 s. Landing just past the multiples of 0.1 keeps
        // float rounding from deciding the frame.
        const std::pair<float, const SpriteFrame*> steps[] = {
            {0.0f, a.get()}, {0.05f, a.get()}, {0.06f, b.get()}, {0.1f, c.get()}, {0.1f, c.get()}};
        for (auto [dt, expected] : steps) {
            action->step(dt);
            EXPECT_TRUE(sprite->isFrameDisplayed(expected)) << "after a step of " << dt << " s";
        }
        EXPECT_TRUE(action->isDone());
        action->stop();
        // The original comes back on stop and not on reaching the end, where c was still shown.
        EXPECT_TRUE(sprite->isFrameDisplayed(restore ? original.get() : c.get()));
    }

    // Names missing from the cache are left out.
    auto named = Animation::createWithFrameNames({"nothing_1.png", "nothing_2.png"}, 0.3f);
    EXPECT_TRUE(named->getFrames().empty());
}

}  // namespace
}  // namespace eng::test
