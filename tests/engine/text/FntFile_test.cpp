/*
 * Runs parseFnt on font descriptions held as strings, so no font file or picture is needed, and
 * checks both ways it can end. A well-formed text must give a font with the listed values; the
 * broken ones must give none and leave a reason in the error string. The broken texts are rows of
 * a table that reach one parameterized test through GetParam, so a new kind of bad input needs
 * only a row.
 */
#include "engine/text/FntFile.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Holds several things a parser can trip on: one \r\n among \n line ends, quoted names with a
// space, a run of spaces after an id, and negative numbers. Ids are decimal code points: 65 is A,
// 12354 is あ.
constexpr const char* kGood =
    "info face=\"Rounded M\" size=32 bold=0\r\n"
    "common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"rounded m.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0\n"
    "char id=12354   x=10 y=0 width=30 height=30 xoffset=-1 yoffset=2 xadvance=32 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=12354 amount=-3\n";

TEST(FntFile, ParsesHeaderGlyphsAndKerning) {
    std::string error;
    auto font = parseFnt(kGood, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->face, "Rounded M");
    EXPECT_EQ(font->size, 32);
    EXPECT_EQ(font->lineHeight, 40);
    EXPECT_EQ(font->base, 32);
    EXPECT_EQ(font->scaleW, 64);
    EXPECT_EQ(font->scaleH, 32);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], "rounded m.png");
    ASSERT_EQ(font->glyphs.size(), 2u);
    const FntGlyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 20);
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 12);
    const FntGlyph* kana = font->glyph(U'あ');
    ASSERT_NE(kana, nullptr);
    EXPECT_EQ(kana->x, 10);
    EXPECT_EQ(kana->xOffset, -1);
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    EXPECT_EQ(font->kerningBetween(U'A', U'あ'), -3);
    // Kerning belongs to an ordered pair: the text lists 65 before 12354, so the reverse order
    // gets 0.
    EXPECT_EQ(font->kerningBetween(U'あ', U'A'), 0);
}

struct BadCase {
    const char* name;
    const char* text;
    const char* reason;  // a part of the error message
};

class FntFileMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(FntFileMalformed, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(parseFnt(GetParam().text, &error)) << GetParam().name;
    // Only part of the message is compared, so the rest of its wording may change; line numbers in
    // it count from 1.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << GetParam().name << ": " << error;
}

// In glyphOutsidePage, x 4 plus width 5 ends at 9 on a page 8 wide. The notANumber text has no
// page either, so the bad number must be reported first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FntFileMalformed,
    ::testing::Values(
        BadCase{"empty", "", "no common"}, BadCase{"noCommon", "page id=0 file=\"a.png\"\n", "no common"},
        BadCase{"noPage", "common lineHeight=10 scaleW=8 scaleH=8\n", "no page 0"},
        BadCase{"pageWithoutFile", "common lineHeight=10 scaleW=8 scaleH=8\npage id=0\n", "line 2: page without"},
        BadCase{"unterminatedQuote", "common lineHeight=10 scaleW=8 scaleH=8\npage id=0 file=\"a.png\n", "line 2"},
        BadCase{"notANumber", "common lineHeight=ten scaleW=8 scaleH=8\n", "line 1: bad number for lineHeight"},
        BadCase{
            "charWithoutAdvance",
            "common lineHeight=10 scaleW=8 scaleH=8\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=2 height=2\n",
            "line 3: missing xadvance"},
        BadCase{"glyphOutsidePage",
                "common lineHeight=10 scaleW=8 scaleH=8\npage id=0 file=\"a.png\"\n"
                "char id=65 x=4 y=0 width=5 height=2 xadvance=5\n",
                "outside the page"},
        BadCase{"glyphOnMissingPage",
                "common lineHeight=10 scaleW=8 scaleH=8\npage id=0 file=\"a.png\"\n"
                "char id=65 x=0 y=0 width=2 height=2 xadvance=2 page=1\n",
                "missing page"},
        BadCase{"fieldWithoutEquals", "common lineHeight 10\n", "malformed"}));

}  // namespace
}  // namespace eng
