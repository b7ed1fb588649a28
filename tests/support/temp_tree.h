// A temporary folder that tests fill one line at a time and that is removed
// afterwards: tree.file("Music/a.mp3"), tree.dir("Music/Jazz").
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace sorvanta::test {

class TempTree {
public:
    TempTree()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvanta-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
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
