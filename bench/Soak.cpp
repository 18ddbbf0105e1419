// A long session of the window in one process, as main.cpp builds it (App, the real X11 input
// sink, the SDL joystick) over an SDL virtual box: presses played through the box into the X
// server, profile switches from the box and from the list, and saves. Resident memory, threads
// and open files are read after a warm-up and again after the session; a program that keeps
// something per press, switch or save grows between the two. Run on an X display (xvfb-run).
//
//   pindeck_soak [--presses N] [--switches N] [--saves N]     (100000, 10000, 1000)

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ResidentMemory.h"
#include "VirtualBox.h"
#include "app/App.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ThreadRepeatingTimer.h"
#include "platform/sdl/SdlJoystick.h"
// Last: Xlib defines macros (Status, None) that other headers use as names.
#include "XRawKeyObserver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kModel = 4;        // Dex-14: fourteen buttons
constexpr int kSwitchSlot = 13;  // plays "PS" to the other profile
constexpr int kKeySlots = 13;    // slots 0..12 each click a key
constexpr int kGroupSplit = 7;   // presses alternate between slots 0..6 and 7..12
constexpr auto kDeadline = std::chrono::seconds(20);
// One switch in ten is played from the box: each ends with the switch's own 200 ms pause.
constexpr long kBoxShare = 10;

struct Options {
    long presses = 100000;
    long switches = 10000;
    long saves = 1000;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::atol(argv[i + 1]);
        if (name == "--presses") {
            options.presses = value;
        } else if (name == "--switches") {
            options.switches = value;
        } else if (name == "--saves") {
            options.saves = value;
        }
    }
    return options;
}

// Two Dex-14 profiles whose slots 0..12 click the keys A..M and whose slot 13 switches to the
// other; no pauses between keys, so a press costs what the program does, not what it waits.
void WriteData(const std::filesystem::path& folder) {
    std::ofstream(folder / "config.json")
        << R"({"Default_Box_Configuration": 4, "ControllerExclusive": false,
               "Time_Between_Actions_MS": 0, "Time_Between_Press_Release_MS": 0,
               "Time_Between_Repeat_Press_Release_MS": 0})";
    std::string profiles = R"({"user_profiles": [)";
    for (int profile = 0; profile < 2; ++profile) {
        profiles += std::string(profile ? "," : "") + R"({"profile_name": "Soak )" +
                    std::to_string(profile) +
                    R"(", "box_configuration": 4, "background_path": "", "button_path": "",
                    "sequences": [)";
        for (int slot = 0; slot < kKeySlots; ++slot) {
            profiles += R"({"actions": ["KC )" + std::to_string(65 + slot) +
                        R"("], "sequence_id": )" + std::to_string(slot) +
                        R"(, "sequence_name": "key"},)";
        }
        profiles += R"({"actions": ["PS )" + std::to_string(1 - profile) +
                    R"("], "sequence_id": 13, "sequence_name": "switch"}]})";
    }
    std::ofstream(folder / "profile_data.json") << profiles << "]}";
    std::ofstream(folder / "user_session_data.json") << R"({"selected_profile":"Soak 0"})";
}

struct Footprint {
    double residentMb = 0;
    double residentAfterTrimMb = 0;
    int threads = 0;
    int files = 0;
    std::set<std::string> openFiles;  // what the descriptors name
};

int CountEntries(const char* folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

// Resident memory as it is, and once the allocator has given back what it holds free (so that
// memory kept by the program is told apart from memory the allocator keeps for reuse).
Footprint Measure() {
    Footprint footprint;
    footprint.residentMb = bench::ResidentMegabytes(getpid());
    malloc_trim(0);
    footprint.residentAfterTrimMb = bench::ResidentMegabytes(getpid());
    footprint.threads = CountEntries("/proc/self/task");
    footprint.files = CountEntries("/proc/self/fd");
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        footprint.openFiles.insert(std::filesystem::read_symlink(entry.path(), error).string());
    }
    return footprint;
}

// The session as a list of steps run from the program's event loop, as the window's own work
// runs: each step is polled until it reports done, so the event loop turns between polls (and
// deletes what the pages let go of with deleteLater, as it does in the program).
class Session {
public:
    Session(Pindeck::App& app, test_support::VirtualBox& box) : app_(app), box_(box) {
        for (int slot = 0; slot <= kSwitchSlot; ++slot) {
            for (int code = 0; code < 32; ++code) {
                if (Runtime().Models().SlotForCode(kModel, code) == slot) {
                    buttonOfSlot_.push_back(code);
                    break;
                }
            }
        }
        if (buttonOfSlot_.size() != kSwitchSlot + 1) {
            std::fprintf(stderr, "the Dex-14 model does not have fourteen buttons\n");
            std::exit(1);
        }
        observer_ = std::thread([this] { CountKeyPresses(); });
        QObject::connect(&poll_, &QTimer::timeout, [this] { Advance(); });
    }
    ~Session() {
        ending_ = true;
        observer_.join();
    }

