// How the process holds its memory. Pictures are decoded into buffers of many
// megabytes that live only until they are uploaded; the C library's default
// rules would keep much of what such buffers leave behind, on the heap of
// every thread that decoded one, so a game that changes screens would grow.
#pragma once

namespace eng {

// Large buffers go straight to the system and back when freed, and every
// thread allocates from one heap. Call once at start-up, before any thread.
void setUpProcessMemory();

// Hands the heap's free pages back to the system; cheap enough to call after
// each screen has let its pictures go.
void returnFreeMemory();

}  // namespace eng
