#include <windows.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "InterruptWatcher.h"

namespace pindeckctl {
namespace {

// The system runs a console control handler on a thread of its own for each Ctrl+C, Ctrl+Break or
// closing of the console. Ctrl+C and Ctrl+Break are taken (no default ending of the process):
// the first asks the program to stop, any later one ends it at once. Closing the console, logging
// off or shutting down ends the process as soon as the handler returns, so those end it at once
// straight away, after the same release of what is held.
struct ConsoleHandlers {
    std::function<void()> first;
    std::function<void()> again;
    std::atomic<bool> interrupted{false};
};

std::mutex handlersMutex;
ConsoleHandlers* installed = nullptr;  // guarded by handlersMutex; one watcher per process

BOOL WINAPI OnConsoleEvent(DWORD event) {
    std::lock_guard lock(handlersMutex);
    if (!installed) {
        return FALSE;
    }
    const bool endNow = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
    if (endNow || installed->interrupted.exchange(true)) {
        installed->again();
    } else {
        installed->first();
    }
    return TRUE;
}

}  // namespace

struct InterruptWatcher::Impl {
    ConsoleHandlers handlers;
};

InterruptWatcher::InterruptWatcher(std::function<void()> first, std::function<void()> again)
    : impl_(std::make_unique<Impl>()) {
    impl_->handlers.first = std::move(first);
    impl_->handlers.again = std::move(again);
    {
        std::lock_guard lock(handlersMutex);
        installed = &impl_->handlers;
    }
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptWatcher::~InterruptWatcher() {
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    std::lock_guard lock(handlersMutex);
    installed = nullptr;
}

}  // namespace pindeckctl
