// Wrapping text into lines of a given width, for both kinds of label.
// Japanese may break between any two characters except where the usual
// rules forbid it (no line starts with closing marks, small kana or the
// long-vowel mark; none ends with an opening bracket); runs of Latin letters
// and digits break only at spaces (and after a slash or hyphen). Explicit newlines always break.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// True for characters that may not begin a line (、。）」ー ぁ っ and the like).
bool isLineStartForbidden(char32_t c);
// True for characters that may not end a line (「『（ and the like).
bool isLineEndForbidden(char32_t c);

// Width in points of a run of characters on one line.
using MeasureText = std::function<float(std::u32string_view)>;

// Breaks `text` into lines no wider than `maxWidth` where the rules allow;
// maxWidth <= 0 breaks only at newlines. A run that cannot be broken by the
// rules and is still too wide is cut between characters. Spaces at a wrap are
// dropped; an explicit newline keeps the spaces around it.
std::vector<std::u32string> breakLines(std::u32string_view text, float maxWidth, const MeasureText& measure);

}  // namespace eng
