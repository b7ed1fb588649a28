// A small tmpfs mounted for one test: a full disk when filled, a read-only
// medium after remountReadOnly(). Root can write past permission bits, so
// these are the only way to make a write fail. Tests skip, saying why, where
// mounting is not allowed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sorvanta::test {

class TmpfsMount {
public:
    TmpfsMount(const std::string& folder, const std::string& size) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        mounted_ = run("mount -t tmpfs -o size=" + size + " tmpfs '" + folder_ + "' 2>/dev/null");
    }
    ~TmpfsMount()
    {
        if (mounted_)
            run("umount '" + folder_ + "'");
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    bool remountReadOnly() { return run("mount -o remount,ro '" + folder_ + "'"); }
    // Fills the file system up so that the next write fails for lack of room.
    void fill() { run("dd if=/dev/zero of='" + folder_ + "/filler' bs=1k count=1024 2>/dev/null"); }

private:
    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
    std::string folder_;
    bool mounted_ = false;
};

} // namespace sorvanta::test
