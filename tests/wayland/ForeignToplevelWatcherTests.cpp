// The window in front on sway through foreign-toplevel management: foot (a Wayland program) and
// xterm (an X program under Xwayland, which keeps its X11 details), the changes as they come,
// and bringing a program's window to the front.

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "SwayTest.h"
#include "platform/wayland/ForeignToplevelWatcher.h"
#include "profiles/AppRules.h"

namespace {

using platform_wayland::BringToFrontResult;
using Tambo::platform::ForegroundWindow;

class ForeignToplevelWatcherTest : public e2e::SwayTest {
protected:
    void SetUp() override {
        SwayTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        foot = desktop->LaunchFoot("pindeck-foot", "Pindeck foot", folder.File("foot.txt"));
        ASSERT_NE(foot.pid, 0) << "foot showed no window";
        xterm = desktop->LaunchXterm("Pindeck xterm", folder.File("xterm.txt"));
        ASSERT_NE(xterm.pid, 0) << "xterm showed no window";
    }

    std::unique_ptr<platform_wayland::WaylandForegroundWatcher> Open() const {
        std::string whyNot;
        auto watcher =
            platform_wayland::OpenForeignToplevelWatcher(desktop->WaylandDisplay().c_str(), whyNot);
        EXPECT_TRUE(watcher) << whyNot;
        return watcher;
    }

    ForegroundWindow Foot() const {
        return {u"foot", u"pindeck-foot", u"Pindeck foot", static_cast<std::uint32_t>(foot.pid),
                false};
    }
    ForegroundWindow Xterm() const {
        return {u"xterm", u"XTerm", u"Pindeck xterm", static_cast<std::uint32_t>(xterm.pid), false};
    }

    e2e::SwayDesktop::Program foot;
    e2e::SwayDesktop::Program xterm;
};

TEST_F(ForeignToplevelWatcherTest, NamesTheWindowInFrontWithItsProgram) {
    const struct {
        const char* name;
        bool withIpc;
        bool footInFront;
        ForegroundWindow expected;
    } cases[] = {
        {"an X program keeps its class and process", true, false, Xterm()},
        {"a Wayland program has its app_id as class", true, true, Foot()},
        // Without sway's IPC nothing tells the process: the app_id stands for the executable.
        {"without sway's IPC",
         false,
         true,
         {u"pindeck-foot", u"pindeck-foot", u"Pindeck foot", 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(desktop->Focus(c.footInFront ? foot : xterm));
        const e2e::ScopedEnvironment ipc("SWAYSOCK",
                                         c.withIpc ? desktop->SwaySocket().c_str() : nullptr);
        const auto watcher = Open();
        ASSERT_TRUE(watcher);
        EXPECT_EQ(watcher->Current(), c.expected);
    }
}

TEST_F(ForeignToplevelWatcherTest, ReportsEachProgramThatComesToTheFrontUntilStopped) {
    const auto watcher = Open();
    ASSERT_TRUE(watcher);
    std::mutex mutex;
    std::condition_variable changedCondition;
    std::vector<ForegroundWindow> changes;
    watcher->Start([&](const ForegroundWindow& window) {
        std::lock_guard lock(mutex);
        changes.push_back(window);
        changedCondition.notify_all();
    });
    const auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return changedCondition.wait_for(lock, std::chrono::seconds(20),
                                         [&] { return changes.size() >= count; });
    };
    // xterm came to the front last, before Start: no change yet.
    ASSERT_TRUE(desktop->Focus(foot));
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(desktop->Focus(xterm));
    ASSERT_TRUE(waitFor(2));
    ASSERT_TRUE(desktop->Focus(foot));
    ASSERT_TRUE(waitFor(3));
    watcher->Stop();
    std::lock_guard lock(mutex);
    EXPECT_EQ(changes, (std::vector<ForegroundWindow>{Foot(), Xterm(), Foot()}));
}

TEST_F(ForeignToplevelWatcherTest, BringsAProgramsWindowToTheFront) {
    const auto watcher = Open();
    ASSERT_TRUE(watcher);
    const std::chrono::seconds timeout(20);
    const struct {
        const char* name;
        std::u16string executable;
        BringToFrontResult expected;
        const e2e::SwayDesktop::Program* inFront;  // sway's focus afterwards
    } cases[] = {
        {"a Wayland program", u"foot", BringToFrontResult::kInFront, &foot},
        {"an X program, named in another case", u"XTERM", BringToFrontResult::kInFront, &xterm},
        {"the program in front already", u"xterm", BringToFrontResult::kInFront, &xterm},
        {"a program without a window", u"xcalc", BringToFrontResult::kNoWindow, &xterm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto isProgram = [&](const ForegroundWindow& window) {
            return Tambo::EqualIgnoringAsciiCase(window.executable, c.executable);
        };
        EXPECT_EQ(watcher->BringToFront(isProgram, timeout), c.expected);
        EXPECT_TRUE(desktop->Focused(*c.inFront));
    }
}

TEST(ForeignToplevelWatcherWithoutCompositor, SaysWhyInOneLine) {
    std::string whyNot;
    EXPECT_FALSE(platform_wayland::OpenForeignToplevelWatcher("/nonexistent/wayland-9", whyNot));
    EXPECT_EQ(whyNot, "cannot connect to the Wayland compositor \"/nonexistent/wayland-9\"");
}

}  // namespace
