// The Win32 watcher of the window in front on a real desktop (Wine's under CI): two windows of
// the test's own, each brought to the front with SetForegroundWindow, are reported with this
// program's name, their class and title; the watcher brings the one asked for forward; and
// whether a process runs elevated.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ForegroundReports.h"
#include "Pindeckctl.h"
#include "WaitUntil.h"
#include "platform/win32/ElevationCheck.h"
#include "platform/win32/Win32ForegroundWatcher.h"

#include "TestWindow.h"

namespace {

using Tambo::platform::ForegroundWindow;
using test_support::ForegroundReports;
using test_support::TestWindow;

// This program's file name, as Windows gives it for the process.
std::u16string ThisExecutable() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::u16string name(reinterpret_cast<const char16_t*>(path), length);
    return name.substr(name.find_last_of(u"\\/") + 1);
}

ForegroundWindow Expected(const wchar_t* className, const wchar_t* title) {
    return {ThisExecutable(), reinterpret_cast<const char16_t*>(className),
            reinterpret_cast<const char16_t*>(title),
            static_cast<std::uint32_t>(::GetCurrentProcessId())};
}

// Brings `window` to the front, waits until its thread has made it the active window, and
// announces the change as the desktop does: Windows and later versions of Wine raise
// EVENT_SYSTEM_FOREGROUND themselves, Wine 8.0 does not. Either way the watcher reports the
// window once.
void BringToFront(const TestWindow& window) {
    HWND handle = window.Handle();
    ASSERT_TRUE(::SetForegroundWindow(handle));
    ASSERT_TRUE(test_support::WaitUntil([handle] { return ::GetForegroundWindow() == handle; },
                                        std::chrono::seconds(20)));
    ::NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, handle, OBJID_WINDOW, CHILDID_SELF);
}

class Win32ForegroundWatcherTest : public ::testing::Test {
protected:
    static constexpr const wchar_t* kFirstClass = L"PindeckFrontFirst";
    static constexpr const wchar_t* kFirstTitle = L"First window";
    static constexpr const wchar_t* kSecondClass = L"PindeckFrontSecond";
    static constexpr const wchar_t* kSecondTitle = L"Fen\u00eatre \u26f3 2";

    std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenWatcher() {
        std::string whyNot;
        auto watcher = platform_win32::OpenWin32ForegroundWatcher(whyNot);
        EXPECT_TRUE(watcher) << whyNot;
        return watcher;
    }

    TestWindow first{kFirstClass, kFirstTitle};
    TestWindow second{kSecondClass, kSecondTitle};
};

TEST_F(Win32ForegroundWatcherTest, ReportsEachWindowBroughtToTheFrontAgainAfterAnother) {
    ASSERT_TRUE(first.Handle() && second.Handle());
    const auto watcher = OpenWatcher();
    ASSERT_TRUE(watcher);
    ForegroundReports reports;
    watcher->Start(reports.Callback());

    // The second window, created last, is in front already: the first comes first.
    reports.ExpectEachInTurn<const TestWindow*>(
        *watcher,
        {{&first, Expected(kFirstClass, kFirstTitle)},
         {&second, Expected(kSecondClass, kSecondTitle)},
         {&first, Expected(kFirstClass, kFirstTitle)}},
        [this](const TestWindow* window) { BringToFront(*window); });
}

// The desktop announcing the window in front again is no change; the next window is.
TEST_F(Win32ForegroundWatcherTest, TheSameWindowAnnouncedTwiceIsReportedOnce) {
    const auto watcher = OpenWatcher();
    ASSERT_TRUE(watcher);
    ForegroundReports reports;
    watcher->Start(reports.Callback());
    BringToFront(first);
    ASSERT_TRUE(reports.WaitForCount(1));
    ::NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, first.Handle(), OBJID_WINDOW, CHILDID_SELF);
    ::NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, first.Handle(), OBJID_WINDOW, CHILDID_SELF);
    // Events arrive in order: once the second window is reported, the repeats were seen.
    BringToFront(second);
    ASSERT_TRUE(reports.WaitForCount(2));
    EXPECT_EQ(reports.All(), (std::vector{Expected(kFirstClass, kFirstTitle),
                                          Expected(kSecondClass, kSecondTitle)}));
}

