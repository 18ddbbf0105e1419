#include "TestWindow.h"

namespace test_support {
namespace {

constexpr auto kDeadline = std::chrono::seconds(20);
// Asks the window's thread to run the function its lParam points at.
constexpr UINT kRunWork = WM_APP + 1;

bool IsRecorded(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Keyboard input reaches the window only once it has the focus, which the desktop (Wine's X11
// driver) may give a moment after SetForegroundWindow: that moment is waited for.
TestWindow::TestWindow(const wchar_t* className, const wchar_t* title)
    : className_(className), title_(title), thread_([this] { Run(); }) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kDeadline, [this] { return created_ && (focused_ || !window_); });
}

TestWindow::~TestWindow() {
    HWND window = nullptr;
    {
        std::lock_guard lock(mutex_);
        window = window_;
    }
    if (window) {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    }
    thread_.join();
}

std::vector<TestWindow::Message> TestWindow::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void TestWindow::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

bool TestWindow::WaitUntil(const std::function<bool(const std::vector<Message>&)>& done) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [&] { return done(messages_); });
}

void TestWindow::RunOnWindowThread(const std::function<void()>& work) {
    HWND window = nullptr;
    {
        std::lock_guard lock(mutex_);
        window = window_;
    }
    if (window) {
        ::SendMessageW(window, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
    }
}

LRESULT CALLBACK TestWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_SETFOCUS) {
        {
            std::lock_guard lock(self->mutex_);
            self->focused_ = true;
        }
        self->changed_.notify_all();
    }
    if (self && IsRecorded(message)) {
        {
            std::lock_guard lock(self->mutex_);
            self->messages_.push_back({message, wParam, lParam});
        }
        self->changed_.notify_all();
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void TestWindow::Run() {
    threadId_ = ::GetCurrentThreadId();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = className_;
    ::RegisterClassW(&windowClass);
    // A popup at the screen's origin: client coordinates are screen coordinates.
    HWND window =
        ::CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, title_, WS_POPUP, 0, 0,
                          ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr,
                          nullptr, windowClass.hInstance, nullptr);
    if (window) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::ShowWindow(window, SW_SHOW);
        ::SetForegroundWindow(window);
        ::SetFocus(window);
        ::UpdateWindow(window);
    }
    {
        std::lock_guard lock(mutex_);
        window_ = window;
        inFront_ = window && ::GetForegroundWindow() == window;
        created_ = true;
    }
    changed_.notify_all();
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    std::lock_guard lock(mutex_);
    window_ = nullptr;
}

}  // namespace test_support
