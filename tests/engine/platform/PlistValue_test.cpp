/*
 * Pins down how property lists are written, parsed and converted. A recursive comparison of value
 * trees backs the test that writes a dictionary and reads it back, while other tests give
 * parsePlistDict literal XML and look into the dictionary it returns or expect no result. A result
 * is asserted to exist before it is dereferenced.
 */
#include "engine/storage/PlistValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace eng {
namespace {

// Declared ahead because the two comparisons call each other: a dictionary compares its values,
// and a value may be a dictionary.
bool sameValue(const PlistValue& a, const PlistValue& b);

bool sameDict(const PlistDict& a, const PlistDict& b) {
    // With equal sizes, finding each key of a in b is enough; b cannot hold an extra key, so no
    // second pass is needed.
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || !sameValue(value, it->second)) return false;
    }
    return true;
}

bool sameValue(const PlistValue& a, const PlistValue& b) {
    // Once both hold the same alternative, the dereferences of b below are valid. It also keeps an
    // integer 2 and a real 2.0 apart, which the "whole real" entry relies on.
    if (a.v.index() != b.v.index()) return false;
    if (auto* d = a.asDict()) return sameDict(*d, *b.asDict());
    if (auto* arr = a.asArray()) {
        const PlistArray& other = *b.asArray();
        if (arr->size() != other.size()) return false;
        for (size_t i = 0; i < arr->size(); ++i) {
            if (!sameValue((*arr)[i], other[i])) return false;
        }
        return true;
    }
    if (auto* r = std::get_if<double>(&a.v)) {
        double o = std::get<double>(b.v);
        // NaN is unequal to itself, so two NaNs need a match of their own.
        return std::isnan(*r) ? std::isnan(o) : *r == o;
    }
    if (auto* s = a.asString()) return *s == *b.asString();
    if (auto* i = std::get_if<long long>(&a.v)) return *i == std::get<long long>(b.v);
    if (auto* f = std::get_if<bool>(&a.v)) return *f == std::get<bool>(b.v);
    return true;  // both empty
}

TEST(Plist, EveryKindSurvivesAWriteAndARead) {
    // The control characters entry is the hardest: XML turns a raw carriage return into a line
    // feed, and XML 1.0 has no way to hold byte 1 as a character, so neither comes back unless the
    // writer and the parser treat it specially.
    PlistDict dict{
        {"flag_on", true},
        {"flag_off", false},
        {"zero", 0},
        {"big", LLONG_MAX},
        {"small", LLONG_MIN},
        {"tenth", 0.1},
        {"whole real", 2.0},  // must stay a real, not come back as an integer
        {"tiny", -1e-300},
        {"infinite", HUGE_VAL},
        {"markup", "a < b && c > \"d\" 'e'"},
        {"spaces", "  padded  "},
        {"only spaces", "   "},
        {"empty", ""},
        {"japanese", "ひつじ、もこもこ"},
        {"control characters", "one\ntwo\tthree\r\nfour\x01"},
        {"", "empty key"},
        {"nothing", PlistArray{}},
        {"none", PlistDict{}},
        {"nested", PlistArray{1, "two", PlistArray{3.5}, PlistDict{{"kind", 3}, {"num", 2}}}},
    };
    std::string xml = writePlistDict(dict);
    auto back = parsePlistDict(xml);
    ASSERT_TRUE(back) << xml;
    EXPECT_TRUE(sameDict(dict, *back)) << xml;
    // And a second pass writes the same text.
    EXPECT_EQ(writePlistDict(*back), xml);
}

TEST(Plist, EmptyValuesAreLeftOutRatherThanBreakingTheFile) {
    // The key "gap" has to go together with its value, as a key without a value is refused on
    // reading. The list shrinks from two elements to one.
    PlistDict dict{{"gap", PlistValue()}, {"list", PlistArray{PlistValue(), 7}}};
    auto back = parsePlistDict(writePlistDict(dict));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count("gap"), 0u);
    ASSERT_TRUE(back->at("list").asArray());
    EXPECT_EQ(back->at("list").asArray()->size(), 1u);
}

