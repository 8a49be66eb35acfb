// Assets and glyphs that were asked for and not found. Every loader reports
// here once per name (with one log line), so the driver and the tests can
// fail on anything missing.
#pragma once

#include <string>
#include <vector>

namespace eng {

// kind: "picture", "sheet", "frame", "font", "glyph", "sound", "data".
// Returns true the first time this kind and name are reported.
bool reportMissing(const std::string& kind, const std::string& name);
std::vector<std::string> missingSinceStart();  // "kind:name", in order
void clearMissing();

}  // namespace eng
