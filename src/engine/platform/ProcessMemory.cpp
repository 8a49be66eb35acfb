#include "engine/platform/ProcessMemory.h"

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
#endif
}

}  // namespace eng