TEST(Plist, ReadsASpriteSheetDescription) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>btn_ok_up.png</key><dict>
      <key>frame</key><string>{{2,2},{120,64}}</string>
      <key>offset</key><string>{0,-1}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{4,5},{120,64}}</string>
      <key>sourceSize</key><string>{128,72}</string>
    </dict>
  </dict>
  <!-- written by the baker -->
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>name.png</string>
    <key>size</key><string>{256,128}</string>
    <key>made</key><date>2026-01-02T03:04:05Z</date>
  </dict>
</dict></plist>)";
    auto dict = parsePlistDict(xml);
    ASSERT_TRUE(dict);
    const PlistDict& frame = *dict->at("frames").asDict()->at("btn_ok_up.png").asDict();
    EXPECT_EQ(*frame.at("frame").asString(), "{{2,2},{120,64}}");
    EXPECT_EQ(frame.at("rotated").asBool(), false);
    const PlistDict& meta = *dict->at("metadata").asDict();
    EXPECT_EQ(meta.at("format").asInt(), 2);
    // A date element is read as its text, unchanged.
    EXPECT_EQ(*meta.at("made").asString(), "2026-01-02T03:04:05Z");
}

TEST(Plist, ABareDictionaryIsAcceptedAsTheRoot) {
    // The blanks around the 5 are allowed, unlike the letter in "12x" further down.
    auto dict = parsePlistDict("<dict><key>a</key><integer> 5 </integer></dict>");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at("a").asInt(), 5);
}

TEST(Plist, MalformedInputGivesNothing) {
    // The tags balance, so this is well-formed XML with a dictionary as its root, and only its
    // depth can get it refused.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    deep += "</dict></plist>";
    // The "binary" row gives its length, 5, because a C string would end at the zero byte in
    // front.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not xml", "frames = {}"},
        {"truncated", "<plist><dict><key>a</key><string>b"},
        {"root is an array", "<plist><array><integer>1</integer></array></plist>"},
        {"root is a string", "<plist><string>x</string></plist>"},
        {"empty plist", "<plist></plist>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"value without key", "<dict><string>x</string></dict>"},
        {"two values", "<dict><key>a</key><true/><false/></dict>"},
        {"integer with letters", "<dict><key>a</key><integer>12x</integer></dict>"},
        {"integer too large", "<dict><key>a</key><integer>99999999999999999999</integer></dict>"},
        {"empty integer", "<dict><key>a</key><integer></integer></dict>"},
        {"real with letters", "<dict><key>a</key><real>1.5kg</real></dict>"},
        {"unknown element", "<dict><key>a</key><colour>red</colour></dict>"},
        {"bad nested value", "<dict><key>a</key><array><integer>x</integer></array></dict>"},
        {"nesting too deep", deep},
        {"binary", std::string("\0\xff\xfe<\x01", 5)},
    };
    for (const auto& [label, xml] : cases) EXPECT_FALSE(parsePlistDict(xml)) << label;
}

TEST(Plist, ValuesConvertBetweenNumbersStringsAndBools) {
    struct Case {
        PlistValue value;
        std::optional<long long> asInt;
        std::optional<double> asReal;
        std::optional<bool> asBool;
    };
    // Fractions are cut toward zero: -2.75 gives -2 and " 3.5 " gives 3. 1e30 is beyond long long,
    // so it has no integer form but still reads as a real. Bools do not turn into numbers, and a
    // number is true unless it is zero.
    const std::vector<Case> cases = {
        {PlistValue(7), 7, 7.0, true},
        {PlistValue(0), 0, 0.0, false},
        {PlistValue(-2.75), -2, -2.75, true},
        {PlistValue(1e30), std::nullopt, 1e30, true},
        {PlistValue("42"), 42, 42.0, true},
        {PlistValue(" 3.5 "), 3, 3.5, true},
        {PlistValue("true"), std::nullopt, std::nullopt, true},
        {PlistValue("false"), std::nullopt, std::nullopt, false},
        {PlistValue("sheep"), std::nullopt, std::nullopt, std::nullopt},
        {PlistValue(true), std::nullopt, std::nullopt, true},
        {PlistValue(PlistArray{}), std::nullopt, std::nullopt, std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].value.asInt(), cases[i].asInt) << "case " << i;
        EXPECT_EQ(cases[i].value.asReal(), cases[i].asReal) << "case " << i;
        EXPECT_EQ(cases[i].value.asBool(), cases[i].asBool) << "case " << i;
    }
}

}  // namespace
}  // namespace eng
