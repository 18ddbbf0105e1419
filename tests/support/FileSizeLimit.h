#pragma once

#include <cstddef>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <csignal>
#endif

namespace test_support {

#if !defined(_WIN32)

// Stands in for a full disk while it lives: writes that would grow a file past `bytes` fail with
// EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    static constexpr bool kAvailable = true;

    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

#else

// Windows has no per-process file size limit to stand in for a full disk: the full-disk tests
// skip themselves there.
class FileSizeLimit {
public:
    static constexpr bool kAvailable = false;

    explicit FileSizeLimit(std::size_t) {}
};

#endif

}  // namespace test_support
