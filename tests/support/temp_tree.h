// A temporary folder that tests fill one line at a time and that is removed
// afterwards: tree.file("Music/a.mp3"), tree.dir("Music/Jazz"). Standard C++
// only, so the core tests use it under Wine too.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace sorvanta::test {

class TempTree {
public:
    TempTree()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            root_ = base / ("sorvanta-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(root_));
    }
    ~TempTree()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string path(const std::string& relative = {}) const
    {
        return relative.empty() ? root_.string() : (root_ / relative).string();
    }
    std::string dir(const std::string& relative) const
    {
        std::filesystem::create_directories(root_ / relative);
        return path(relative);
    }
    std::string file(const std::string& relative, const std::string& content = {}) const
    {
        const auto full = root_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path root_;
};

} // namespace sorvanta::test
