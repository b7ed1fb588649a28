// A hint that `address` is read soon: sorted names lie scattered in the
// buffer they were read into, and one asked for a few lines ahead is in the
// cache when its turn comes.
#pragma once

namespace sorvanta {

inline void prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

} // namespace sorvanta
