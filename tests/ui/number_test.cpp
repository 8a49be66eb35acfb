// The number label: shortening of large values, the three creators, the
// alignment of its text and the fading of the whole.
#include "ui/Number.h"

#include <gtest/gtest.h>

#include "UiTest.h"

namespace {
// Pairs a value with the text expected for it.
struct Shortened {
    long long value;
    const char* shown;
};
}  // namespace

TEST(NumberShortening, CutsWholeGroupsAndKeepsOneDigitAfterTheComma) {
    // The comma is a decimal mark and the digits after the first decimal are cut, not rounded:
    // 12345 is 12 whole thousands with 345 left, giving 12,3K, and 999999 stays 999,9K instead of
    // moving up to 1,0M. Negative values are cut by their size and keep the sign.
    const Shortened cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,0K"},
        {1234, "1,2K"},
        {12345, "12,3K"},
        {123456, "123,4K"},
        {999999, "999,9K"},
        {1000000, "1,0M"},
        {1299999, "1,2M"},
        {45678901, "45,6M"},
        {1234567890, "1,2G"},
        {987654321000, "987,6G"},
        {1234567890123, "1,2T"},
        {999999999999999999, "999,9P"},
        {1000000000000000000, "1,0"},
        {-1234, "-1,2K"},
        {-12, "-12"},
    };
    for (const Shortened& c : cases) EXPECT_EQ(Number::shorten(c.value), c.shown) << c.value;
}

TEST_F(UiTest, NumberCreatorsShowPlainShortenedOrTextValues) {
    // The argument type picks the behaviour: an int is shown in full, a long long is shortened and
    // a string is shown as it is. Dropping the LL suffix in a call therefore changes the text.
    auto plain = Number::create(123456, "ui_num.png", 23, 34, 48);
    auto shortened = Number::create(123456LL, "ui_num.png", 23, 34, 48);
    auto text = Number::create(std::string("x12"), "macaron_num.png", 37, 58, 48);
    EXPECT_EQ(plain->getLabelNum()->getString(), "123456");
    EXPECT_EQ(shortened->getLabelNum()->getString(), "123,4K");
    EXPECT_EQ(text->getLabelNum()->getString(), "x12");

    shortened->setNum(999LL);
    EXPECT_EQ(shortened->getLabelNum()->getString(), "999");
    shortened->setNum(1000LL);
    EXPECT_EQ(shortened->getLabelNum()->getString(), "1,0K");
    // The same value as before, but as an int. The form follows the latest setNum call and not the
    // creator that made the label.
    shortened->setNum(1000);
    EXPECT_EQ(shortened->getLabelNum()->getString(), "1000");
    shortened->setNum(std::string("abc"));
    EXPECT_EQ(shortened->getLabelNum()->getString(), "abc");
}

TEST_F(UiTest, NumberTextEndsAtItsPositionUntilAlignedToStartThere) {
    auto number = Number::create(4567LL, "ui_num.png", 23, 34, 48);
    number->setPosition(300, 500);
    root->addChild(number);
    eng::Label* label = number->getLabelNum();
    // A label without width would have both edges at the same x, and the comparisons below would
    // say nothing about alignment.
    ASSERT_GT(label->getContentSize().width, 0) << "the bitmap font did not load";
    EXPECT_FLOAT_EQ(label->getScale(), 0.6f);

    // Converts both corners to world space, so the label's scale and anchor are included in the
    // result.
    auto worldBox = [&] {
        const eng::Size s = label->getContentSize();
        return std::pair{label->convertToWorldSpace({0, 0}), label->convertToWorldSpace({s.width, s.height})};
    };
    auto [low, high] = worldBox();
    EXPECT_NEAR(high.x, 300, 0.01);
    EXPECT_LT(low.x, 300);
    EXPECT_NEAR((low.y + high.y) / 2, 500, 0.01);

    number->setAligned({0, 0.5f});
    // The names already exist from the structured binding, so tie assigns the new corners to them.
    std::tie(low, high) = worldBox();
    EXPECT_NEAR(low.x, 300, 0.01);
    EXPECT_GT(high.x, 300);
}

TEST_F(UiTest, FadingTheNumberFadesItsText) {
    auto number = Number::create(12LL, "ui_num.png", 23, 34, 48);
    root->addChild(number);
    number->setOpacity(0);
    // Displayed opacity includes what is passed down from the parent; the fade was set on the
    // number and not on its label.
    EXPECT_EQ(number->getLabelNum()->getDisplayedOpacity(), 0);
    number->setObjectColor({10, 20, 30});
    EXPECT_EQ(number->getLabelNum()->getColor(), (eng::Color3B{10, 20, 30}));
}
