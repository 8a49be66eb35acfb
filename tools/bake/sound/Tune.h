// A tune kept as ABC notation: one pass of its body is one turn of the loop, so the baker can write it out
// several passes long and cut one turn from the middle.
#pragma once

#include <string>

namespace soundbake {

struct Tune {
    std::string header;  // every line up to and including the first K: field
    std::string body;    // the rest: voices, directives and notes
};

// Fails when there is no K: line or no music after it.
bool splitTune(const std::string& abc, Tune& tune, std::string& error);
// The same tune with its body written `passes` times in a row.
std::string repeatTune(const Tune& tune, int passes);

}  // namespace soundbake
