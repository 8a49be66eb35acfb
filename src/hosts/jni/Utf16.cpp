/*
 * Decodes one code point at a time and writes it as one or two UTF-16 units. decodeAt does all the
 * checking and reports failure as length 0; utf16FromUtf8 then moves on by a single byte, so the
 * loop always advances and can pick up at the next good lead byte.
 */
#include "hosts/jni/Utf16.h"

namespace jni_host {
namespace {
constexpr char16_t kReplacement = 0xFFFD;

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point starting at text[i] and its length in bytes, or length 0
// when the bytes there do not form a well-made sequence.
struct Decoded {
    char32_t point;
    std::size_t length;
};

Decoded decodeAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t point = 0;
    // The least value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    // Must come before the loop, because byte does not check its index.
    if (i + length > text.size()) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        if (!continuation(byte(k))) return {0, 0};
        point = (point << 6) | (byte(k) & 0x3F);
    }
    bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (point < smallest || surrogate || point > 0x10FFFF) return {0, 0};
    return {point, length};
}
}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        Decoded d = decodeAt(utf8, i);
        if (d.length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (d.point < 0x10000) {
            out.push_back(static_cast<char16_t>(d.point));
        } else {
            // U+1F600 leaves v = 0xF600, which gives the pair 0xD83D, 0xDE00.
            char32_t v = d.point - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
        i += d.length;
    }
    return out;
}

}  // namespace jni_host
