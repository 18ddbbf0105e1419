// The X11 watcher of the window in front on a desktop of the test's own: Xvfb, openbox keeping
// _NET_ACTIVE_WINDOW, and real programs (xterm, xcalc) brought to the front as a task bar does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ForegroundReports.h"
#include "ScopedEnvironment.h"
#include "XtermAndXcalcTest.h"
#include "engine/platform/Text.h"
#include "platform/x11/X11ForegroundWatcher.h"

namespace {

using Tambo::platform::ForegroundWatcher;
using Tambo::platform::ForegroundWindow;
using test_support::ForegroundReports;

class X11ForegroundWatcherTest : public e2e::XtermAndXcalcTest {
protected:
    void SetUp() override {
        XtermAndXcalcTest::SetUp();
        if (SetUpStopped()) {
            return;
        }
    }

    std::unique_ptr<ForegroundWatcher> OpenWatcher() {
        std::string whyNot;
        auto watcher = platform_x11::OpenX11ForegroundWatcher(desktop->Name().c_str(), whyNot);
        EXPECT_TRUE(watcher) << whyNot;
        return watcher;
    }

    // Brings `window` to the front through openbox and waits until openbox says it is.
    void BringToFront(Window window) {
        desktop->Activate(window);
        ASSERT_TRUE(desktop->WaitUntilActive(window)) << "openbox did not activate the window";
    }

    // xterm sets _NET_WM_PID; xcalc does not, so its pid comes from the X Resource extension.
    ForegroundWindow XtermWindow() const {
        return {u"xterm", u"XTerm", u"Pindeck xterm", static_cast<std::uint32_t>(xterm.pid)};
    }
    ForegroundWindow XcalcWindow() const {
        return {u"xcalc", u"XCalc", u"Pindeck xcalc", static_cast<std::uint32_t>(xcalc.pid)};
    }
};

TEST_F(X11ForegroundWatcherTest, ReportsEachProgramBroughtToTheFrontAgainAfterAnother) {
    // xcalc, launched last, is in front before the watching starts: not a change.
    const auto watcher = OpenWatcher();
    ASSERT_TRUE(watcher);
    ForegroundReports reports;
    watcher->Start(reports.Callback());

    reports.ExpectEachInTurn<Window>(*watcher,
                                     {{xterm.window, XtermWindow()},
                                      {xcalc.window, XcalcWindow()},
                                      {xterm.window, XtermWindow()}},
                                     [this](Window window) { BringToFront(window); });
}

// The same window announced again, an empty desktop and a window that is already gone are no
// change: the watcher goes on with the next window that really comes to the front.
TEST_F(X11ForegroundWatcherTest, RepeatsEmptyDesktopsAndVanishedWindowsAreNoChange) {
    const auto watcher = OpenWatcher();
    ASSERT_TRUE(watcher);
    ForegroundReports reports;
    watcher->Start(reports.Callback());
    BringToFront(xterm.window);
    ASSERT_TRUE(reports.WaitForCount(1));

    desktop->SetActiveWindowProperty(xterm.window);
    desktop->SetActiveWindowProperty(xterm.window);
    desktop->SetActiveWindowProperty(None);
    EXPECT_EQ(watcher->Current(), std::nullopt);
    const Window gone = desktop->CreateWindow();
    XDestroyWindow(desktop->get(), gone);
    desktop->SetActiveWindowProperty(gone);
    EXPECT_EQ(watcher->Current(), std::nullopt);
    desktop->SetActiveWindowProperty(xterm.window);  // back after nothing: still no change

    // Notifications are handled in order: once xcalc is reported, all of the above was seen.
    BringToFront(xcalc.window);
    ASSERT_TRUE(reports.WaitForCount(2));
    EXPECT_EQ(reports.All(), (std::vector{XtermWindow(), XcalcWindow()}));
}

// Windows that name no _NET_WM_PID and give their title in each encoding X programs use: the pid
// comes from the X server (this test's own connection made them, so it is this process) and the
// title is read as UTF-8 whatever its encoding.
TEST_F(X11ForegroundWatcherTest, ReadsTitlesInEveryEncodingAndThePidFromTheServer) {
    const struct {
        const char* name;
        const char* property;  // the title's property, and its type
        const char* type;
        std::string value;
        std::u16string expected;
    } cases[] = {
        {"EWMH name", "_NET_WM_NAME", "UTF8_STRING",
         "\xc3\x9c"
         "bung \xe2\x9b\xb3 18",
         u"\u00dcbung \u26f3 18"},
        {"Latin-1 WM_NAME", "WM_NAME", "STRING", "Caf\xe9", u"Caf\u00e9"},
        {"UTF-8 WM_NAME", "WM_NAME", "UTF8_STRING", "Gr\xc3\xbcn", u"Gr\u00fcn"},
        {"compound text WM_NAME", "WM_NAME", "COMPOUND_TEXT", "Caf\xe9 cr\xe8me",
         u"Caf\u00e9 cr\u00e8me"},
    };
    const auto watcher = OpenWatcher();
    ASSERT_TRUE(watcher);
    ForegroundReports reports;
    watcher->Start(reports.Callback());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    std::size_t count = 0;
    for (const auto& c : cases) {
        const Window window = desktop->CreateWindow();
        // An EWMH name wins over WM_NAME, which every window here has as well.
        desktop->SetTextProperty(window, "WM_NAME", "STRING", "plain");
        desktop->SetTextProperty(window, c.property, c.type, c.value);
        ASSERT_TRUE(desktop->Show(window)) << c.name;
        BringToFront(window);
        ASSERT_TRUE(reports.WaitForCount(++count)) << c.name;
        EXPECT_EQ(reports.All().back(),
                  (ForegroundWindow{Tambo::Utf8ToUtf16(self), u"PindeckProbe", c.expected,
                                    static_cast<std::uint32_t>(getpid())}))
            << c.name;
    }
}

TEST_F(X11ForegroundWatcherTest, StopEndsTheReportsAtOnceAndMayBeRepeated) {
    const auto stopped = OpenWatcher();
    const auto running = OpenWatcher();
    ASSERT_TRUE(stopped && running);
    test_support::ExpectStopEndsTheReports<Tambo::platform::ForegroundWatcher, Window>(
        *stopped, *running, [this](Window window) { BringToFront(window); },
        {xterm.window, XtermWindow()}, {xcalc.window, XcalcWindow()});
}

TEST(X11ForegroundWatcherOpen, WithoutADisplayGivesAReasonInsteadOfAWatcher) {
    const struct {
        const char* display;   // the name passed
        const char* variable;  // DISPLAY meanwhile (nullptr: unset)
        const char* reason;
    } cases[] = {
        {nullptr, nullptr, "no X display (DISPLAY is not set)"},
        {":4242", ":0", "cannot open the X display \":4242\""},
    };
    for (const auto& c : cases) {
        const e2e::ScopedEnvironment environment("DISPLAY", c.variable);
        std::string whyNot;
        EXPECT_FALSE(platform_x11::OpenX11ForegroundWatcher(c.display, whyNot));
        EXPECT_EQ(whyNot, c.reason);
    }
}

}  // namespace
