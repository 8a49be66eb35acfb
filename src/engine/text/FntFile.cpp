/*
 * Turns the text of a .fnt into an FntFile, or into a reason with a line number. Each line is
 * split into a tag and its fields, which the parser checks and stores as it goes. Checks that span
 * several records wait until the last line, because records may come in any order. The first error
 * ends the parse, and no partial font is returned.
 */
#include "engine/text/FntFile.h"

#include <charconv>
#include <unordered_map>

namespace eng {
namespace {

// The views point into the text being parsed, so a record must not outlive it; anything kept in
// the font is copied to a std::string.
struct Record {
    std::string_view tag;
    std::unordered_map<std::string_view, std::string_view> fields;
};

// Counting '\r' as space lets files with CRLF line ends parse without a stray character on the
// last value.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits `tag key=value key="quoted value" ...`; false on an unterminated quote
// or a field without '='.
bool splitRecord(std::string_view line, Record& out) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && isSpace(line[i])) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    out.tag = line.substr(start, i - start);
    while (true) {
        skipSpace();
        if (i >= line.size()) return true;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i])) ++i;
        // The '=' must follow the key directly: "size=3" passes, while "size =3" stops at the
        // space and fails.
        if (i >= line.size() || line[i] != '=') return false;
        std::string_view key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // The value runs to the next quote, spaces included, and there is no escape for a
            // quote inside it.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && !isSpace(line[i])) ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // A key repeated on one line keeps its last value.
        out.fields[key] = value;
    }
}

// The whole string has to be a number: "12" passes, while "12px", "+5", an empty value or one too
// large for long long fails.
bool toInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

class Parser {
public:
    explicit Parser(std::string* error) : error_(error) {}

    // Returns false so that callers can report and leave in one statement; the reason is dropped
    // when no error string was given.
    bool fail(int lineNo, const std::string& why) {
        if (error_) *error_ = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    }

    std::nullopt_t bad(int lineNo, const std::string& why) {
        fail(lineNo, why);
        return std::nullopt;
    }

    // Reads an integer field; `required` fields must be present.
    bool field(const Record& r, std::string_view key, int& out, bool required, int lineNo) {
        // An absent optional field leaves out untouched, so the default already in the font or
        // glyph stands.
        auto it = r.fields.find(key);
        if (it == r.fields.end()) return required ? fail(lineNo, "missing " + std::string(key)) : true;
        long long v = 0;
        // The limit makes the cast to int lossless and keeps later sums such as x + width, at most
        // 2000000, far from overflow.
        if (!toInt(it->second, v) || v < -1000000 || v > 1000000)
            return fail(lineNo, "bad number for " + std::string(key));
        out = static_cast<int>(v);
        return true;
    }

    std::optional<FntFile> run(std::string_view text) {
        FntFile font;
        bool haveCommon = false;
        int pageCount = 0;
        int lineNo = 0;
        size_t pos = 0;
        // Text ending in a newline gives one more, empty line, which has no tag and is skipped.
        // Empty text also makes one pass and then fails for want of a common line.
        while (pos <= text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) nl = text.size();
            std::string_view line = text.substr(pos, nl - pos);
            pos = nl + 1;
            ++lineNo;
            Record r;
            if (!splitRecord(line, r)) return bad(lineNo, "malformed field");
            if (r.tag.empty()) continue;
            if (r.tag == "info") {
                if (auto it = r.fields.find("face"); it != r.fields.end()) font.face = std::string(it->second);
                if (!field(r, "size", font.size, false, lineNo)) return std::nullopt;
            } else if (r.tag == "common") {
                if (!field(r, "lineHeight", font.lineHeight, true, lineNo) ||
                    !field(r, "base", font.base, false, lineNo) || !field(r, "scaleW", font.scaleW, true, lineNo) ||
                    !field(r, "scaleH", font.scaleH, true, lineNo) || !field(r, "pages", pageCount, false, lineNo))
                    return std::nullopt;
                // These must be positive because label layout divides by the page size when a page
                // picture did not load.
                if (font.lineHeight <= 0 || font.scaleW <= 0 || font.scaleH <= 0)
                    return bad(lineNo, "common sizes must be positive");
                haveCommon = true;
            } else if (r.tag == "page") {
                int id = -1;
                if (!field(r, "id", id, true, lineNo)) return std::nullopt;
                auto file = r.fields.find("file");
                if (file == r.fields.end() || file->second.empty()) return bad(lineNo, "page without a file");
                // Checked before the resize, so a bad id can neither wrap to a huge size nor grow
                // the list past 16 entries.
                if (id < 0 || id > 15) return bad(lineNo, "page id out of range");
                // Pages may arrive out of order: id 2 first makes three entries, with 0 and 1 left
                // empty until their own lines come.
                if (font.pages.size() <= static_cast<size_t>(id)) font.pages.resize(static_cast<size_t>(id) + 1);
                font.pages[static_cast<size_t>(id)] = std::string(file->second);
            } else if (r.tag == "char") {
                FntGlyph g;
                int id = 0;
                if (!field(r, "id", id, true, lineNo) || !field(r, "x", g.x, true, lineNo) ||
                    !field(r, "y", g.y, true, lineNo) || !field(r, "width", g.width, true, lineNo) ||
                    !field(r, "height", g.height, true, lineNo) || !field(r, "xoffset", g.xOffset, false, lineNo) ||
                    !field(r, "yoffset", g.yOffset, false, lineNo) || !field(r, "xadvance", g.xAdvance, true, lineNo) ||
                    !field(r, "page", g.page, false, lineNo))
                    return std::nullopt;
                if (id < 0 || id > 0x10FFFF) return bad(lineNo, "char id out of range");
                if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0) return bad(lineNo, "negative glyph box");
                g.id = static_cast<char32_t>(id);
                // A second char line with the same id replaces the first.
                font.glyphs[g.id] = g;
            } else if (r.tag == "kerning") {
                int first = 0, second = 0, amount = 0;
                if (!field(r, "first", first, true, lineNo) || !field(r, "second", second, true, lineNo) ||
                    !field(r, "amount", amount, true, lineNo))
                    return std::nullopt;
                font.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
            }
            // "chars" and "kernings" only announce counts; other tags are ignored.
        }
        // From here on lineNo is the last line of the text, so these errors name the end of the
        // file and not the record at fault.
        if (!haveCommon) return bad(lineNo, "no common line");
        if (font.pages.empty() || font.pages[0].empty()) return bad(lineNo, "no page 0");
        // A glyph that named no page has page 0, which was just checked. An id within the list can
        // still be a gap, hence the test for an empty name.
        for (const auto& [id, g] : font.glyphs) {
            if (g.page < 0 || static_cast<size_t>(g.page) >= font.pages.size() ||
                font.pages[static_cast<size_t>(g.page)].empty())
                return bad(lineNo, "glyph " + std::to_string(id) + " on a missing page");
            // Touching the edge is allowed: with scaleW 256, x 250 and width 6 passes, and width 7
            // fails.
            if (g.x + g.width > font.scaleW || g.y + g.height > font.scaleH)
                return bad(lineNo, "glyph " + std::to_string(id) + " outside the page");
        }
        return font;
    }

private:
    std::string* error_;
};

}  // namespace

std::optional<FntFile> parseFnt(std::string_view text, std::string* error) { return Parser(error).run(text); }

}  // namespace eng
