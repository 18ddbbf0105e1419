// Start-up of the pindeck window until it is mapped on the X server, and its resident memory
// 5 s after start, side by side with a bare Qt Widgets window from the same build: each program is
// started in turn (interleaved, so both see the same machine), with no data, with 1,000 stored
// profiles, and `pindeck --hidden` until its tray icon is mapped in a tray (trayer, started here
// when it is installed; it stays for every case, as a desktop's tray does). Run on an X display
// (xvfb-run, under dbus-run-session as a desktop has a session bus); the programs are given by
// path. Prints a Markdown table.
//
// With --wine PREFIX the programs are the Windows build's (pindeck.exe and the bare window built
// with the same Qt for Windows), started by `wine` in that prefix, whose LocalAppData gets the
// data folder of each case; one Wine server stays up for all runs, as it does on a desktop.
//
//   pindeck_window_startup --pindeck PATH --bare PATH [--runs N] [--wine PREFIX]

#include <X11/Xlib.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "ResidentMemory.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string pindeck;
    std::string bare;
    int runs = 10;
    std::string winePrefix;  // empty: the programs are Linux programs
};

struct Sample {
    double mappedMs = 0;
    double residentMb = 0;
};

// What a start is timed until: the program's window mapped, or its tray icon mapped in the tray.
enum class Until { kWindowMapped, kTrayIconMapped };

// A data folder holding `count` profiles of 14 slots, each slot one catalogue-like action.
void WriteProfiles(const std::filesystem::path& folder, int count) {
    std::filesystem::create_directories(folder);
    nlohmann::json profiles = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json sequences = nlohmann::json::array();
        for (int slot = 0; slot < 14; ++slot) {
            sequences.push_back({{"actions", {"KC " + std::to_string(65 + slot % 26), "SL 50"}},
                                 {"sequence_id", slot},
                                 {"sequence_name", "Action " + std::to_string(slot)}});
        }
        profiles.push_back({{"background_path", "ms-appx:///Assets/background_primary.png"},
                            {"box_configuration", 4},
                            {"button_path", "ms-appx:///Assets/button.png"},
                            {"profile_name", "Profile " + std::to_string(i)},
                            {"sequences", sequences}});
    }
    std::ofstream(folder / "profile_data.json")
        << nlohmann::json{{"user_profiles", profiles}}.dump(4) << '\n';
    std::ofstream(folder / "config.json") << R"({"Default_Box_Configuration": 4})" << '\n';
    std::ofstream(folder / "user_session_data.json") << R"({"selected_profile":"Profile 0"})";
}

// The environment with these variables (NAME=VALUE each) set in place of what they held.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments) {
    const auto assigned = [&assignments](const std::string& entry) {
        return std::any_of(assignments.begin(), assignments.end(), [&entry](const auto& a) {
            return entry.rfind(a.substr(0, a.find('=') + 1), 0) == 0;
        });
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!assigned(*entry)) {
            environment.emplace_back(*entry);
        }
    }
    environment.insert(environment.end(), assignments.begin(), assignments.end());
    return environment;
}

pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    return child;
}

// A top-level window of a program's own, not a tray icon docked by way of the root window.
bool IsMainWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.width >= 200;
}

bool IsMapped(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The next event, waiting until the deadline at most.
bool NextEvent(Display* display, XEvent* event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, event);
    return true;
}

// Waits for the moment `until` names. A tray icon is created on the root window and reparented by
// the tray, which then maps it: the bench follows the reparented window until it is mapped.
void WaitFor(Display* display, Until until, const std::string& program) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    Window icon = None;
    while (true) {
        XEvent event;
        if (!NextEvent(display, &event, deadline)) {
            std::fprintf(stderr, "%s showed no %s within 60 s\n", program.c_str(),
                         until == Until::kWindowMapped ? "window" : "tray icon");
            std::exit(1);
        }
        if (until == Until::kWindowMapped) {
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                IsMainWindow(display, event.xmap.window)) {
                return;
            }
        } else if (event.type == ReparentNotify &&
                   event.xreparent.event == DefaultRootWindow(display) &&
                   event.xreparent.parent != DefaultRootWindow(display)) {
            icon = event.xreparent.window;
            XSelectInput(display, icon, StructureNotifyMask);
            if (IsMapped(display, icon)) {
                return;
            }
        } else if (event.type == MapNotify && icon != None && event.xmap.window == icon) {
            return;
        }
    }
}

// Starts programs with a data folder: Linux programs through XDG_DATA_HOME, Windows programs under
// Wine with the folder copied into the prefix's LocalAppData (where the Windows build keeps it)
// before the start. `wine` execs the program in its own process, so the child's memory is the
// program's.
class Starter {
public:
    explicit Starter(std::string winePrefix) : winePrefix_(std::move(winePrefix)) {
        if (!winePrefix_.empty()) {
            const passwd* user = getpwuid(getuid());
            localAppData_ = std::filesystem::path(winePrefix_) / "drive_c" / "users" /
                            (user != nullptr ? user->pw_name : "root") / "AppData" / "Local";
            // The server kept up for every run, and the prefix made when it is new.
            std::filesystem::create_directories(winePrefix_);
            RunToEnd({"wineserver", "--persistent"});
            RunToEnd({"wine", "cmd", "/c", "exit"});
        }
    }
    ~Starter() {
        if (!winePrefix_.empty()) {
            RunToEnd({"wineserver", "--kill"});
        }
    }
    Starter(const Starter&) = delete;
    Starter& operator=(const Starter&) = delete;

