// Automatic-profile switch latency and the idle cost of following the window in front, on a
// desktop of the benchmark's own: an Xvfb server with openbox, xterm and xcalc (no DISPLAY
// needed; Xvfb, openbox, xterm and xcalc must be installed).
//
//     build/default/bin/pindeck_rule_switch_latency [--switches N] [--idle-seconds S]
//
// Brings xterm and xcalc to the front in turn, as a task bar does, with the rules xterm -> A and
// xcalc -> B. Each switch is timed from the window manager's change of _NET_ACTIVE_WINDOW (the
// PropertyNotify a connection of the benchmark's own receives) to observers hearing that the
// profile is active; the settle time, which the follower waits on purpose, is subtracted. Then
// the process's CPU time over S idle seconds, with the follower running and without it.

// Before X11's headers, whose Status macro would meet the data files' own.
#include "runtime/RulesFollower.h"
#include "runtime/Runtime.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "BenchDataFolder.h"
#include "BenchStats.h"
#include "OpenboxDesktop.h"
#include "XtermAndXcalcDesktop.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/x11/X11ForegroundWatcher.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kProfiles = R"({"user_profiles": [
    {"profile_name": "A", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": []},
    {"profile_name": "B", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": []}]})";

using bench::Milliseconds;
using bench::ProcessCpuSeconds;

// A connection of the benchmark's own that sees the root window's _NET_ACTIVE_WINDOW change.
class ActiveWindowObserver {
public:
    explicit ActiveWindowObserver(const std::string& display)
        : display_(XOpenDisplay(display.c_str())) {
        if (display_ != nullptr) {
            active_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
            XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
            XSync(display_, False);
        }
    }
    ~ActiveWindowObserver() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    ActiveWindowObserver(const ActiveWindowObserver&) = delete;
    ActiveWindowObserver& operator=(const ActiveWindowObserver&) = delete;

    bool Open() const { return display_ != nullptr; }

    // Forgets the notifications so far, so that a late one of the last change is not taken for
    // the next.
    void Discard() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    // When the property came to name `window`, as its notification arrived; empty after 5 s.
    std::optional<Clock::time_point> WaitUntilActive(Window window) {
        const Clock::time_point deadline = Clock::now() + 5s;
        while (Clock::now() < deadline) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == PropertyNotify && event.xproperty.atom == active_) {
                    const Clock::time_point at = Clock::now();
                    if (ActiveWindow() == window) {
                        return at;
                    }
                }
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, 100);
        }
        return std::nullopt;
    }

private:
    Window ActiveWindow() const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        Window window = None;
        if (XGetWindowProperty(display_, DefaultRootWindow(display_), active_, 0, 1, False,
                               XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (count == 1 && format == 32) {
                window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
            }
            XFree(data);
        }
        return window;
    }

    Display* display_;
    Atom active_ = None;
};

// When observers heard of each profile change.
struct Heard {
    std::mutex mutex;
    std::condition_variable told;
    std::vector<Clock::time_point> at;
};

// Brings `window` to the front and waits for the `count`th change heard: the time from the
// property's change to it, less the settle time. Empty when either never came.
std::optional<double> TimeSwitch(e2e::OpenboxDesktop& desktop, ActiveWindowObserver& observer,
                                 Window window, std::size_t count, Heard& heard) {
    observer.Discard();
    desktop.Activate(window);
    const std::optional<Clock::time_point> changed = observer.WaitUntilActive(window);
    std::unique_lock lock(heard.mutex);
    if (!changed || !heard.told.wait_for(lock, 5s, [&] { return heard.at.size() >= count; })) {
        return std::nullopt;
    }
    return Milliseconds(heard.at[count - 1] - *changed - Pindeck::RulesFollower::kSettleTime);
}

double IdleCpuPercent(double seconds) {
    std::this_thread::sleep_for(200ms);
    const double cpuBefore = ProcessCpuSeconds();
    const Clock::time_point wallBefore = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    return 100.0 * cpu / wall;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "pindeck_rule_switch_latency: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int switches = 50;
    double idleSeconds = 30;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--switches") == 0)
            switches = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--idle-seconds") == 0)
            idleSeconds = std::atof(argv[i + 1]);
    }

    std::string whyNot;
    bench::XtermAndXcalcDesktop programs;
    if (!programs.Start(whyNot)) {
        return Fail(whyNot);
    }
    e2e::OpenboxDesktop* const desktop = programs.desktop.get();
    const e2e::OpenboxDesktop::Program& xterm = programs.xterm;
    const e2e::OpenboxDesktop::Program& xcalc = programs.xcalc;
    ActiveWindowObserver observer(desktop->Name());
    auto watcher = platform_x11::OpenX11ForegroundWatcher(desktop->Name().c_str(), whyNot);
    if (!observer.Open() || !watcher) {
        return Fail("cannot watch the desktop: " + whyNot);
    }

    const bench::BenchDataFolder data("pindeck-rules-bench");
    std::ofstream(data.path / "profile_data.json") << kProfiles;
    platform_fake::RecordingPlatform platform;
    Pindeck::Runtime runtime(
        Pindeck::RuntimeServices{.play = platform.Services(), .dataFolder = data.path});
    runtime.LoadSavedState();

    Heard heard;
    const auto listening = runtime.State().Observe([&heard](const Pindeck::ProgramEvent& event) {
        if (std::holds_alternative<Pindeck::ActiveProfileChanged>(event)) {
            std::lock_guard lock(heard.mutex);
            heard.at.push_back(Clock::now());
            heard.told.notify_all();
        }
    });
    Tambo::AppRules rules;
    for (const auto& [executable, profile] : {std::pair{u"xterm", u"A"}, {u"xcalc", u"B"}}) {
        Tambo::AppRule& rule = rules.rules.emplace_back();
        rule.executable = executable;
        rule.profile = profile;
    }
    Pindeck::RulesFollower follower(
        *watcher, runtime, [&rules] { return rules; }, static_cast<std::uint32_t>(getpid()));
    follower.Start();
    // xcalc, launched last, is in front: B becomes active first.
    {
        std::unique_lock lock(heard.mutex);
        if (!heard.told.wait_for(lock, 5s, [&] { return !heard.at.empty(); })) {
            return Fail("the program in front at the start switched nothing");
        }
    }

    std::vector<double> latencies;
    for (int i = 0; i < switches; ++i) {
        const Window window = i % 2 == 0 ? xterm.window : xcalc.window;
        const auto latency = TimeSwitch(*desktop, observer, window, latencies.size() + 2, heard);
        if (!latency) {
            return Fail("switch " + std::to_string(i) + " never came");
        }
        latencies.push_back(*latency);
    }
    std::printf("Rule switch, %d switches (xterm <-> xcalc under openbox on Xvfb)\n", switches);
    bench::PrintDistribution("  _NET_ACTIVE_WINDOW change -> profile active",
                             bench::Summarise(latencies), "ms");
    std::printf("  (less the settle time of %lld ms, waited on purpose)\n",
                static_cast<long long>(Pindeck::RulesFollower::kSettleTime.count()));
    std::fflush(stdout);

    const double following = IdleCpuPercent(idleSeconds);
    follower.Stop();
    const double stopped = IdleCpuPercent(idleSeconds);
    std::printf(
        "Idle over %.0f s: %.4f %% of one core following the window in front, %.4f %% "
        "without\n",
        idleSeconds, following, stopped);
    return 0;
}
