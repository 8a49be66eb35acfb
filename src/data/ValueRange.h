// Values that come back from outside the program (the saved store, the drop
// files, the shipped tables) are held to the range the game can use where
// they are read: a value outside it is read as the nearest bound, and the log
// says which value it was, once for each value that was out of range. Counts
// that a run adds to saturate instead of wrapping.
#pragma once

#include <climits>
#include <string>

namespace valueRange {

// v held to lo..hi; when it lies outside, one log line names what (the key,
// or the file and the field) with the value and the range.
int held(const std::string& what, long long v, int lo, int hi);
float held(const std::string& what, double v, float lo, float hi);

// a + b, stopping at INT_MIN and INT_MAX.
int addSaturated(int a, long long b);

}  // namespace valueRange
