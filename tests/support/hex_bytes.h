// Bytes as spaced hex ("87 40 FB FC"), so that a failed comparison of
// encoded text shows which byte differs.
#pragma once

#include <string>

namespace sorvanta::test {

inline std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace sorvanta::test
