// The floor under any listing: every name of a folder through getdents64
// with a large buffer, nothing decoded, sorted or kept. Shared by the bench
// and its stand-alone floor program, which links nothing but the C library.
#pragma once

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

// The folder's entries counted, or -1 where it cannot be opened.
inline long countEntriesByGetdents(const char* folder)
{
    const int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return -1;
    static char buffer[1 << 20];
    long entries = 0;
    for (;;) {
        const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (long at = 0; at < n;) {
            unsigned short length;
            std::memcpy(&length, buffer + at + 16, sizeof length); // d_reclen
            at += length;
            ++entries;
        }
    }
    close(fd);
    return entries;
}
