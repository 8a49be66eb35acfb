// The shell's string helpers.
#include "app/launch/Common.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/render/support/GLContext.h"

using Strings = std::vector<std::string>;

// A text with n delimiters gives n + 1 pieces, empty ones included: "a,b," has two commas and
// gives "a", "b" and "", and an empty text gives one empty piece, not none. An empty delimiter
// matches nowhere, so "a,b" comes back whole.
TEST(CommonTest, SplitKeepsThePieceAfterTheLastDelimiter) {
    struct Case {
        const char* text;
        const char* delimiter;
        Strings pieces;
    };
    for (const Case& c : {Case{"a,b,c", ",", {"a", "b", "c"}}, Case{"a,b,", ",", {"a", "b", ""}},
                          Case{",a", ",", {"", "a"}}, Case{"", ",", {""}}, Case{"one", ",", {"one"}},
                          Case{"x<>y<>z", "<>", {"x", "y", "z"}}, Case{"a,b", "", {"a,b"}}}) {
        EXPECT_EQ(Common::split(c.text, c.delimiter), c.pieces) << c.text << " by " << c.delimiter;
    }
}

TEST(CommonTest, StrReplaceScansOnAfterEachReplacement) {
    EXPECT_EQ(Common::strReplace("aaa", "a", "aa"), "aaaaaa");  // not replaced again, so it ends
    EXPECT_EQ(Common::strReplace("1-2-3", "-", ""), "123");
    EXPECT_EQ(Common::strReplace("abcabc", "bc", "X"), "aXaX");
    EXPECT_EQ(Common::strReplace("abc", "", "X"), "abc");
    EXPECT_TRUE(Common::match("てぽ", "てぽ"));
    EXPECT_FALSE(Common::match("てぽ", "てぽ "));
}

TEST(CommonTest, FileToLineReadsTheLinesOfAFile) {
    const std::string folder = eng::test::scratchFolder("common");
    // The file mixes a CRLF ending with plain LF ones. The reader must drop the carriage return,
    // keep the blank third line as "", and add no extra piece for the newline that ends the file.
    std::ofstream(folder + "lines.txt") << "first\r\nsecond\n\nlast\n";
    EXPECT_EQ(Common::fileToLine(folder + "lines.txt"), (Strings{"first", "second", "", "last"}));
    EXPECT_TRUE(Common::fileToLine(folder + "missing.txt").empty());
}
