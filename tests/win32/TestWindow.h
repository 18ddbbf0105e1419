#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace test_support {

// A window of the test's own that covers the screen and is brought to the front, run by a thread
// of its own with an ordinary message loop (TranslateMessage, DispatchMessage), so injected input
// goes to it. It records the keyboard and mouse messages it receives.
class TestWindow {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    // A window of its own class `className` (registered here) titled `title`.
    explicit TestWindow(const wchar_t* className = L"PindeckTestWindow",
                        const wchar_t* title = L"Pindeck test");
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // True once the window exists, is the foreground window and has the keyboard focus.
    bool InFront() const {
        std::lock_guard lock(mutex_);
        return inFront_ && focused_;
    }
    DWORD ThreadId() const { return threadId_; }
    HWND Handle() const {
        std::lock_guard lock(mutex_);
        return window_;
    }

    // The messages so far; Clear forgets them.
    std::vector<Message> Messages() const;
    void Clear();

    // Waits, up to a generous deadline, until `done` holds for the messages so far.
    bool WaitUntil(const std::function<bool(const std::vector<Message>&)>& done) const;

    // Runs `work` on the window's own thread and returns when it is done. Input injected there
    // moves the X pointer from the window's own X connection, so Wine knows its later report of
    // that move for the echo it is; from any other thread Wine takes a late report for new input
    // and, on a busy machine, puts the cursor back where an earlier move left it.
    void RunOnWindowThread(const std::function<void()>& work);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Run();

    const wchar_t* const className_;
    const wchar_t* const title_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Message> messages_;
    bool created_ = false;
    bool inFront_ = false;
    bool focused_ = false;
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
};

}  // namespace test_support
