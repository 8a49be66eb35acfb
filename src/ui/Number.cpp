/*
 * Shows a value through one bitmap-font label that makeLabel() builds during init. The argument's
 * type picks the format: int and text appear in full, while long long passes through shorten(), so
 * 1234 shows as "1234" or as "1,2K".
 */
#include "ui/Number.h"

#include <array>

eng::Ptr<Number> Number::create(int value, const std::string& charMapFile, int width, int height, int start) {
    return create(std::to_string(value), charMapFile, width, height, start);
}

eng::Ptr<Number> Number::create(const std::string& text, const std::string& charMapFile, int width, int height,
                                int start) {
    return eng::createWith<Number>([&](Number& n) { return n.init(text, charMapFile, width, height, start); });
}

eng::Ptr<Number> Number::create(long long value, const std::string& charMapFile, int width, int height, int start) {
    return eng::createWith<Number>([&](Number& n) { return n.init(value, charMapFile, width, height, start); });
}

void Number::makeLabel(const std::string& text) {
    labelNum = eng::Label::createWithBitmapFont(kFont, text, eng::TextHAlignment::left, 0);
    labelNum->setAnchorPoint({1, 0.5f});
    labelNum->setScale(kLabelScale);
    addChild(labelNum);
}

bool Number::init(const std::string& text, const std::string&, int, int, int) {
    setCascadeOpacityEnabled(true);
    makeLabel(text);
    return true;
}

bool Number::init(long long value, const std::string&, int, int, int) {
    makeLabel("");
    // The label has to exist before setNum() writes to it, hence makeLabel() first.
    setNum(value);
    setCascadeOpacityEnabled(true);
    return true;
}

// Takes groups of three digits off the end until one to three lead digits remain; the group count
// picks the letter. 1234567 goes from 7 digits to 4 to 1 in two groups and gives "1,2M"; 123456
// gives "123,4K". The digit after the comma is cut, not rounded: 1999 gives "1,9K".
std::string Number::shorten(long long value) {
    const std::string digits = std::to_string(value);
    size_t n = digits.size();
    if (n <= 3) return digits;
    size_t groups = 0;
    while (n > 3) {
        n -= 3;
        ++groups;
    }
    static constexpr std::array<const char*, 6> kLetters = {"", "K", "M", "G", "T", "P"};
    const char* letter = groups < kLetters.size() ? kLetters[groups] : "";
    return digits.substr(0, n) + "," + digits.substr(n, 1) + letter;
}

void Number::setNum(const std::string& text) { labelNum->setString(text); }
void Number::setNum(long long value) { labelNum->setString(shorten(value)); }
void Number::setNum(int value) { labelNum->setString(std::to_string(value)); }

void Number::setAligned(eng::Vec2 anchor) {
    setAnchorPoint(anchor);
    labelNum->setAnchorPoint(anchor);
}

void Number::setObjectColor(eng::Color3B colour) {
    setColor(colour);
    // Only opacity is set to cascade in init, so the label gets the colour directly.
    labelNum->setColor(colour);
}
