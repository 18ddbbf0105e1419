#include <pthread.h>

#include <csignal>
#include <ctime>
#include <utility>

#include "InterruptWatcher.h"
#include "engine/platform/StoppableThread.h"
#include "engine/platform/ThreadName.h"

namespace pindeckctl {

// SIGINT and SIGTERM are blocked in every thread (threads inherit the mask of the thread that
// starts them) and taken by the watcher's thread with sigtimedwait, so no handler ever runs in
// the middle of the program's work.
struct InterruptWatcher::Impl {
    Tambo::StoppableThread thread;
};

InterruptWatcher::InterruptWatcher(std::function<void()> first, std::function<void()> again)
    : impl_(std::make_unique<Impl>()) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    impl_->thread.Start(
        [signals, first = std::move(first), again = std::move(again)](const auto& done) {
            Tambo::NameThisThread("pindeck-signals");
            const timespec poll{0, 100'000'000};
            bool interrupted = false;
            while (!done.Requested()) {
                if (sigtimedwait(&signals, nullptr, &poll) <= 0) {
                    continue;
                }
                (interrupted ? again : first)();
                interrupted = true;
            }
        });
}

InterruptWatcher::~InterruptWatcher() = default;

}  // namespace pindeckctl
