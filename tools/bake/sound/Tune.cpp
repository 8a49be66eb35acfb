/*
 * Divides ABC text at its first K: line and joins it again with the body repeated, so the header
 * appears once however many passes are asked for.
 */
#include "Tune.h"

#include <sstream>

namespace soundbake {

bool splitTune(const std::string& abc, Tune& tune, std::string& error) {
    std::istringstream in(abc);
    std::string line;
    bool inBody = false;
    tune = {};
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inBody) {
            tune.body += line + "\n";
        } else {
            tune.header += line + "\n";
            // The K: line itself belongs to the header. The flag is never reset, so later K: lines
            // stay in the body and repeat with it.
            if (line.rfind("K:", 0) == 0) inBody = true;
        }
    }
    if (!inBody) {
        error = "no K: line, so the tune has no start";
        return false;
    }
    if (tune.body.find_first_not_of(" \t\n") == std::string::npos) {
        error = "no music after the K: line";
        return false;
    }
    return true;
}

std::string repeatTune(const Tune& tune, int passes) {
    std::string out = tune.header;
    for (int i = 0; i < passes; ++i) {
        out += tune.body;
        if (out.back() != '\n') out += '\n';
    }
    return out;
}

}  // namespace soundbake
