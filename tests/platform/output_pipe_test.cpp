#include "platform/output_pipe.h"

#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace sorvanta {
namespace {

#ifndef _WIN32
// How many bytes a pipe with no reader takes before a write would wait.
std::size_t bytesTakenWithoutAReader(int writeEnd)
{
    fcntl(writeEnd, F_SETFL, O_NONBLOCK);
    const std::vector<char> chunk(4096, 'x');
    std::size_t taken = 0;
    for (ssize_t n; (n = write(writeEnd, chunk.data(), chunk.size())) > 0;)
        taken += static_cast<std::size_t>(n);
    return taken;
}
#endif

// A pipe is widened for a large listing and holds 1 MB with nobody reading;
// for a small one it stays as it is; a file is no pipe.
TEST(OutputPipe, AWideListingWidensThePipeItGoesInto)
{
#ifdef _WIN32
    GTEST_SKIP() << "pipes are not widened on Windows";
#else
    const struct {
        const char* name;
        std::size_t bytes;
        std::size_t heldAtLeast, heldAtMost;
    } rows[] = {
        {"16 MB of listing", std::size_t{16} << 20, std::size_t{1} << 20, std::size_t{1} << 20},
        {"1000 bytes", 1000, 1000, std::size_t{64} << 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        EXPECT_TRUE(widenPipe(ends[1], row.bytes));
        const std::size_t held = bytesTakenWithoutAReader(ends[1]);
        EXPECT_GE(held, row.heldAtLeast);
        EXPECT_LE(held, row.heldAtMost);
        close(ends[0]);
        close(ends[1]);
    }

    const test::TempTree tree;
    const std::string path = tree.file("out.txt", "");
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(widenPipe(fd, std::size_t{16} << 20));
    close(fd);
#endif
}

} // namespace
} // namespace sorvanta