TEST_F(Win32ForegroundWatcherTest, StopEndsTheReportsAtOnceAndMayBeRepeated) {
    const auto stopped = OpenWatcher();
    const auto running = OpenWatcher();
    ASSERT_TRUE(stopped && running);
    test_support::ExpectStopEndsTheReports<Tambo::platform::ForegroundWatcher, const TestWindow*>(
        *stopped, *running, [this](const TestWindow* window) { BringToFront(*window); },
        {&first, Expected(kFirstClass, kFirstTitle)},
        {&second, Expected(kSecondClass, kSecondTitle)});
}

// The guard's request: the window of the program asked for comes forward from behind another
// and from the task bar; a program with no window is said to have none.
TEST_F(Win32ForegroundWatcherTest, BringsTheProgramsWindowForwardRestoringItWhenMinimised) {
    using Tambo::platform::BringToFrontResult;
    const auto watcher = OpenWatcher();
    ASSERT_TRUE(watcher);
    const auto ofClass = [](const wchar_t* className) {
        return [name = std::u16string(reinterpret_cast<const char16_t*>(className))](
                   const ForegroundWindow& window) { return window.windowClass == name; };
    };
    constexpr auto kTimeout = std::chrono::seconds(5);

    BringToFront(second);
    EXPECT_EQ(watcher->BringToFront(ofClass(kFirstClass), kTimeout), BringToFrontResult::kInFront);
    EXPECT_EQ(::GetForegroundWindow(), first.Handle());
    EXPECT_EQ(watcher->BringToFront(ofClass(kFirstClass), kTimeout), BringToFrontResult::kInFront)
        << "one in front already counts at once";

    ::ShowWindow(second.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(test_support::WaitUntil([this] { return ::IsIconic(second.Handle()) != FALSE; },
                                        std::chrono::seconds(20)));
    BringToFront(first);
    EXPECT_EQ(watcher->BringToFront(ofClass(kSecondClass), kTimeout), BringToFrontResult::kInFront);
    EXPECT_EQ(::GetForegroundWindow(), second.Handle());
    EXPECT_FALSE(::IsIconic(second.Handle())) << "the minimised window was not restored";

    EXPECT_EQ(watcher->BringToFront(ofClass(L"PindeckNoSuchWindow"), kTimeout),
              BringToFrontResult::kNoWindow);
    EXPECT_EQ(::GetForegroundWindow(), second.Handle());
}

// pindeckctl.exe chooses the Win32 watcher and prints the window in front as UTF-8 JSON.
TEST_F(Win32ForegroundWatcherTest, PindeckctlPrintsTheWindowInFront) {
    BringToFront(second);
    std::ostringstream out;
    std::ostringstream err;
    const char* const argv[] = {"pindeckctl", "active-window", "--json"};
    ASSERT_EQ(pindeckctl::Run(3, argv, out, err), 0) << err.str();
    const std::u16string executable = ThisExecutable();
    EXPECT_EQ(out.str(),
              "{\"executable\":\"" + std::string(executable.begin(), executable.end()) +
                  "\",\"window_class\":\"PindeckFrontSecond\",\"title\":\"Fen\xc3\xaatre "
                  "\xe2\x9b\xb3 2\",\"pid\":" +
                  std::to_string(::GetCurrentProcessId()) + "}\n");
}

TEST(ElevationCheck, TellsThisProcessAndNoProcessAtAll) {
    EXPECT_EQ(platform_win32::IsProcessElevated(::GetCurrentProcessId()),
              platform_win32::IsThisProcessElevated());
    // Process ids are multiples of four: this one never names a process, and one that is not
    // there cannot keep input out.
    EXPECT_FALSE(platform_win32::IsProcessElevated(0xFFFFFFF1u));
}

}  // namespace
