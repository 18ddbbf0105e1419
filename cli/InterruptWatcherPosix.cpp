#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <utility>

#include "InterruptWatcher.h"
#include "engine/platform/StoppableThread.h"
#include "engine/platform/ThreadName.h"

namespace pindeckctl {
namespace {

// A file descriptor closed with its owner.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

// SIGINT and SIGTERM are blocked in every thread (threads inherit the mask of the thread that
// starts them) and read by the watcher's thread from a signalfd, so no handler ever runs in the
// middle of the program's work. The thread sleeps in poll() on the signalfd and on an eventfd that
// the watcher's end writes: it wakes for nothing else, so an idle program costs nothing here.
struct InterruptWatcher::Impl {
    explicit Impl(int signalFd) : signals(signalFd) {}

    OwnedFd signals;
    OwnedFd stopped{::eventfd(0, EFD_CLOEXEC)};
    Tambo::StoppableThread thread;  // last: ends before the descriptors it polls are closed
};

InterruptWatcher::InterruptWatcher(std::function<void()> first, std::function<void()> again) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    impl_ = std::make_unique<Impl>(::signalfd(-1, &set, SFD_CLOEXEC));
    if (impl_->signals.get() < 0 || impl_->stopped.get() < 0) {
        // Out of descriptors: the interrupts keep their default action (the program ends).
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    const int signalFd = impl_->signals.get();
    const int stopFd = impl_->stopped.get();
    impl_->thread.Start(
        [signalFd, stopFd, first = std::move(first), again = std::move(again)](const auto& done) {
            Tambo::NameThisThread("pindeck-signals");
            const auto wakeUp = done.OnRequest([stopFd] {
                const std::uint64_t one = 1;
                [[maybe_unused]] const ssize_t written = ::write(stopFd, &one, sizeof one);
            });
            bool interrupted = false;
            while (!done.Requested()) {
                pollfd watched[] = {{signalFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
                if (::poll(watched, 2, -1) <= 0 || (watched[0].revents & POLLIN) == 0) {
                    continue;
                }
                signalfd_siginfo info{};
                if (::read(signalFd, &info, sizeof info) != sizeof info) {
                    continue;
                }
                (interrupted ? again : first)();
                interrupted = true;
            }
        });
}

InterruptWatcher::~InterruptWatcher() = default;

}  // namespace pindeckctl
