/*
 * Checks how breakLines splits text to a width, and how the UTF-8 helpers beneath these tests
 * decode and encode. The width function is passed in, so no font is needed and a width can be read
 * as a number of characters. Most cases are rows of one table, run through wrap, which converts to
 * code points and back so that rows can hold plain strings.
 */
#include "engine/text/LineBreak.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Every character is one point wide, so widths read as character counts.
float countWidth(std::u32string_view s) { return static_cast<float>(s.size()); }

std::vector<std::string> wrap(const std::string& text, float width) {
    std::vector<std::string> out;
    for (const auto& line : breakLines(utf8::decode(text), width, countWidth)) out.push_back(utf8::encode(line));
    return out;
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class LineBreakTable : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTable, BreaksAsExpected) {
    const auto& c = GetParam();
    EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.name;
}

// A width of 0 means no limit, and a line may fill its width exactly. In
// periodPullsPreviousCharacter, cutting after three characters would start a line with 。, so う
// moves down with it: "あい", "う。え", "お". Where no allowed break exists, as in a run of ー or a long
// word, the text is cut at the width. In addressAfterASlash the first line has 13 of 14
// characters; one more would fit, but "help/" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTable,
    ::testing::Values(BreakCase{"kanaAtAnyCharacter", "あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
                      BreakCase{"fitsExactly", "あいうえ", 4, {"あいうえ"}},
                      BreakCase{"unbounded", "あいうえおかきくけこ", 0, {"あいうえおかきくけこ"}},
                      BreakCase{"periodPullsPreviousCharacter", "あいう。えお", 3, {"あい", "う。え", "お"}},
                      BreakCase{"commaNotAtStart", "あいう、えお", 3, {"あい", "う、え", "お"}},
                      BreakCase{"closingBracketNotAtStart", "あい」う", 2, {"あ", "い」", "う"}},
                      BreakCase{"smallKanaNotAtStart", "きゃきゅ", 3, {"きゃ", "きゅ"}},
                      BreakCase{"longVowelNotAtStart", "ケーキー", 3, {"ケー", "キー"}},
                      BreakCase{"sokuonNotAtStart", "あいっか", 2, {"あ", "いっ", "か"}},
                      BreakCase{"openingBracketNotAtEnd", "あい「う」", 3, {"あい", "「う」"}},
                      BreakCase{"runOfForbiddenStartersIsCut", "ーーーーー", 2, {"ーー", "ーー", "ー"}},
                      BreakCase{"englishAtSpaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
                      BreakCase{"longWordIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      BreakCase{"spacesDroppedAtWrap", "ab   cd", 3, {"ab", "cd"}},
                      BreakCase{"newlinesAlwaysBreak", "あ\n\nいう", 0, {"あ", "", "いう"}},
                      BreakCase{"newlineAndWrap", "あいうえ\nお", 2, {"あい", "うえ", "お"}},
                      BreakCase{"englishThenJapanese", "OKです。", 4, {"OKで", "す。"}},
                      BreakCase{"wordKeepsItsPunctuation", "go, now", 3, {"go,", "now"}},
                      BreakCase{"addressAfterASlash", "https://a.jp/help/", 14, {"https://a.jp/", "help/"}}));

TEST(LineBreak, MeasuresWithTheGivenFunction) {
    // Wide characters of two points: only two fit in five points.
    auto wide = [](std::u32string_view s) { return 2.0f * static_cast<float>(s.size()); };
    // Two characters measure 4 and a third would make 6, over the limit of 5.
    auto lines = breakLines(U"あいうえ", 5, wide);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"あい");
    EXPECT_EQ(lines[1], U"うえ");
}

TEST(Utf8, RoundTripsAndReplacesMalformedBytes) {
    // One character for each UTF-8 length, from one byte to four; each must decode to a single
    // code point.
    std::string text = "aé。😀";
    EXPECT_EQ(utf8::decode(text), (std::u32string{U'a', 0xE9, 0x3002, 0x1F600}));
    EXPECT_EQ(utf8::encode(utf8::decode(text)), text);
    // A lone continuation byte, a truncated sequence and an overlong '/'.
    EXPECT_EQ(utf8::decode("\x80x"), (std::u32string{utf8::kReplacement, U'x'}));
    // Malformed input gives one replacement for each bad byte, not one for the sequence, and the
    // valid x after the lone byte above survives.
    EXPECT_EQ(utf8::decode("\xE3\x81"), (std::u32string{utf8::kReplacement, utf8::kReplacement}));
    EXPECT_EQ(utf8::decode("\xC0\xAF"), (std::u32string{utf8::kReplacement, utf8::kReplacement}));
}

}  // namespace
}  // namespace eng