    // Adds at least `presses` presses, `switches` profile switches (one in kBoxShare from the
    // box, the rest chosen as the list chooses) and `saves` saves of the profiles.
    void Play(long presses, long switches, long saves) {
        const long cycles = (presses + kKeySlots / 2) / (kKeySlots / 2);
        for (long cycle = 0; cycle < cycles; ++cycle) {
            PressGroup(cycle % 2 == 0);
            if (switches > 0 && cycle % std::max(1L, cycles / switches) == 0) {
                Switch(switches % kBoxShare == 0);
                --switches;
            }
            if (saves > 0 && cycle % std::max(1L, cycles / saves) == 0) {
                Save();
                --saves;
            }
        }
        for (; switches > 0; --switches) {
            Switch(false);
        }
        for (; saves > 0; --saves) {
            Save();
        }
        Wait([this] { return Runtime().Queue().WaitUntilDrained(Clock::now()); }, "the drain");
        // The session file is saved at each switch, on the save thread: all of it written.
        Then([this] { Runtime().FlushSaves(); });
    }

    // Adds a step that runs once.
    void Then(std::function<void()> action) {
        steps_.push_back({[action = std::move(action)] {
                              action();
                              return true;
                          },
                          nullptr});
    }

    // Runs the steps from the event loop; returns when the last is done.
    void Run() {
        poll_.start(0);
        QApplication::exec();
    }

    long Presses() const { return pressesPlayed_; }
    long Switches() const { return switchesPlayed_; }
    long Saves() const { return savesDone_; }

private:
    struct Step {
        std::function<bool()> done;
        const char* what;  // for a step that waits: what it waits for
    };

    Pindeck::Runtime& Runtime() { return app_.GetRuntime(); }

    void Wait(std::function<bool()> condition, const char* what) {
        steps_.push_back({std::move(condition), what});
    }

    // One step at most per turn of the event loop, as the program's own work comes: what a
    // step sets off (the pages' updates, deleteLater) is handled before the next one.
    void Advance() {
        if (steps_.empty()) {
            poll_.stop();
            QApplication::quit();
            return;
        }
        if (!steps_.front().done()) {
            if (Clock::now() - stepStarted_ > kDeadline) {
                std::fprintf(stderr, "soak: waited %lld s for %s; stopping\n",
                             static_cast<long long>(kDeadline.count()), steps_.front().what);
                std::exit(1);
            }
            return;
        }
        steps_.pop_front();
        stepStarted_ = Clock::now();
    }

    // One poll of the box sees one group's buttons go down and the other's come up: the keys
    // the group clicks are counted at the X server.
    void PressGroup(bool first) {
        const long expected = first ? kGroupSplit : kKeySlots - kGroupSplit;
        Then([this, first, expected] {
            for (int slot = 0; slot < kKeySlots; ++slot) {
                box_.SetButton(buttonOfSlot_[slot], (slot < kGroupSplit) == first);
            }
            keysExpected_ += expected;
        });
        Wait([this] { return keysSeen_ >= keysExpected_; }, "the group's keys");
        Then([this, expected] { pressesPlayed_ += expected; });
    }

    // From the box: slot 13 pressed (its release is read with the next group). From the list:
    // the other profile chosen as a user does.
    void Switch(bool fromTheBox) {
        Then([this, fromTheBox] {
            activeBefore_ = Runtime().Profiles().ActiveProfile()->Name();
            if (fromTheBox) {
                box_.SetButton(buttonOfSlot_[kSwitchSlot], true);
            } else {
                Runtime().State().SelectProfile(activeBefore_ == u"Soak 0" ? u"Soak 1" : u"Soak 0",
                                                Pindeck::ChangeSource::kUser);
            }
        });
        Wait([this] { return Runtime().Profiles().ActiveProfile()->Name() != activeBefore_; },
             "the profile switch");
        Then([this, fromTheBox] {
            if (fromTheBox) {
                box_.SetButton(buttonOfSlot_[kSwitchSlot], false);
            }
            ++switchesPlayed_;
        });
    }