    // Puts the data folder `dataHome`/Pindeck where the program will look for it (nothing for a
    // Windows program when there is none); done before the start is timed.
    void PrepareData(const std::filesystem::path& dataHome) const {
        if (winePrefix_.empty()) {
            return;
        }
        std::filesystem::remove_all(localAppData_ / "Pindeck");
        if (std::filesystem::exists(dataHome / "Pindeck")) {
            std::filesystem::create_directories(localAppData_);
            std::filesystem::copy(dataHome / "Pindeck", localAppData_ / "Pindeck",
                                  std::filesystem::copy_options::recursive);
        }
    }

    pid_t Start(std::vector<std::string> arguments, const std::filesystem::path& dataHome) const {
        if (winePrefix_.empty()) {
            return Spawn(std::move(arguments),
                         EnvironmentWith({"XDG_DATA_HOME=" + dataHome.string()}));
        }
        arguments.insert(arguments.begin(), "wine");
        return Spawn(std::move(arguments), WineEnvironment());
    }

private:
    std::vector<std::string> WineEnvironment() const {
        return EnvironmentWith({"WINEPREFIX=" + winePrefix_, "WINEDEBUG=-all"});
    }
    void RunToEnd(std::vector<std::string> arguments) const {
        waitpid(Spawn(std::move(arguments), WineEnvironment()), nullptr, 0);
    }

    std::string winePrefix_;
    std::filesystem::path localAppData_;
};

// Starts the program with the data home given and times it until `until`; then reads its memory
// 5 s after start and ends it.
Sample Measure(Display* display, const Starter& starter, std::vector<std::string> arguments,
               const std::filesystem::path& dataHome, Until until) {
    starter.PrepareData(dataHome);
    const std::string program = arguments.front();
    XSync(display, True);  // forget earlier events
    const Clock::time_point start = Clock::now();
    const pid_t child = starter.Start(std::move(arguments), dataHome);
    Sample sample;
    WaitFor(display, until, program);
    sample.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_until(start + std::chrono::seconds(5));
    sample.residentMb = bench::ResidentMegabytes(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return sample;
}

// trayer as the desktop's tray, once it owns the tray selection; 0 when trayer is not installed.
pid_t StartTray(Display* display) {
    if (std::system("command -v trayer >/dev/null 2>&1") != 0) {
        return 0;
    }
    const pid_t tray = Spawn({"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                              "request", "--heighttype", "pixel", "--height", "32"},
                             EnvironmentWith({"XDG_DATA_HOME=/nonexistent"}));
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (XGetSelectionOwner(display, selection) == None) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "trayer did not take the tray within 30 s\n");
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return tray;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--pindeck")
            options.pindeck = argv[i + 1];
        else if (name == "--bare")
            options.bare = argv[i + 1];
        else if (name == "--runs")
            options.runs = std::atoi(argv[i + 1]);
        else if (name == "--wine")
            options.winePrefix = argv[i + 1];
    }
    if (options.pindeck.empty() || options.bare.empty() || options.runs < 1) {
        std::fprintf(stderr, "usage: %s --pindeck PATH --bare PATH [--runs N] [--wine PREFIX]\n",
                     argv[0]);
        std::exit(2);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("pindeck-startup-" + std::to_string(getpid()));
    WriteProfiles(scratch / "full" / "Pindeck", 1000);

    const pid_t tray = StartTray(display);
    const Starter starter(options.winePrefix);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool fullData;
        Until until;
    };
    std::vector<Case> cases = {
        {"bare `QMainWindow` with a label", {options.bare}, false, Until::kWindowMapped},
        {"`pindeck`, no data", {options.pindeck}, false, Until::kWindowMapped},
        {"`pindeck`, 1,000 profiles", {options.pindeck}, true, Until::kWindowMapped},
    };
    if (tray != 0) {
        cases.push_back({"`pindeck --hidden`, tray icon",
                         {options.pindeck, "--hidden"},
                         false,
                         Until::kTrayIconMapped});
    }
    std::map<std::string, std::vector<double>> mapped;
    std::map<std::string, std::vector<double>> resident;
    for (int run = 0; run < options.runs; ++run) {
        for (const Case& c : cases) {
            const std::filesystem::path home =
                c.fullData ? scratch / "full" : scratch / ("empty-" + std::to_string(run));
            const Sample sample = Measure(display, starter, c.arguments, home, c.until);
            mapped[c.name].push_back(sample.mappedMs);
            resident[c.name].push_back(sample.residentMb);
        }
    }
    std::filesystem::remove_all(scratch);
    if (tray != 0) {
        kill(tray, SIGTERM);
        waitpid(tray, nullptr, 0);
    }

    std::printf(
        "Start-up until mapped (the window; for --hidden the tray icon) and resident memory"
        " 5 s after start, %d runs each, interleaved, median (max)%s%s\n\n",
        options.runs, options.winePrefix.empty() ? "" : "; the Windows build under Wine",
        tray != 0 ? "" : "; no trayer, so no --hidden case");
    std::printf("| | mapped after | ratio to bare | resident 5 s after start |\n");
    std::printf("|---|---|---|---|\n");
    const std::string bare = cases.front().name;
    const double bareMapped = bench::Summarise(mapped[bare]).median;
    const double bareResident = bench::Summarise(resident[bare]).median;
    for (const Case& c : cases) {
        const bench::Distribution start = bench::Summarise(mapped[c.name]);
        const bench::Distribution memory = bench::Summarise(resident[c.name]);
        std::printf("| %s | %.0f ms (%.0f) | %.2f | %.1f MB (%+.1f MB) |\n", c.name, start.median,
                    start.max, start.median / bareMapped, memory.median,
                    memory.median - bareResident);
    }
    XCloseDisplay(display);
    return 0;
}
