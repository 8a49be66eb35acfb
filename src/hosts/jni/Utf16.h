// UTF-8 to UTF-16, for the strings handed to Java. Java's own UTF-8 entry
// takes a modified form that differs from the standard one outside the Basic
// Multilingual Plane, so strings are built from UTF-16 instead.
#pragma once

#include <string>
#include <string_view>

namespace jni_host {

// Malformed input (a stray or truncated sequence, an overlong form, a
// surrogate or a value past U+10FFFF) becomes U+FFFD, one per bad byte.
std::u16string utf16FromUtf8(std::string_view utf8);

}  // namespace jni_host
