// UTF-8 to code points and back, for the labels. Malformed bytes decode to
// U+FFFD one byte at a time, so a bad string still shows something.
#pragma once

#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t c);

}  // namespace eng::utf8
