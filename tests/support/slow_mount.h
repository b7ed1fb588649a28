// The slow file system of tests/fuse mounted for one test in its own
// folder: folder reads that sleep a set time per batch of entries, or a
// server that never answers until the test releases it, or a read that
// breaks off partway. Released and unmounted when the fixture goes, also
// when the test fails. Tests skip, saying why, where FUSE is not available.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace sorvanta::test {

class SlowMount {
public:
    // Mounts under `folder` (a temporary folder of the test) with `files`
    // files, and `nested` levels of slow folders below sub.
    SlowMount(const std::string& folder, int files, int nested = 0)
        : mountPoint_(folder + "/mnt"), control_(folder + "/control")
    {
        std::filesystem::create_directories(mountPoint_);
        std::filesystem::remove_all(control_); // a new mount answers as a new one
        std::filesystem::create_directories(control_);
        if (!std::filesystem::exists("/dev/fuse")) {
            reason_ = "no /dev/fuse on this machine";
            return;
        }
        const std::string filesArg = "--files=" + std::to_string(files);
        const std::string controlArg = "--control=" + control_;
        const std::string nestedArg = "--nested=" + std::to_string(nested);
        child_ = fork();
        if (child_ == 0) {
            // libfuse keeps the buffers of a request cut off by the unmount:
            // not the program's leak, in a sanitized build.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execl(SORVANTA_SLOW_FS, SORVANTA_SLOW_FS, mountPoint_.c_str(), "-f", "-s", filesArg.c_str(),
                  controlArg.c_str(), nestedArg.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 500 && !mounted_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            mounted_ = isMounted();
            int status;
            if (!mounted_ && waitpid(child_, &status, WNOHANG) == child_) {
                child_ = -1;
                break;
            }
        }
        if (!mounted_)
            reason_ = "the FUSE file system could not be mounted here";
    }
    ~SlowMount()
    {
        release();
        if (mounted_ && std::system(("fusermount3 -u '" + mountPoint_ + "' 2>/dev/null").c_str()) != 0)
            (void)!std::system(("umount -l '" + mountPoint_ + "' 2>/dev/null").c_str()); // last resort
        if (child_ > 0) {
            int status;
            for (int i = 0; i < 300 && waitpid(child_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (waitpid(child_, &status, WNOHANG) == 0) {
                kill(child_, SIGKILL);
                waitpid(child_, &status, 0);
            }
        }
    }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& skipReason() const { return reason_; }
    const std::string& path() const { return mountPoint_; }

    // Every batch of the root's entries now takes this long.
    void setDelay(std::chrono::milliseconds perBatch)
    {
        std::ofstream(control_ + "/delay_ms") << perBatch.count();
    }
    // Every call now waits, as on a mount whose server has gone, until release().
    void hang() { std::ofstream(control_ + "/hang"); }
    // A read of the root now gives `files` files, then fails with EIO.
    void failAfter(int files) { std::ofstream(control_ + "/fail_after") << files; }
    // A read of the root now gives `files` files, then the server dies.
    void dieAfter(int files) { std::ofstream(control_ + "/die_after") << files; }
    void release() { std::filesystem::remove(control_ + "/hang"); }

private:
    bool isMounted() const
    {
        std::ifstream mounts("/proc/self/mountinfo");
        std::string line;
        while (std::getline(mounts, line)) {
            if (line.find(" " + mountPoint_ + " ") != std::string::npos)
                return true;
        }
        return false;
    }

    std::string mountPoint_, control_, reason_;
    pid_t child_ = -1;
    bool mounted_ = false;
};

} // namespace sorvanta::test
