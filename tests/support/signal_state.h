// Whether a running process has put in its own handler for a signal, read
// from /proc: the program catches SIGTERM from before its start-up lists, so
// a test that ends it waits for this state, not for a guessed time.
#pragma once

#include <fstream>
#include <string>

#include <sys/types.h>

namespace sorvanta::test {

inline bool catchesSignal(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace sorvanta::test
