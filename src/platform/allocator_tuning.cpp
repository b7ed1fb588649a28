#include "platform/allocator_tuning.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sorvanta {

void keepLargeBuffersForReuse()
{
#if defined(__GLIBC__)
    constexpr int limit = 32 << 20; // the most glibc takes for the mapping threshold
    mallopt(M_MMAP_THRESHOLD, limit);
    mallopt(M_TRIM_THRESHOLD, limit);
    // Every thread shares these two, so one rebuild's threads reuse what the
    // rebuild before them freed.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace sorvanta
