/*
 * Checks labels in two ways for each kind of font: by their numbers (lines, size, glyph boxes,
 * missing-asset reports) and by the pixels they leave in a GL frame. The bitmap tests write a
 * small box font whose metrics are known, so positions can be compared exactly. The system font
 * tests depend on real glyph shapes, so they check rules and bounds instead. Missing-asset
 * reports, the bitmap font cache and the render scale are shared by the whole process, which is
 * why the fixtures set them up again before a test.
 */
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/render/support/RenderFixture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/LineBreak.h"
#include "engine/text/SystemFont.h"
#include "engine/text/Utf8.h"
#include "engine/text/support/TextFixtures.h"

namespace eng {
namespace {

// Takes the full report entry, kind and name together, such as "font:nothere.ttf"; a part of it
// does not match.
bool hasMissing(const std::string& entry) {
    auto all = missingSinceStart();
    return std::count(all.begin(), all.end(), entry) > 0;
}

// ---- bitmap font --------------------------------------------------------------------

class BitmapLabelTest : public ::testing::Test {
protected:
    // Reports and cached fonts outlive a test, so both are cleared before the font is written;
    // otherwise a report from an earlier test could satisfy or spoil a count here.
    void SetUp() override {
        clearMissing();
        BitmapFont::purgeCache();
        font = test::writeBoxFont();
    }
    std::string font;
};

TEST_F(BitmapLabelTest, PlacesGlyphsByOffsetAdvanceAndKerning) {
    auto label = Label::createWithBitmapFont(font, "AB");
    ASSERT_TRUE(label);
    // A advances 10, kerning -2, B advances 8; one line of 16.
    EXPECT_EQ(label->getContentSize(), Size(16, 16));
    const auto& glyphs = label->getGlyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].box, Rect(1, 4, 8, 10));  // top at 16 - yoffset 2, 10 high
    // B starts at A's advance less the kerning, 10 - 2 = 8. It is 12 high from y 4, so its top
    // meets the top of the line at 16.
    EXPECT_EQ(glyphs[1].box, Rect(8, 4, 6, 12));
    // B's picture sits at x 8..14 of the 64 x 16 page.
    EXPECT_FLOAT_EQ(glyphs[1].u0, 8.0f / 64);
    EXPECT_FLOAT_EQ(glyphs[1].u1, 14.0f / 64);
    EXPECT_FLOAT_EQ(glyphs[1].v1, 12.0f / 16);
}

TEST_F(BitmapLabelTest, AlignsLinesInsideTheWidestLine) {
    struct Case {
        TextHAlignment align;
        // The widest line is 16 and the lone A advances 10, which leaves 6 to share out: 0, 3 or 6
        // before the line, plus A's own x offset of 1, gives 1, 4 or 7.
        float secondLineX;  // x of the A on the shorter second line
    };
    for (Case c : {Case{TextHAlignment::left, 1}, Case{TextHAlignment::center, 4}, Case{TextHAlignment::right, 7}}) {
        auto label = Label::createWithBitmapFont(font, "AB\nA", c.align);
        EXPECT_EQ(label->getContentSize(), Size(16, 32));
        ASSERT_EQ(label->getGlyphs().size(), 3u);
        // Lines stack downwards while y counts up: the first A sits at 32 - 2 - 10 = 20 and the
        // one on the second line at 16 - 2 - 10 = 4.
        EXPECT_EQ(label->getGlyphs()[0].box.origin, Vec2(1, 20));
        EXPECT_EQ(label->getGlyphs()[2].box.origin, Vec2(c.secondLineX, 4)) << static_cast<int>(c.align);
    }
}

TEST_F(BitmapLabelTest, WrapsAtTheLineWidthAndFollowsLineHeight) {
    auto label = Label::createWithBitmapFont(font, "あああ", TextHAlignment::left, 30);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"ああ", "あ"}));
    EXPECT_EQ(label->getContentSize(), Size(30, 32));
    label->setLineHeight(20);
    EXPECT_EQ(label->getContentSize(), Size(30, 40));
    // Two lines of 20 make 40; the second line's top is at 40 - 20, and the glyph lies 2 below it
    // and is 12 high, so its bottom is at 6.
    EXPECT_EQ(label->getGlyphs()[2].box.origin, Vec2(0, 40 - 20 - 2 - 12));
    // The new text fits in one line, and the line height set above still holds after the string
    // changes.
    label->setString("A B");
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getContentSize().height, 20);
}

