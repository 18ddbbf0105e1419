// Start-up of the pindeck window until it is mapped on the X server, and its resident memory
// 5 s after start, side by side with a bare Qt Widgets window from the same build: each program is
// started in turn (interleaved, so both see the same machine), with no data and with 1,000 stored
// profiles. Run on an X display (xvfb-run); the programs are given by path.
//
//   pindeck_window_startup --pindeck PATH --bare PATH [--runs N]

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string pindeck;
    std::string bare;
    int runs = 10;
};

struct Sample {
    double mappedMs = 0;
    double residentMb = 0;
};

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

double ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0;
}

// Starts the program with the data home given and times it until its first top-level window is
// mapped (seen by a client of our own watching the root window); then reads its memory 5 s after
// start and ends it.
Sample Measure(Display* display, const std::string& program, const std::string& dataHome) {
    XSync(display, True);  // forget earlier events
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (std::string(*entry).rfind("XDG_DATA_HOME=", 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + dataHome);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    Sample sample;
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) {
            sample.mappedMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    std::this_thread::sleep_until(start + std::chrono::seconds(5));
    sample.residentMb = ResidentMegabytes(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return sample;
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
    }
    if (options.pindeck.empty() || options.bare.empty() || options.runs < 1) {
        std::fprintf(stderr, "usage: %s --pindeck PATH --bare PATH [--runs N]\n", argv[0]);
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

    struct Case {
        const char* name;
        std::string program;
        bool fullData;
    };
    const std::vector<Case> cases = {{"bare Qt window", options.bare, false},
                                     {"pindeck, no data", options.pindeck, false},
                                     {"pindeck, 1,000 profiles", options.pindeck, true}};
    std::map<std::string, std::vector<double>> mapped;
    std::map<std::string, std::vector<double>> resident;
    for (int run = 0; run < options.runs; ++run) {
        for (const Case& c : cases) {
            const std::filesystem::path home =
                c.fullData ? scratch / "full" : scratch / ("empty-" + std::to_string(run));
            const Sample sample = Measure(display, c.program, home.string());
            mapped[c.name].push_back(sample.mappedMs);
            resident[c.name].push_back(sample.residentMb);
        }
    }
    std::filesystem::remove_all(scratch);

    std::printf("Window start-up to mapped, and resident memory 5 s after start, %d runs each\n",
                options.runs);
    const double bareMapped = bench::Summarise(mapped["bare Qt window"]).median;
    const double bareResident = bench::Summarise(resident["bare Qt window"]).median;
    for (const Case& c : cases) {
        const bench::Distribution start = bench::Summarise(mapped[c.name]);
        const bench::Distribution memory = bench::Summarise(resident[c.name]);
        std::printf(
            "  %-26s mapped after median %6.1f ms (max %6.1f), %.2fx the bare window;"
            " resident %5.1f MB (+%.1f MB)\n",
            c.name, start.median, start.max, start.median / bareMapped, memory.median,
            memory.median - bareResident);
    }
    XCloseDisplay(display);
    return 0;
}
