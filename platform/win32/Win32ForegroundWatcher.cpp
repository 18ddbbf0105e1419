#include "Win32ForegroundWatcher.h"

#include "ElevationCheck.h"

#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/platform/ThreadName.h"

#include <windows.h>

namespace platform_win32 {
namespace {

using Tambo::platform::ForegroundWindow;

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::u16string ToU16(const wchar_t* text, int length) {
    return length > 0 ? std::u16string(reinterpret_cast<const char16_t*>(text),
                                       static_cast<std::size_t>(length))
                      : std::u16string();
}

std::u16string FileName(const std::u16string& path) {
    const std::size_t last = path.find_last_of(u"\\/");
    return last == std::u16string::npos ? path : path.substr(last + 1);
}

// The file name of the program process `pid` runs; empty when Windows will not tell (a
// protected process, or one that is gone). The limited right is granted even for most elevated
// processes.
std::u16string ExecutableOf(DWORD pid) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return {};
    }
    std::wstring path(32768, L'\0');  // the longest path Windows has
    DWORD length = static_cast<DWORD>(path.size());
    const BOOL named = ::QueryFullProcessImageNameW(process, 0, path.data(), &length);
    ::CloseHandle(process);
    return named ? FileName(ToU16(path.data(), static_cast<int>(length))) : std::u16string();
}

// Empty when there is no window (the desktop's root window counts as none: Wine has it in front
// when nothing else is), or it went before it could be read (every window has a class).
// The title is read with InternalGetWindowText, which sends no message: a window whose thread
// hangs, or waits for this one, cannot block the watcher.
std::optional<ForegroundWindow> Describe(HWND window) {
    DWORD pid = 0;
    if (window == nullptr || window == ::GetDesktopWindow() ||
        ::GetWindowThreadProcessId(window, &pid) == 0) {
        return std::nullopt;
    }
    wchar_t className[257] = {};  // class names have at most 256 characters
    const int classLength = ::GetClassNameW(window, className, 257);
    if (classLength <= 0) {
        return std::nullopt;
    }
    wchar_t title[1024] = {};
    const int titleLength = ::InternalGetWindowText(window, title, 1024);
    ForegroundWindow described{ExecutableOf(pid), ToU16(className, classLength),
                               ToU16(title, titleLength), pid};
    // Windows keeps the input of a process that is not elevated from an elevated one.
    described.inputBlocked = !IsThisProcessElevated() && IsProcessElevated(pid);
    return described;
}

class Win32ForegroundWatcher;

// Out-of-context event hooks call back on the thread that set them, with no user data: that
// thread's watcher.
thread_local Win32ForegroundWatcher* tWatcher = nullptr;

class Win32ForegroundWatcher final : public Tambo::platform::ForegroundWatcher {
public:
    Win32ForegroundWatcher() = default;
    ~Win32ForegroundWatcher() override { Stop(); }

    // Starts the thread and sets the hook; false, with the reason, when the hook cannot be set.
    bool Open(std::string& whyNot) {
        std::promise<std::string> opened;
        std::future<std::string> result = opened.get_future();
        // The thread owns the promise: it may still be inside set_value when get() returns.
        thread_ = std::thread([this, opened = std::move(opened)]() mutable { Run(opened); });
        const std::string failure = result.get();
        if (!failure.empty()) {
            thread_.join();
            whyNot = failure;
            return false;
        }
        return true;
    }

    std::optional<ForegroundWindow> Current() override { return Describe(::GetForegroundWindow()); }

    void Start(Changed changed) override {
        std::lock_guard controlLock(controlMutex_);
        std::lock_guard lock(reportMutex_);
        if (changed_) {
            return;
        }
        changed_ = std::move(changed);
        // Read before Start returns: a window brought to the front after it is a change.
        lastReported_ = Current();
    }

    void Stop() override {
        std::lock_guard lock(controlMutex_);
        if (thread_.joinable()) {
            ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
            thread_.join();
        }
    }

private:
    static void CALLBACK OnForeground(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG,
                                      DWORD, DWORD) {
        if (event == EVENT_SYSTEM_FOREGROUND && object == OBJID_WINDOW && tWatcher != nullptr) {
            tWatcher->Report(window);
        }
    }

    void Run(std::promise<std::string>& opened) {
        Tambo::NameThisThread("pindeck-wfront");
        threadId_ = ::GetCurrentThreadId();
        // Gives the thread its message queue now, so Stop can post WM_QUIT to it at any moment.
        MSG message;
        ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        tWatcher = this;
        HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND,
                                               nullptr, OnForeground, 0, 0, WINEVENT_OUTOFCONTEXT);
        if (hook == nullptr) {
            opened.set_value("cannot watch the window in front (SetWinEventHook failed, error " +
                             std::to_string(::GetLastError()) + ")");
            return;
        }
        opened.set_value({});
        // The hook's calls arrive while this thread waits for messages.
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::UnhookWinEvent(hook);
    }

    // Runs on the watcher's thread. Nothing is reported before Start, nor the window reported last.
    void Report(HWND window) {
        std::optional<ForegroundWindow> now = Describe(window);
        Changed changed;
        {
            std::lock_guard lock(reportMutex_);
            if (!changed_ || !now || now == lastReported_) {
                return;
            }
            lastReported_ = now;
            changed = changed_;
        }
        changed(*now);
    }

    std::mutex controlMutex_;  // serialises Start and Stop; taken before reportMutex_
    std::mutex reportMutex_;   // guards changed_ and lastReported_
    Changed changed_;
    std::optional<ForegroundWindow> lastReported_;
    std::thread thread_;
    DWORD threadId_ = 0;  // written by the thread before it reports that it opened
};

}  // namespace

std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenWin32ForegroundWatcher(
    std::string& whyNot) {
    auto watcher = std::make_unique<Win32ForegroundWatcher>();
    if (!watcher->Open(whyNot)) {
        return nullptr;
    }
    return watcher;
}

}  // namespace platform_win32
