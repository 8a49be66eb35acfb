#include "engine/platform/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

// Under the address sanitizer, allocation goes through its own allocator.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace eng {
namespace {

// Keeps the compiler from leaving out an allocation whose pointer is not read.
void* kept(void* p) {
    asm volatile("" : : "g"(p) : "memory");
    return p;
}

// Left to itself the library raises its mapping threshold to the size of each
// mapped buffer freed, and later buffers below that size stay on its heap.
TEST(ProcessMemory, LargeBuffersStayMappedAfterALargerOneIsFreed) {
    setUpProcessMemory();
    std::free(kept(std::malloc(30 << 20)));
    // Larger than all the heap's free space, so it cannot be served from there.
    const size_t size = mallinfo2().fordblks + (1 << 20);
    ASSERT_LT(size, size_t{30} << 20);
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* next = kept(std::malloc(size));
    ASSERT_NE(next, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + size) << "a large buffer came from the heap";
    std::free(next);

    returnFreeMemory();  // handing pages back leaves the heap usable
    void* after = kept(std::malloc(4096));
    EXPECT_NE(after, nullptr);
    std::free(after);
}

}  // namespace
}  // namespace eng
#endif
