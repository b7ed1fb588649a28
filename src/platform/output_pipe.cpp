/*
 * Grows a pipe's kernel buffer through fcntl, never shrinking one, and reports false where the
 * fcntl commands are not defined.
 */
#include "platform/output_pipe.h"

#include <algorithm>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace sorvanta {

bool widenPipe(int fd, std::size_t bytes)
{
#if defined(F_SETPIPE_SZ) && defined(F_GETPIPE_SZ)
    const int wanted = static_cast<int>(std::min<std::size_t>(bytes, std::size_t{1} << 20));
    const int size = fcntl(fd, F_GETPIPE_SZ);
    if (size < 0) // not a pipe
        return false;
    if (size >= wanted)
        return true;
    // A refusal returns -1, which compares below wanted.
    return fcntl(fd, F_SETPIPE_SZ, wanted) >= wanted;
#else
    (void)fd;
    (void)bytes;
    return false;
#endif
}

} // namespace sorvanta
