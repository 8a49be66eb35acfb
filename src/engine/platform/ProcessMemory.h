// How the process holds its memory. Pictures are decoded into buffers of many
// megabytes that live only until they are uploaded; the C library's default
// rule would soon keep such buffers on its heap after the first is freed, so a
// game that changes screens would grow. Call once at start-up.
#pragma once

namespace eng {

// Large buffers go straight to the system and back when freed.
void setUpProcessMemory();

}  // namespace eng
