// Press-to-key time when the press first has to bring the simulator to the front, on a desktop of
// the benchmark's own: an Xvfb server with openbox, xterm (the simulator) and xcalc (the window
// that took the focus). No DISPLAY needed; Xvfb, openbox, xterm and xcalc must be installed.
//
//     build/default/bin/pindeck_guard_latency [--presses N]
//
// The profile's guard is the rule "xterm, bring to front". Presses alternate: with xcalc in front
// (the guard brings xterm forward, then the key plays) and with xterm in front already (the guard
// only looks). Each is timed from the box's change to the key's arrival at the X server, through
// the real polling thread, dispatcher, X11 activator and input sink.

// Before X11's headers, whose Status macro would meet the data files' own.
#include "runtime/Runtime.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchDataFolder.h"
#include "BenchStats.h"
#include "OpenboxDesktop.h"
#include "ScriptedJoystick.h"
#include "XRawKeyObserver.h"
#include "XtermAndXcalcDesktop.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/x11/X11ForegroundWatcher.h"
#include "platform/x11/X11InputSink.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using bench::Milliseconds;

// "Sim" (wired box): button 11 (slot 0) types a.
constexpr const char* kProfiles = R"({"user_profiles": [
    {"profile_name": "Sim", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"}]}]})";
constexpr int kTypesA = 11;

// Key presses arriving at the X server, seen by a connection of the benchmark's own.
class KeyArrivals {
public:
    explicit KeyArrivals(const std::string& display) : observer_(display.c_str()) {}

    bool Start() {
        if (!observer_.Select()) {
            return false;
        }
        thread_ = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                if (observer_.WaitForKeyEvent(100) == bench::XRawKeyObserver::KeyEvent::Press) {
                    std::lock_guard lock(mutex_);
                    presses_.push_back(Clock::now());
                    arrived_.notify_all();
                }
            }
        });
        return true;
    }

    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return presses_.size();
    }

    // When press number `index` (from 0) arrived; empty after two seconds.
    std::optional<Clock::time_point> WaitFor(std::size_t index) {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, 2s, [&] { return presses_.size() > index; })) {
            return std::nullopt;
        }
        return presses_[index];
    }

private:
    bench::XRawKeyObserver observer_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Clock::time_point> presses_;
    std::jthread thread_;  // last: stops before what it uses goes
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "pindeck_guard_latency: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int presses = 200;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--presses") == 0)
            presses = std::atoi(argv[i + 1]);
    }

    std::string whyNot;
    bench::XtermAndXcalcDesktop programs;
    if (!programs.Start(whyNot)) {
        return Fail(whyNot);
    }
    e2e::OpenboxDesktop* const desktop = programs.desktop.get();
    const e2e::OpenboxDesktop::Program& xcalc = programs.xcalc;
    KeyArrivals arrivals(desktop->Name());
    auto watcher = platform_x11::OpenX11ForegroundWatcher(desktop->Name().c_str(), whyNot);
    if (!watcher || !arrivals.Start()) {
        return Fail("cannot watch the desktop: " + whyNot);
    }

    const bench::BenchDataFolder data("pindeck-guard-bench");
    std::ofstream(data.path / "profile_data.json") << kProfiles;
    std::ofstream(data.path / "user_session_data.json") << R"({"selected_profile":"Sim"})";
    platform_fake::RecordingPlatform platform;
    Tambo::PlatformServices services = platform.Services();
    services.inputSink = platform_x11::OpenX11InputSink(desktop->Name().c_str(), whyNot);
    if (!services.inputSink) {
        return Fail(whyNot);
    }
    auto joystick = std::make_shared<test_support::ScriptedJoystick>();
    Pindeck::Runtime runtime(Pindeck::RuntimeServices{
        .play = std::move(services), .joystick = joystick, .dataFolder = data.path});
    runtime.LoadSavedState();
    Tambo::AppRules rules;
    Tambo::AppRule& guard = rules.rules.emplace_back();
    guard.executable = u"xterm";
    guard.profile = u"Sim";
    guard.bringToFront = true;
    runtime.GuardPresses(watcher.get(), [rules] { return rules; });
    runtime.StartDispatcher();
    if (runtime.State().SwitchControllerOn(Pindeck::ChangeSource::kUser) !=
        Pindeck::ProgramState::SwitchOutcome::kOn) {
        return Fail("the box did not switch on");
    }

    std::vector<double> broughtForward;
    std::vector<double> alreadyInFront;
    for (int i = 0; i < 2 * presses; ++i) {
        const bool guardActs = i % 2 == 0;
        if (guardActs) {
            desktop->Activate(xcalc.window);
            if (!desktop->WaitUntilActive(xcalc.window)) {
                return Fail("xcalc did not come to the front");
            }
        }
        const std::size_t index = arrivals.Count();
        const Clock::time_point pressed = Clock::now();
        joystick->Tap(kTypesA);
        const std::optional<Clock::time_point> landed = arrivals.WaitFor(index);
        if (!landed) {
            return Fail("press " + std::to_string(i) + " played no key");
        }
        (guardActs ? broughtForward : alreadyInFront).push_back(Milliseconds(*landed - pressed));
    }
    runtime.Shutdown();

    std::printf("Guarded presses, %d of each (xterm guarded, under openbox on Xvfb)\n", presses);
    bench::PrintDistribution("  xcalc in front: press -> key (xterm brought)",
                             bench::Summarise(broughtForward), "ms");
    bench::PrintDistribution("  xterm in front: press -> key", bench::Summarise(alreadyInFront),
                             "ms");
    std::printf("  (each includes the wait for the box's next read, 0 to 16 ms)\n");
    return 0;
}
