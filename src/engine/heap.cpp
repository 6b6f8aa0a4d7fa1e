#include "engine/heap.h"

#include <cstdlib>  // says whose C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tapmoor {
namespace {

/// Smaller blocks come from the shared heap. A fixed threshold also stops the allocator from raising it each time a
/// large block is freed, after which bitmaps of many megabytes would be kept by the heap once freed.
constexpr int kOwnMappingFrom = 256 << 10;

}  // namespace

void keepHeapSmall() {
#if defined(__GLIBC__)
    // Else each worker gets a heap of its own, and together they keep some ten megabytes that nothing uses.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

void returnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tapmoor