TEST_F(BitmapLabelTest, SkipsAndReportsMissingGlyphsOnce) {
    // Z is not in the box font. The width of 16 also shows that the kerning of A and B applies
    // across the skipped Z: 10 - 2 + 8.
    auto label = Label::createWithBitmapFont(font, "AZBZ");
    ASSERT_EQ(label->getGlyphs().size(), 2u);
    EXPECT_EQ(label->getGlyphs()[1].character, U'B');
    EXPECT_EQ(label->getContentSize().width, 16);  // as "AB": Z takes no room
    auto reports = missingSinceStart();
    // Z stands twice in the text but must be reported once.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "glyph:" + font + ":Z"), 1);
}

TEST_F(BitmapLabelTest, MissingFontGivesAnEmptyLabelAndAReport) {
    auto label = Label::createWithBitmapFont("no_such_font.fnt", "123");
    // A missing font still gives a label, so a caller gets an object of size zero, not null; the
    // report is the trace of what went wrong.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getBitmapFont(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(hasMissing("font:no_such_font.fnt"));
}

class BitmapLabelPixels : public test::RenderFixture {
protected:
    void SetUp() override {
        // The base goes first because it makes this test's GL context, which drawing needs. The
        // font cache is emptied so that a font loaded under an earlier test's context is not used
        // in this one.
        RenderFixture::SetUp();
        BitmapFont::purgeCache();
        font = test::writeBoxFont();
    }
    std::string font;
};

TEST_F(BitmapLabelPixels, DrawsEachGlyphInOneBatchWithColourAndCascadedOpacity) {
    auto root = Node::create();
    auto label = Label::createWithBitmapFont(font, "AB");
    // With the anchor at the lower left corner, the label's glyph boxes move by exactly (10, 10):
    // A's box (1, 4, 8, 10) covers x 11 to 19 and y 14 to 24.
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    label->setColor({255, 0, 0});
    root->addChild(label);

    auto image = drawFrame(*root);
    // Both glyphs come from one page picture, so they must go out in a single draw call.
    EXPECT_EQ(renderer().drawCallsLastFrame(), 1);
    EXPECT_PIXEL(image, 15, 19, (Color4B{255, 0, 0, 255}));  // inside A (11..19, 14..24)
    EXPECT_PIXEL(image, 21, 25, (Color4B{255, 0, 0, 255}));  // inside B (18..24, 14..26), above A's top
    EXPECT_PIXEL(image, 15, 25, kBlack);                     // above A
    EXPECT_PIXEL(image, 10, 19, kBlack);                     // A's left offset

    // The opacity is set on the parent and reaches the label only through the cascade. Half opaque
    // red over black gives 255 * 128 / 255 = 128, while the frame's own alpha stays 255.
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(128);
    image = drawFrame(*root);
    EXPECT_PIXEL(image, 15, 19, (Color4B{128, 0, 0, 255}));
}

// ---- system font ----------------------------------------------------------------------

class SystemLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearMissing();
        test::useSystemFontAssets();
        // The scale is a static setting shared by all labels, so it is fixed at 1 here and put
        // back to 0 in TearDown; a value left behind would change later tests.
        Label::setRenderScale(1);
    }
    void TearDown() override { Label::setRenderScale(0); }
};

TEST_F(SystemLabelTest, WrapsJapaneseInsideTheBoxUnderTheLineStartRules) {
    const std::string text = "ひつじのツノはとても強い。けれど、毛はふわふわ「もこもこ」です。";
    // The box has a width of 130 and a height of 0, which leaves the height to follow the number
    // of lines, as the last check confirms.
    auto label = Label::createWithSystemFont(text, "", 24, {130, 0});
    ASSERT_TRUE(label);
    auto lines = label->getLines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    SystemFontFace* face = SystemFont::face("", 24);
    ASSERT_NE(face, nullptr);
    for (const auto& line : lines) {
        std::u32string chars = utf8::decode(line);
        ASSERT_FALSE(chars.empty());
        // Measured with the same face and size as the label, so the sum matches what the label
        // wrapped by.
        EXPECT_LE(SystemFont::lineWidth(face, chars), 130) << line;
        EXPECT_FALSE(isLineStartForbidden(chars.front())) << line;
        EXPECT_FALSE(isLineEndForbidden(chars.back())) << line;
        joined += line;
    }
    // The text has no spaces to drop at a break, so the lines put together must give it back
    // whole.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(label->getContentSize().width, 130);
    EXPECT_NEAR(label->getContentSize().height, label->getLineHeight() * static_cast<float>(lines.size()), 1);
}

