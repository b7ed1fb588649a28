// The benches' folders: names like track0012345.mp3, one in ten Japanese,
// one in twenty not music, made once and kept for later runs.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// `count` files in `dir`, each empty or, with `sized`, of i % 97 bytes so
// that a sort by size has something to sort.
inline std::string makeBenchFolder(const std::filesystem::path& dir, std::size_t count, bool sized)
{
    const std::filesystem::path done = dir / ".complete";
    if (std::filesystem::exists(done))
        return dir.string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    char name[64];
    for (std::size_t i = 0; i < count; ++i) {
        const char* ext = i % 20 == 7 ? ".txt" : ".mp3";
        std::snprintf(name, sizeof name, i % 10 == 3 ? "曲%07zu%s" : "track%07zu%s", i, ext);
        std::ofstream file((dir / name).string());
        if (sized)
            file << std::string(i % 97, 'x');
    }
    std::ofstream(done.string());
    return dir.string();
}