    void Save() {
        Then([this] {
            saved_ = false;
            Runtime().SaveProfiles([this](const Pindeck::Runtime::SaveOutcome&) { saved_ = true; });
        });
        Wait([this] { return saved_.load(); }, "the save");
        Then([this] { ++savesDone_; });
    }

    void CountKeyPresses() {
        bench::XRawKeyObserver observer(nullptr);
        if (!observer.Select()) {
            std::fprintf(stderr, "soak: the X server has no XInput 2.1\n");
            std::exit(1);
        }
        while (!ending_) {
            if (observer.WaitForKeyEvent(100) == bench::XRawKeyObserver::KeyEvent::Press) {
                ++keysSeen_;
            }
        }
    }

    Pindeck::App& app_;
    test_support::VirtualBox& box_;
    std::vector<int> buttonOfSlot_;
    std::deque<Step> steps_;
    QTimer poll_;
    Clock::time_point stepStarted_ = Clock::now();
    std::thread observer_;
    std::atomic<bool> ending_ = false;
    std::atomic<long> keysSeen_ = 0;
    std::atomic<bool> saved_ = false;
    std::u16string activeBefore_;
    long keysExpected_ = 0;
    long pressesPlayed_ = 0;
    long switchesPlayed_ = 0;
    long savesDone_ = 0;
};

Pindeck::RuntimeServices Services(const std::filesystem::path& folder) {
    std::string whyNot;
    std::optional<Tambo::PlatformServices> play = platform_desktop::OpenDesktopPlatform(whyNot);
    std::shared_ptr<Tambo::platform::Joystick> joystick = platform_sdl::OpenSdlJoystick(whyNot);
    if (!play || !joystick) {
        std::fprintf(stderr, "soak: %s\n", whyNot.c_str());
        std::exit(1);
    }
    return {.play = std::move(*play),
            .joystick = std::move(joystick),
            .makeTimer = platform_desktop::ThreadTimerFactory(),
            .dataFolder = folder};
}

void PrintRow(const char* what, const Footprint& footprint) {
    std::printf("| %s | %.1f MB | %.1f MB | %d | %d |\n", what, footprint.residentMb,
                footprint.residentAfterTrimMb, footprint.threads, footprint.files);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    QApplication application(argc, argv);
    QTemporaryDir data;
    WriteData(std::filesystem::path(data.path().toStdString()));
    test_support::VirtualBox box;
    Pindeck::App app(Services(std::filesystem::path(data.path().toStdString())));
    app.OnLaunched({});
    if (app.GetRuntime().State().SwitchControllerOn(Pindeck::ChangeSource::kUser) !=
        Pindeck::ProgramState::SwitchOutcome::kOn) {
        std::fprintf(stderr, "soak: the controller does not switch on\n");
        return 1;
    }
    Session session(app, box);
    // Warm-up: every path once and a little more, so caches and threads that stay are there.
    session.Play(options.presses / 100 + 13, options.switches / 100 + 2, options.saves / 100 + 2);
    Footprint before;
    Clock::time_point start;
    session.Then([&] {
        before = Measure();
        start = Clock::now();
    });
    session.Play(options.presses, options.switches, options.saves);
    double seconds = 0;
    Footprint after;
    session.Then([&] {
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        after = Measure();
    });
    session.Run();
    std::printf(
        "Soak: %ld presses through the virtual box, %ld profile switches (one in %ld from "
        "the box, the rest from the list), %ld saves, in %.0f s (warm-up included in the counts)"
        "\n\n",
        session.Presses(), session.Switches(), kBoxShare, session.Saves(), seconds);
    std::printf("| | resident | resident, allocator trimmed | threads | open files |\n");
    std::printf("|---|---|---|---|---|\n");
    PrintRow("after the warm-up", before);
    PrintRow("after the session", after);
    std::printf("| difference | %+.1f MB | %+.1f MB | %+d | %+d |\n",
                after.residentMb - before.residentMb,
                after.residentAfterTrimMb - before.residentAfterTrimMb,
                after.threads - before.threads, after.files - before.files);
    std::vector<std::string> opened;
    for (const std::string& file : after.openFiles) {
        if (!before.openFiles.contains(file) && file.find("/proc/") != 0) {
            opened.push_back(file);
        }
    }
    for (const std::string& file : opened) {
        std::printf("\nOpen after the session, not before: %s", file.c_str());
    }
    std::printf("%s", opened.empty() ? "" : "\n");
    return 0;
}