TEST_F(SystemLabelTest, EnglishWrapsAtSpacesAndNewlinesBreak) {
    auto label = Label::createWithSystemFont("sheep wool\nhorn", "Arial", 24, {90, 0});
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"sheep", "wool", "horn"}));
}

TEST_F(SystemLabelTest, RendersAtTheScreenDensity) {
    auto label = Label::createWithSystemFont("もこもこ", "", 20);
    Size points = label->getContentSize();
    ASSERT_GT(points.width, 0);
    // The scale changes after the label was made, so the label has to render itself again instead
    // of keeping a picture for scale 1.
    Label::setRenderScale(2);
    const auto& texture = label->getRenderedTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(label->getRenderedScale(), 2);
    EXPECT_NEAR(label->getContentSize().width, points.width, 2);  // the size in points hardly moves
    // The texture is compared with the size read after the new rendering, since that may differ
    // slightly from the first one. Part pixels round up: a width of 40.3 points would need 81
    // pixels at scale 2.
    EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(std::ceil(label->getContentSize().width * 2)));
    EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(std::ceil(label->getContentSize().height * 2)));
}

TEST_F(SystemLabelTest, MissingFontFileIsReportedAndEmpty) {
    auto label = Label::createWithSystemFont("あ", "nothere.ttf", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(hasMissing("font:nothere.ttf"));
}

class SystemLabelPixels : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        test::useSystemFontAssets();
        Label::setRenderScale(1);
    }
    void TearDown() override {
        // The scale is put back before the base destroys the GL context.
        Label::setRenderScale(0);
        RenderFixture::TearDown();
    }
    // The box around every lit pixel.
    static Rect inkBounds(const PixelImage& image) {
        // The bounds start inside out, so the first lit pixel sets all four, and x1 still at -1
        // means nothing was lit. Only the red channel is looked at, so white or red text counts
        // and blue text does not.
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y).r > 100)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) return {};
        // The far bounds are the last lit pixels themselves, hence the + 1: pixels 10 to 14 are 5
        // wide.
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }
};

TEST_F(SystemLabelPixels, AlignsInsideItsDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool right, top;
    };
    for (Case c : {Case{TextHAlignment::left, TextVAlignment::top, false, true},
                   Case{TextHAlignment::right, TextVAlignment::bottom, true, false}}) {
        auto root = Node::create();
        // The label's box is the whole 64 x 64 window, so 32 is the middle in both directions; y
        // counts up, so top means above 32.
        auto label = Label::createWithSystemFont("あ", "", 20, {64, 64}, c.h, c.v);
        label->setAnchorPoint({0, 0});
        root->addChild(label);
        Rect ink = inkBounds(drawFrame(*root));
        // An empty box has its middle at 0, which would pass as left aligned, so something must
        // have been drawn first.
        ASSERT_GT(ink.size.width, 5) << "nothing drawn";
        EXPECT_EQ(ink.midX() > 32, c.right) << ink.midX();
        EXPECT_EQ(ink.midY() > 32, c.top) << ink.midY();
        EXPECT_GE(ink.minX(), 0);
        EXPECT_LE(ink.maxX(), 64);
    }
}

TEST_F(SystemLabelPixels, TextColourTintsTheGlyphs) {
    auto root = Node::create();
    // A filled square at a large size has pixels that are fully covered, so the pure colour shows
    // without edge blending.
    auto label = Label::createWithSystemFont("■", "", 40);
    label->setAnchorPoint({0, 0});
    label->setColor({0, 0, 255});
    root->addChild(label);
    auto image = drawFrame(*root);
    Rect ink = inkBounds(image);
    // Red channel finds nothing: the text is blue.
    EXPECT_EQ(ink.size.width, 0);
    bool blue = false;
    // Where the square lands depends on the font, so the whole frame is searched until one clearly
    // blue pixel turns up.
    for (int y = 0; y < 64 && !blue; ++y)
        for (int x = 0; x < 64 && !blue; ++x) blue = image.at(x, y).b > 200 && image.at(x, y).r < 30;
    EXPECT_TRUE(blue);
}

}  // namespace
}  // namespace eng
