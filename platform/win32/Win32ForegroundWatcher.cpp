#include "Win32ForegroundWatcher.h"

#include "ElevationCheck.h"

#include <chrono>
#include <condition_variable>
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

// A window a person can switch to: visible, top-level, not owned by another window, not a tool
// window.
bool IsSwitchableWindow(HWND window) {
    return ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == nullptr &&
           (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

// The first switchable window, from the top of the Z order down, that belongs to the program.
HWND FindProgramWindow(const Tambo::platform::ForegroundWatcher::WindowTest& isProgram) {
    struct Search {
        const Tambo::platform::ForegroundWatcher::WindowTest* isProgram;
        HWND found = nullptr;
    } search{&isProgram};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (!IsSwitchableWindow(window)) {
                return TRUE;
            }
            const std::optional<ForegroundWindow> described = Describe(window);
            if (described && (*search->isProgram)(*described)) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Windows lets a program set the foreground window only in some cases, among them when it
// received the last input event or when its thread shares input with the foreground window's.
// Tries the plain way first, then after an input event of this program's own (a pointer move
// by nothing, which nothing notices), then with the foreground thread's input attached.
void AskToComeForward(HWND window) {
    if (::IsIconic(window)) {
        ::ShowWindow(window, SW_RESTORE);
    }
    if (::SetForegroundWindow(window) && ::GetForegroundWindow() == window) {
        return;
    }
    INPUT nudge{};
    nudge.type = INPUT_MOUSE;
    nudge.mi.dwFlags = MOUSEEVENTF_MOVE;
    ::SendInput(1, &nudge, sizeof(INPUT));
    if (::SetForegroundWindow(window) && ::GetForegroundWindow() == window) {
        return;
    }
    const DWORD frontThread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
    const DWORD ownThread = ::GetCurrentThreadId();
    const bool attached = frontThread != 0 && frontThread != ownThread &&
                          ::AttachThreadInput(ownThread, frontThread, TRUE);
    ::BringWindowToTop(window);
    ::SetForegroundWindow(window);
    if (attached) {
        ::AttachThreadInput(ownThread, frontThread, FALSE);
    }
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

    // Waits on the hook's notices, which come whether or not the watcher was started.
    Tambo::platform::BringToFrontResult BringToFront(const WindowTest& isProgram,
                                                     std::chrono::milliseconds timeout) override {
        using Tambo::platform::BringToFrontResult;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        const auto programInFront = [&] {
            const std::optional<ForegroundWindow> front = Current();
            return front && isProgram(*front);
        };
        std::lock_guard bringLock(bringMutex_);
        if (programInFront()) {
            return BringToFrontResult::kInFront;
        }
        HWND window = FindProgramWindow(isProgram);
        if (window == nullptr) {
            return BringToFrontResult::kNoWindow;
        }
        AskToComeForward(window);
        // Windows announces the change with the hook's notice; a desktop that announces none
        // (Wine 8.0) has it done already when the request returns.
        if (programInFront()) {
            return BringToFrontResult::kInFront;
        }
        std::unique_lock lock(noticeMutex_);
        return noticed_.wait_until(lock, deadline, programInFront)
                   ? BringToFrontResult::kInFront
                   : BringToFrontResult::kNotInFrontInTime;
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
        {
            std::lock_guard lock(noticeMutex_);
            noticed_.notify_all();
        }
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

    std::mutex bringMutex_;  // one BringToFront at a time
    // Notified on every change of the window in front, for BringToFront's wait.
    std::mutex noticeMutex_;
    std::condition_variable noticed_;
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
