// Standard output into a pipe: the kernel's 64 KB pipe makes a 16 MB
// listing a few hundred hand-overs between the writer and its reader.
#pragma once

#include <cstddef>

namespace sorvanta {

// Where `fd` is a pipe (Linux), asks for room for `bytes` in it, up to 1 MB
// (the most an unprivileged process gets by default); whether the pipe now
// holds at least that much. Anything else, or a refusal, is left as it is.
bool widenPipe(int fd, std::size_t bytes);

} // namespace sorvanta
