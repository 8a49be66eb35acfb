#include "engine/platform/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>

namespace eng {
namespace {

// Left to itself the library raises its mapping threshold to the size of
// each mapped buffer freed, and gives every thread a heap of its own.
TEST(ProcessMemory, LargeBuffersStayMappedAndEveryThreadSharesTheMainHeap) {
    setUpProcessMemory();

    void* picture = std::malloc(8 << 20);
    ASSERT_NE(picture, nullptr);
    std::free(picture);
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* next = std::malloc(1 << 20);
    ASSERT_NE(next, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (1 << 20)) << "a 1 MiB buffer after an 8 MiB one came from the heap";
    std::free(next);

    const size_t usedBefore = mallinfo2().uordblks;
    void* fromThread = nullptr;
    std::thread([&] { fromThread = std::malloc(100 << 10); }).join();
    ASSERT_NE(fromThread, nullptr);
    EXPECT_GE(mallinfo2().uordblks, usedBefore + (100 << 10)) << "the thread allocated from a heap of its own";
    std::free(fromThread);

    returnFreeMemory();  // and handing pages back leaves the heap usable
    void* after = std::malloc(4096);
    EXPECT_NE(after, nullptr);
    std::free(after);
}

}  // namespace
}  // namespace eng
#endif
