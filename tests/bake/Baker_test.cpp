/*
 * Runs the whole bake on a small source tree made by the fixture and checks the files it leaves,
 * which outputs a second bake touches, and the errors that stop it. Most cases follow one path:
 * write or change a source, call bake(), then read the output back through the baker's own plist
 * and PNG readers or look at the report's list of baked outputs. Cases that edit sources depend on
 * the order of their steps, since each bake is compared with the one before. The character scan of
 * code files is also tested alone, without a bake.
 */
#include "Baker.h"

#include <gtest/gtest.h>

#include <set>

#include "BitmapFont.h"
#include "ContactSheet.h"
#include "Image.h"
#include "Sheet.h"
#include "Text.h"
#include "bake/support/BakeFixture.h"

namespace bake::test {
namespace {

// Goes through a set, so the order of frames in the plist does not matter to the comparisons. A
// repeated name would not show here either.
std::set<std::string> frameNames(const fs::path& plist) {
    std::set<std::string> out;
    for (const PlacedFrame& f : readPlist(readFile(plist), plist.string()).frames) out.insert(f.name);
    return out;
}

TEST_F(BakeFixture, WritesSheetsPicturesFontAndData) {
    BakeReport r = bake();
    // Nothing has been baked in this tree yet, so every output must be in the list of baked ones.
    EXPECT_EQ(r.baked.size(), static_cast<size_t>(r.outputs));
    EXPECT_EQ(frameNames(out("tex/test.plist")),
              (std::set<std::string>{"a.png", "b.png", "btn_ok_up.png", "btn_ok_down.png", "btn_back_up.png",
                                     "btn_back_down.png"}));
    PlistSheet other = readPlist(readFile(out("tex/other.plist")), "other");
    ASSERT_EQ(other.frames.size(), 1u);
    EXPECT_EQ(other.frames[0].sourceW, 128) << "scale=2 draws at twice the size";
    EXPECT_EQ(other.frames[0].frame.w, 60);

    // A name wanted as a file as well is written untrimmed.
    Image loose = Image::readPng(out("image/b.png"));
    EXPECT_EQ(loose.width, 64);
    Image pic = Image::readPng(out("image/back/pic.png"));
    EXPECT_EQ(pic.width, 64) << "a picture keeps its transparent border";
    EXPECT_EQ(Image::alpha(pic.at(0, 0)), 0);
    // Position (20, 25) lies inside the drawn part, whereas the corner above is border. Together
    // they show that the picture was drawn and not trimmed.
    EXPECT_EQ(Image::alpha(pic.at(20, 25)), 255);

    // The font holds ASCII and the characters of tables (escapes decoded), code literals and
    // the character set, not those in code comments.
    std::string fnt = readFile(out("fonts/test.fnt"));
    for (const char* c : {"ね", "り", "う", "ひ", "も", "K"}) {
        // The font file gives characters as decimal code points, so "K" is looked up as "char
        // id=75 ". The space at the end matters: without it, 750 would also match.
        std::string id = "char id=" + std::to_string(static_cast<unsigned>(utf8Decode(c)[0])) + " ";
        EXPECT_NE(fnt.find(id), std::string::npos) << c;
    }
    // This character must be absent: it stands in a code comment, which adds nothing to the font.
    EXPECT_EQ(fnt.find("char id=" + std::to_string(static_cast<unsigned>(U'数')) + " "), std::string::npos);
    EXPECT_NE(fnt.find("page id=0 file=\"test.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(out("fonts/test.png")));

    EXPECT_EQ(readFile(out("data/table.json")), readFile(root / "assets/data/table.json"));
    EXPECT_TRUE(fs::exists(out("fonts/MTLmr3m.ttf")));
}

// Each step changes one input and compares the complete list of baked outputs, so an output
// rebuilt without need fails the case just as a missed one does. The file times back this up: an
// untouched output keeps its old time.
TEST_F(BakeFixture, ANoChangeBakeWritesNothingAndAnEditRebakesOnlyItsSheet) {
    bake();
    auto stamp = [&](const char* f) { return fs::last_write_time(out(f)); };
    auto sheetTime = stamp("tex/test.png"), otherTime = stamp("tex/other.png"), fontTime = stamp("fonts/test.png");

    // No input has changed since the first bake, so the list is empty and the files are not
    // rewritten even with equal content.
    BakeReport again = bake();
    EXPECT_TRUE(again.baked.empty());
    EXPECT_EQ(stamp("tex/test.png"), sheetTime);
    EXPECT_EQ(stamp("fonts/test.png"), fontTime);

    write("art/b.svg", squareSvg(64, 0, 0, 32, 64, "{{white}}"));
    EXPECT_EQ(bake().baked, std::vector<std::string>{"tex/test.plist"});
    EXPECT_EQ(stamp("tex/other.png"), otherTime);

    // A shared file that a source includes counts as one of its inputs.
    write("art/parts/defs.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><defs>"
          "<rect id=\"dot\" width=\"9\" height=\"9\" fill=\"{{outline}}\"/></defs></svg>");
    EXPECT_EQ(bake().baked, std::vector<std::string>{"tex/test.plist"});

    // A new literal in the code changes only the font.
    write("../src/more.cpp", "auto t = \"うし\";\n");
    EXPECT_EQ(bake().baked, std::vector<std::string>{"fonts/test.fnt"});

    fs::remove(out("image/back/pic.png"));
    EXPECT_EQ(bake().baked, std::vector<std::string>{"image/back/pic.png"}) << "a deleted output is baked again";
}

// Each row breaks one source file and bakes. The message must hold both the file to blame and the
// reason, and the blamed file is not always the one written: a caption that is too wide is
// reported against button.svg, whose box it overflows, though the caption stands in buttons.tsv.
TEST_F(BakeFixture, EachErrorStopsTheBakeNamingTheFile) {
    struct Case {
        const char* what;
        const char* file;  // written with `text`
        const char* text;
        const char* blamed;  // a file the message names
        const char* reason;
    } cases[] = {
        {"SVG that does not parse", "art/a.svg", "<svg width=\"4\" height=\"4\"><rect></svg>", "a.svg",
         "does not parse"},
        {"text wider than its box", "art/buttons.tsv", "id\tcaption\tface\nok\tとてもながいながいボタンの文字\t#fff\n",
         "button.svg", "overflows"},
        {"a glyph the font lacks, in a picture", "art/buttons.tsv", "id\tcaption\tface\nok\tab«\t#fff\n", "buttons.tsv",
         "U+00AB"},
        {"a glyph the font lacks, in the code", "../src/bad.cpp", "auto s = \"«\";\n", "bad.cpp", "U+00AB"},
        {"a frame name given twice", "art/manifest.txt", "sheet s.plist\n  frame a.png a.svg\n  frame a.png b.svg\n",
         "manifest.txt:3", "given twice"},
        {"a missing source", "art/manifest.txt", "sheet s.plist\n  frame a.png nothing.svg\n", "nothing.svg",
         "missing source"},
        {"an unknown template parameter", "art/a.svg", "<svg width=\"4\" height=\"4\" fill=\"{{nope}}\"/>", "a.svg",
         "{{nope}}"},
        {"an SVG text in whatever font", "art/a.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><text>hi</text></svg>", "a.svg",
         "bake:text"},
        {"a data table that is not JSON", "data/table.json", "{\"name\": ", "table.json", "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the tree by hand for each row. Otherwise the file broken by an earlier row
        // would still be there and could stop the bake first, with the wrong message.
        TearDown();
        SetUp();
        write(c.file, c.text);
        try {
            bake();
            // Reached only when bake() returns normally. The failure is recorded without leaving
            // the loop, so the remaining rows still run.
            ADD_FAILURE() << "baked without an error";
        } catch (const BakeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.blamed), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

// The sheet line names a table with each=, so it yields one sheet for each row of days.tsv, and
// {{day}} is filled in both the output path and the frame name. The row's values also reach the
// drawing, where {{tone}} sets the colour.
TEST_F(BakeFixture, ASheetMadeForEachRowFillsItsPathAndFrames) {
    write("art/days.tsv", "day\ttone\nm\t#ff0000\nn\t#0000ff\n");
    write("art/sky.svg", squareSvg(8, 0, 0, 8, 8, "{{tone}}"));
    write("art/manifest.txt",
          "sheet stage/s1/{{day}}/tex.plist each=days.tsv\n"
          "  frame sky_{{day}}.png sky.svg\n"
          "  table buttons.tsv template=button.svg cross=states.tsv name={{id}}_{{state}}.png\n");
    bake();
    for (const char* day : {"m", "n"}) {
        fs::path plist = out(std::string("stage/s1/") + day + "/tex.plist");
        EXPECT_EQ(frameNames(plist).count(std::string("sky_") + day + ".png"), 1u) << day;
        // One sky frame plus the buttons crossed with the states: two ids (ok, back) times two
        // states (up, down) make four, five in all.
        EXPECT_EQ(frameNames(plist).size(), 5u);
    }
    PlistSheet m = readPlist(readFile(out("stage/s1/m/tex.plist")), "m");
    Image page = Image::readPng(out("stage/s1/m/tex.png"));
    auto sky = std::find_if(m.frames.begin(), m.frames.end(), [](auto& f) { return f.name == "sky_m.png"; });
    // Must stop the case when the frame is absent, because the iterator is dereferenced below.
    ASSERT_NE(sky, m.frames.end());
    // Row m has the tone #ff0000, which reads as 0xffff0000 with the opaque alpha in the top byte.
    // The square fills its whole picture, so the frame's first pixel already shows it.
    EXPECT_EQ(page.at(sky->frame.x, sky->frame.y), 0xffff0000u) << "the row's tone";
}

// The sample puts a character in each place the scanner must tell apart. The line comment, the
// block comment and the closing comment add nothing; the plain, raw and u8 literals do. The
// escaped quote must not end the first literal, or え would be lost, and the '\'' character literal
// must not upset what follows it.
TEST(BitmapFontCharacters, OnlyStringLiteralsOfCodeCount) {
    CharSet set;
    addCodeFile(set,
                "// あ in a comment\n/* い\n */ auto a = \"う\\\"え\"; char c = '\\'';\n"
                "auto r = R\"x(お\")x\"; auto u = u8\"か\"; int kanji = 0; // き\n",
                "f.cpp");
    std::set<char32_t> got;
    // Leaves ASCII out of the comparison, such as the escaped quote inside the first literal.
    for (const auto& [c, file] : set)
        if (c > 0x7F) got.insert(c);
    EXPECT_EQ(got, (std::set<char32_t>{U'う', U'え', U'お', U'か'}));
    EXPECT_EQ(set.at(U'う'), "f.cpp");
}

// The return value is the number of pictures shown: six frames for the one sheet, and seven for
// the folder, where the other sheet adds its single frame.
TEST_F(BakeFixture, ContactSheetShowsEveryFrame) {
    bake();
    fs::path review = root / "review.png";
    EXPECT_EQ(makeContactSheet(out("tex/test.plist"), review), 6);
    EXPECT_GT(Image::readPng(review).width, 0);
    // A folder: both sheets' frames, the loose pictures, not the sheets' own pages.
    EXPECT_EQ(makeContactSheet(out("tex"), review), 7);
}

}  // namespace
}  // namespace bake::test
