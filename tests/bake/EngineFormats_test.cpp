// The engine's own readers take what the baker writes.
#include <gtest/gtest.h>

#include "Image.h"
#include "bake/support/BakeFixture.h"
#include "engine/storage/PlistValue.h"
#include "engine/text/FntFile.h"

namespace bake::test {
namespace {

// Checks the agreement between two separate pieces of code: the baker writes the plist and the
// font file, and the engine's parsers read them. A change of key, number format or page name on
// either side shows up here.
TEST_F(BakeFixture, EngineReadsTheBakedSheetAndFont) {
    bake();
    auto dict = eng::parsePlistDict(readFile(out("tex/test.plist")));
    ASSERT_TRUE(dict);
    const eng::PlistDict* frames = dict->at("frames").asDict();
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->size(), 6u);
    const eng::PlistDict* a = frames->at("a.png").asDict();
    ASSERT_TRUE(a);
    EXPECT_EQ(*a->at("sourceColorRect").asString(), "{{10,20},{30,12}}");
    EXPECT_EQ(*a->at("sourceSize").asString(), "{64,64}");
    // The offset runs from the picture's centre to the trimmed box's centre, with y up. The box's
    // centre is (10 + 30/2, 20 + 12/2) = (25, 26) and the picture's (32, 32), which gives 25 - 32
    // = -7 and 32 - 26 = 6.
    EXPECT_EQ(*a->at("offset").asString(), "{-7,6}");
    EXPECT_EQ(a->at("rotated").asBool(), false);
    const eng::PlistDict* meta = dict->at("metadata").asDict();
    EXPECT_EQ(*meta->at("textureFileName").asString(), "test.png");
    EXPECT_EQ(meta->at("format").asInt(), 2);

    std::string error;
    auto fnt = eng::parseFnt(readFile(out("fonts/test.fnt")), &error);
    ASSERT_TRUE(fnt) << error;
    ASSERT_EQ(fnt->pages, std::vector<std::string>{"test.png"});
    Image page = Image::readPng(out("fonts/test.png"));
    EXPECT_EQ(fnt->scaleW, page.width);
    EXPECT_EQ(fnt->scaleH, page.height);
    EXPECT_GT(fnt->lineHeight, 35);
    EXPECT_LT(fnt->base, fnt->lineHeight);
    for (const auto& [id, g] : fnt->glyphs) {
        EXPECT_LE(g.x + g.width, page.width) << static_cast<unsigned>(id);
        EXPECT_LE(g.y + g.height, page.height) << static_cast<unsigned>(id);
        EXPECT_GT(g.xAdvance, 0) << static_cast<unsigned>(id);
    }
    // A glyph's pixels: white inside, the brown outline round it.
    const eng::FntGlyph* o = fnt->glyph(U'O');
    ASSERT_TRUE(o);
    uint32_t edge = page.at(o->x + o->width / 2, o->y + 5), centreLine = 0;
    // Walks down the glyph's middle column, which crosses the top and bottom strokes of the O. The
    // value stays 0 unless a pure white pixel is met.
    for (int y = o->y; y < o->y + o->height; ++y)
        if (page.at(o->x + o->width / 2, y) == 0xffffffffu) centreLine = 0xffffffffu;
    EXPECT_EQ(Image::alpha(edge), 255);
    EXPECT_LT((edge >> 16) & 0xff, 0x80) << "the outline is dark";
    EXPECT_EQ(centreLine, 0xffffffffu) << "the letter is white";
    // Letters sit on one baseline: the bottom of 'x' and of 'H' agree.
    const eng::FntGlyph* x = fnt->glyph(U'x');
    const eng::FntGlyph* h = fnt->glyph(U'H');
    EXPECT_NEAR(x->yOffset + x->height, h->yOffset + h->height, 1);
    // yOffset grows downwards, so the taller H starts at a smaller value than x although both end
    // on the same line.
    EXPECT_LT(h->yOffset, x->yOffset);
}

}  // namespace
}  // namespace bake::test
