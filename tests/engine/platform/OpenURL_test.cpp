/*
 * Checks which addresses openURL passes to the installed opener and which it refuses. The test
 * swaps in an opener that records each address and a log sink that counts lines tagged "url", runs
 * a table of addresses through openURL, then compares both records with the table. The previous
 * opener and sink go back at the end, since the swapped-in ones refer to locals of the test.
 */
#include "engine/platform/OpenURL.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

TEST(OpenURL, OnlyWebAddressesAreHandedOn) {
    std::vector<std::string> opened;
    UrlOpener previous = setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int refusals = 0;
    LogSink previousSink = setLogSink([&](LogLevel, const std::string& tag, const std::string&) {
        if (tag == "url") ++refusals;
    });
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/terms/", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/help/?a=1#top", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org", false},
        {"-https://example.org", false},
    };
    int expectedRefusals = 0;
    for (const auto& [url, accepted] : cases) {
        EXPECT_EQ(openURL(url), accepted) << url;
        if (!accepted) ++expectedRefusals;
    }
    // Built in table order, so the comparison also catches an address handed on twice, out of
    // order or rewritten, such as HTTPS turned to small letters.
    std::vector<std::string> expected;
    for (const auto& [url, accepted] : cases) {
        if (accepted) expected.push_back(url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(refusals, expectedRefusals) << "one log line per refusal";

    setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(openURL("https://example.org/")) << "an opener that does not take it";
    setUrlOpener(previous);
    setLogSink(previousSink);
}

}  // namespace
}  // namespace eng
