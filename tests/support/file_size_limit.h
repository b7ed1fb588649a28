// A file-size limit (RLIMIT_FSIZE) on this process for one scope, with
// SIGXFSZ ignored: a write past the limit then fails with EFBIG, as one on a
// full disk fails with ENOSPC, and no mount is needed.
#pragma once

#ifndef _WIN32

#include <csignal>

#include <sys/resource.h>

namespace sorvanta::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool set() const { return set_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool set_ = false;
};

} // namespace sorvanta::test

#endif
