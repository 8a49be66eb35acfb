#include "engine/text/LineBreak.h"

#include <algorithm>

namespace eng {
namespace {

constexpr std::u32string_view kNoStart =
    U"、。，．,.!?！？）)]｝}〕〉》」』】〙〗〟’”｠»"
    U"ーｰ・:;：；‥…〜～゠"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"ゝゞヽヾ々〻%％";
constexpr std::u32string_view kNoEnd = U"「『（(［[｛{〔〈《【〘〖〝‘“｟«";

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Letters and digits of alphabetic scripts, which keep together as words.
bool isWordChar(char32_t c) {
    if (isSpace(c)) return false;
    if (c < 0x80) return true;          // ASCII letters, digits and marks
    return c >= 0x00C0 && c <= 0x024F;  // Latin with accents; full-width forms break like kana
}

bool canBreakBefore(std::u32string_view line, size_t i) {
    char32_t prev = line[i - 1], cur = line[i];
    if (isSpace(prev)) return true;
    if (isSpace(cur)) return false;  // the break goes after the spaces
    if (isLineStartForbidden(cur) || isLineEndForbidden(prev)) return false;
    if (isWordChar(prev) && isWordChar(cur)) {
        // Addresses and compounds may wrap after a slash or a hyphen.
        return (prev == U'/' || prev == U'-') && cur != U'/' && cur != U'-';
    }
    return true;
}

void wrapParagraph(std::u32string_view para, float maxWidth, const MeasureText& measure,
                   std::vector<std::u32string>& out) {
    size_t start = 0;
    const size_t n = para.size();
    while (start < n) {
        size_t end = start;  // [start, end) fits
        size_t breakAt = std::u32string_view::npos;
        while (end < n) {
            size_t next = end + 1;
            // Trailing spaces hang past the edge instead of forcing a wrap.
            if (!isSpace(para[end]) && end > start && measure(para.substr(start, next - start)) > maxWidth) break;
            end = next;
            if (end < n && canBreakBefore(para, end)) breakAt = end;
        }
        if (end == n) {
            out.emplace_back(para.substr(start));
            return;
        }
        size_t cut = (breakAt != std::u32string_view::npos && breakAt > start) ? breakAt : end;
        // Wrapping before a forbidden starter: with no allowed break on the
        // line the cut is forced; keep at least one character per line.
        if (cut <= start) cut = start + 1;
        size_t lineEnd = cut;
        while (lineEnd > start && isSpace(para[lineEnd - 1])) --lineEnd;
        out.emplace_back(para.substr(start, lineEnd - start));
        start = cut;
        while (start < n && isSpace(para[start])) ++start;
    }
}

}  // namespace

bool isLineStartForbidden(char32_t c) { return kNoStart.find(c) != std::u32string_view::npos; }
bool isLineEndForbidden(char32_t c) { return kNoEnd.find(c) != std::u32string_view::npos; }

std::vector<std::u32string> breakLines(std::u32string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::u32string> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find(U'\n', pos);
        std::u32string_view para = text.substr(pos, nl == std::u32string_view::npos ? nl : nl - pos);
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
        if (maxWidth <= 0 || para.empty())
            lines.emplace_back(para);
        else
            wrapParagraph(para, maxWidth, measure, lines);
        if (nl == std::u32string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

}  // namespace eng
