#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace platform_linux {

// An eventfd that wakes a listener thread out of poll() on its X connection when the thread is
// asked to stop. Once signalled it stays readable.
class WakeEvent {
public:
    WakeEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    WakeEvent(WakeEvent&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    WakeEvent& operator=(WakeEvent&&) = delete;
    ~WakeEvent() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }

    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    void Signal() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
    }

private:
    int fd_;
};

}  // namespace platform_linux
