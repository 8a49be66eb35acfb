/*
 * Tests the steps that turn pictures into a sheet: trimFrame cuts the transparent margin and
 * remembers where the box sat, packFrames gives each distinct picture a place, composeSheet draws
 * the pixels, and writePlist with readPlist carries the layout through text. The pictures are made
 * in memory, so no files are needed. Several checks pair frames by index and so rely on packFrames
 * keeping the order of its input.
 */
#include "Sheet.h"

#include <gtest/gtest.h>

#include <random>

namespace bake {
namespace {

Image filled(int w, int h, uint32_t colour) {
    Image img(w, h);
    std::fill(img.pixels.begin(), img.pixels.end(), colour);
    return img;
}

// An untrimmed picture with one opaque block in it.
Image withBlock(int w, int h, Box block, uint32_t colour = 0xff5b3a29) {
    Image img(w, h);
    for (int y = block.y; y < block.y + block.h; ++y)
        for (int x = block.x; x < block.x + block.w; ++x) img.at(x, y) = colour;
    return img;
}

// The comparisons are strict, so boxes that merely touch do not overlap: with x ranges 0 to 2 and
// 2 to 4, 2 < 2 is false.
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Adds the border on all four sides: {10, 10, 5, 5} grown by 2 is {8, 8, 9, 9}.
Box grown(const Box& b, int by) { return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

TEST(SheetPacking, FramesWithTheirBordersNeverOverlapAndStayInTheSheet) {
    // A fixed seed gives the same 300 sizes, each side from 1 to 180, on every run, so a failure
    // can be repeated.
    std::mt19937 rng(7);
    std::vector<TrimmedFrame> frames;
    for (int i = 0; i < 300; ++i) {
        int w = 1 + static_cast<int>(rng() % 180), h = 1 + static_cast<int>(rng() % 180);
        // Distinct pixels, so that no two frames merge.
        frames.push_back(
            trimFrame("f" + std::to_string(i) + ".png", filled(w, h, 0xff000000u | static_cast<uint32_t>(i))));
    }
    // One frame far wider than the rest, so that the packer also has to deal with very uneven
    // shapes.
    frames.push_back(trimFrame("wide.png", filled(3000, 40, 0xffabcdefu)));
    SheetLayout layout = packFrames(frames, "test.plist");
    ASSERT_EQ(layout.frames.size(), frames.size());
    EXPECT_LE(layout.width, kMaxSheetSide);
    EXPECT_LE(layout.height, kMaxSheetSide);
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        Box a = grown(layout.frames[i].frame, kExtrude);
        EXPECT_EQ(layout.frames[i].frame.w, frames[i].pixels.width);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, layout.width);
        EXPECT_LE(a.y + a.h, layout.height);
        // Starts at i + 1 to compare each pair once. The grown boxes are used because two frames
        // may be apart while their borders still collide.
        for (size_t j = i + 1; j < layout.frames.size(); ++j)
            ASSERT_FALSE(overlaps(a, grown(layout.frames[j].frame, kExtrude)))
                << layout.frames[i].name << " and " << layout.frames[j].name;
    }
}

TEST(SheetPacking, TooMuchForOneSheetStopsNamingTheSheet) {
    std::vector<TrimmedFrame> frames;
    // Two of these need 4200 pixels side by side or stacked, more than 4096, so a sheet has room
    // for one. The colours differ because equal pictures would be merged into one and fit.
    for (int i = 0; i < 5; ++i)
        frames.push_back(trimFrame("f" + std::to_string(i) + ".png", filled(2100, 2100, 0xff000000u + i)));
    try {
        packFrames(frames, "tex/huge.plist");
        FAIL() << "packed more than fits";
    } catch (const BakeError& e) {
        EXPECT_EQ(e.file(), "tex/huge.plist");
        EXPECT_NE(std::string(e.what()).find("4096"), std::string::npos);
    }
    EXPECT_THROW(packFrames({trimFrame("x.png", filled(4094, 10, 0xff000000u))}, "s"), BakeError)
        << "a frame whose border passes 4096 cannot be placed";
}

// The offset is the box's centre minus the picture's, with y turned up. For {10, 20, 30, 12} in
// 100 x 80 that is 25 - 50 = -25 and 40 - 26 = 14. With odd sizes the halves must not be rounded:
// 0.5 - 50.5 = -50 and 40.5 - 0.5 = 40.
TEST(SheetTrimming, KeepsThePlaceOfTheTrimmedBoxInsideThePicture) {
    struct Case {
        int w, h;
        Box block;
        double ox, oy;  // expected offset, y up
    } cases[] = {
        {100, 80, {0, 0, 100, 80}, 0, 0},      // nothing to trim
        {100, 80, {10, 20, 30, 12}, -25, 14},  // left of and above the centre
        {100, 80, {60, 50, 40, 30}, 30, -25},  // down to the bottom-right corner
        {101, 81, {0, 0, 1, 1}, -50, 40},      // odd sizes give exact halves
    };
    for (const Case& c : cases) {
        TrimmedFrame t = trimFrame("x.png", withBlock(c.w, c.h, c.block));
        EXPECT_EQ(t.source, c.block);
        EXPECT_EQ(t.pixels.width, c.block.w);
        EXPECT_EQ(t.pixels.height, c.block.h);
        // The place in the sheet is left empty, as the offsets depend on the source box and the
        // picture size alone.
        PlacedFrame p{"x.png", {}, t.source, t.sourceW, t.sourceH};
        EXPECT_DOUBLE_EQ(p.offsetX(), c.ox);
        EXPECT_DOUBLE_EQ(p.offsetY(), c.oy);
    }
    // A fully transparent picture has no box to keep, so it becomes one pixel at the corner
    // instead of an empty frame, and its full size is still recorded.
    TrimmedFrame blank = trimFrame("blank.png", Image(50, 40));
    EXPECT_EQ(blank.source, (Box{0, 0, 1, 1}));
    EXPECT_EQ(blank.sourceW, 50);
}

TEST(SheetMerging, IdenticalPixelsAreStoredOnceEachNameKeepsItsOwnPlace) {
    std::vector<TrimmedFrame> frames = {
        trimFrame("left.png", withBlock(100, 100, {0, 0, 20, 20})),
        trimFrame("right.png", withBlock(100, 100, {80, 80, 20, 20})),  // same pixels, elsewhere
        trimFrame("other.png", withBlock(100, 100, {0, 0, 20, 20}, 0xff112233)),
    };
    SheetLayout layout = packFrames(frames, "s");
    // Three names but two pictures: the third block has the same shape as the first and differs in
    // colour, which is enough to keep it apart.
    EXPECT_EQ(layout.uniquePictures, 2);
    EXPECT_EQ(layout.frames[0].frame, layout.frames[1].frame);
    EXPECT_NE(layout.frames[0].frame, layout.frames[2].frame);
    EXPECT_NE(layout.frames[0].offsetX(), layout.frames[1].offsetX());
}

TEST(SheetCompose, EdgePixelsAreRepeatedIntoTheBorder) {
    Image pic(3, 2);
    pic.at(0, 0) = 0xff0000ff;
    pic.at(2, 0) = 0xff00ff00;
    pic.at(0, 1) = 0xffff0000;
    pic.at(2, 1) = 0x80808080;
    // Built by hand instead of through trimFrame, so the pixel positions are fixed by the test
    // itself.
    std::vector<TrimmedFrame> frames = {{"p.png", pic, {0, 0, 3, 2}, 3, 2}};
    SheetLayout layout = packFrames(frames, "s");
    Image sheet = composeSheet(frames, layout);
    Box f = layout.frames[0].frame;
    // In a 3 x 2 picture the last column is f.x + 2 and the last row f.y + 1, so adding d steps
    // outwards from the edge. Corners repeat the corner pixel, and the half-transparent one must
    // keep its exact value, alpha included.
    for (int d = 1; d <= kExtrude; ++d) {
        EXPECT_EQ(sheet.at(f.x - d, f.y - d), pic.at(0, 0));
        EXPECT_EQ(sheet.at(f.x + 2 + d, f.y), pic.at(2, 0));
        EXPECT_EQ(sheet.at(f.x, f.y + 1 + d), pic.at(0, 1));
        EXPECT_EQ(sheet.at(f.x + 2 + d, f.y + 1 + d), pic.at(2, 1));
    }
}

TEST(SheetPlist, WhatIsWrittenReadsBack) {
    std::vector<TrimmedFrame> frames = {
        trimFrame("b_up.png", withBlock(64, 48, {4, 6, 20, 10})),
        trimFrame("a_down.png", withBlock(30, 30, {0, 0, 30, 30}, 0xff00ff00)),
    };
    SheetLayout layout = packFrames(frames, "s");
    PlistSheet back = readPlist(writePlist(layout, "common.png"), "common.plist");
    EXPECT_EQ(back.textureFileName, "common.png");
    EXPECT_EQ(back.width, layout.width);
    EXPECT_EQ(back.height, layout.height);
    ASSERT_EQ(back.frames.size(), 2u);
    for (size_t i = 0; i < back.frames.size(); ++i) {
        const PlacedFrame& r = back.frames[i];
        // Pairs the frames by name, so the test does not depend on the order in which the plist
        // lists them.
        const PlacedFrame& w = layout.frames[r.name == "b_up.png" ? 0 : 1];
        EXPECT_EQ(r.frame, w.frame) << r.name;
        EXPECT_EQ(r.source, w.source) << r.name;
        EXPECT_EQ(r.sourceW, w.sourceW);
        EXPECT_EQ(r.sourceH, w.sourceH);
        // Compares the offsets stored in the text with those worked out from the layout.
        EXPECT_DOUBLE_EQ(back.offsets[i].first, w.offsetX());
        EXPECT_DOUBLE_EQ(back.offsets[i].second, w.offsetY());
    }
}

}  // namespace
}  // namespace bake
