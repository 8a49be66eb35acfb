/*
 * Works on plain byte strings by substring search; the line reader builds on the splitter and
 * tidies its pieces.
 */
#include "app/launch/Common.h"

#include "engine/platform/FileUtils.h"

std::vector<std::string> Common::split(const std::string& text, const std::string& delimiter) {
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    // Neighbouring delimiters leave an empty piece between them: "a,,b" gives "a", "" and "b".
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> Common::fileToLine(const std::string& file) {
    auto text = eng::FileUtils::instance().getStringFromFile(file);
    if (!text) return {};
    // An empty file yields one empty piece here, which the last step drops, so it counts as no
    // lines.
    std::vector<std::string> lines = split(*text, "\n");
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the final newline ends the last line
    return lines;
}

std::string Common::strReplace(std::string text, const std::string& search, const std::string& replacement) {
    if (search.empty()) return text;
    // Replacing "a" with "aa" in "aa" finds 0, resumes at 2 and ends with "aaaa"; resuming at the
    // match itself would never finish.
    for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size()))
        text.replace(at, search.size(), replacement);
    return text;
}
