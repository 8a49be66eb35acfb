#include "engine/platform/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {
// Above this size a buffer is mapped on its own; a fixed threshold also stops
// the library from raising it after each large buffer it frees.
constexpr int kOwnMappingFrom = 256 * 1024;
}  // namespace

void setUpProcessMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    // A decoder's buffer that grows by reallocation stays on its thread's
    // heap, whose free top the library never gives back; on the one shared
    // heap returnFreeMemory() can.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng
