// The floor under any listing, as a process of its own: every name of a
// folder through getdents64 with a large buffer, nothing decoded, sorted or
// kept, and nothing linked but the C library.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: getdents_floor FOLDER\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return 1;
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
    return entries > 0 ? 0 : 1;
}
