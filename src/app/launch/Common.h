// Small string helpers of the application shell: splitting at a delimiter,
// comparing, reading a file's lines and replacing every occurrence of a text.
#pragma once

#include <string>
#include <vector>

class Common {
public:
    // The pieces between delimiters, always with the piece after the last one
    // ("a,b," gives "a", "b" and ""). An empty delimiter gives the whole text.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    static bool match(const std::string& a, const std::string& b) { return a == b; }
    // The lines of a file found through the asset folders; none when it is missing.
    static std::vector<std::string> fileToLine(const std::string& file);
    // Every occurrence, scanning on after each inserted replacement, so a
    // replacement that contains the search text is not replaced again.
    static std::string strReplace(std::string text, const std::string& search, const std::string& replacement);
};
