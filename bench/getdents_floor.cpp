// The floor under any listing, as a process of its own: every name of a
// folder through getdents64 with a large buffer, nothing decoded, sorted or
// kept, and nothing linked but the C library.
#include "getdents_count.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: getdents_floor FOLDER\n");
        return 2;
    }
    return countEntriesByGetdents(argv[1]) > 0 ? 0 : 1;
}
