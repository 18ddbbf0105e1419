// The CPU Pindeck uses with the controller on and the box idle, against a plain SDL program that
// reads one joystick every 16 ms (pindeck_bare_joystick_reader). Both read the same controller:
// an SDL virtual joystick given to each by libpindeck_virtual_joysticks.so (preloaded), so no
// hardware is needed. `pindeckctl run --dry-run` (the controller on, the box polled every 16 ms,
// nothing injected) and the bare reader run side by side, each round two new processes started in
// turn (A B, then B A): once both say they read, they are left for a second to settle, then each
// one's CPU time (every thread, the kernel's own accounting of the process) is taken over the
// same measured seconds, and both are ended. Measured over the same seconds, both see whatever
// else the machine does then; measured one after the other, a busy moment of the machine
// (another build) made the same program's figure vary twofold between rounds.
//
//   pindeck_idle_box_cpu --pindeckctl PATH --bare PATH --preload PATH [--seconds S] [--rounds N]
//
// Prints each run and the medians, with the ratio of each pair.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchStats.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
    std::string pindeckctl;
    std::string bare;
    std::string preload;
    double seconds = 20;
    int rounds = 5;
};

struct Program {
    const char* label;
    std::vector<std::string> arguments;
    std::string readyLine;  // printed once it reads the box
};

// "Golf Button Box": a plain joystick of 32 buttons and two axes, nothing pressed.
constexpr const char* kController = "PINDECK_VIRTUAL_JOYSTICKS=Golf Button Box:box";

// A started program with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child Start(const Program& program, const std::string& preload) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0 &&
            std::strncmp(*entry, "PINDECK_VIRTUAL_JOYSTICK", 24) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("LD_PRELOAD=" + preload);
    environment.emplace_back(kController);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> arguments = program.arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // What they say on standard error (which controller they read) would only interleave with
    // the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// Reads the child's output until `line` (a whole line) arrives; false when it ends before.
bool WaitForLine(const Child& child, const std::string& line) {
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(child.output, buffer, sizeof buffer);
        if (got <= 0) {
            std::fprintf(stderr, "ended before it said \"%s\"; it printed:\n%s\n", line.c_str(),
                         text.c_str());
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.find(line + "\n") != std::string::npos) {
            return true;
        }
    }
}

double CpuSeconds(pid_t pid) {
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0) {
        std::perror("the child's CPU clock");
        std::exit(1);
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void End(const Child& child) {
    kill(child.pid, SIGTERM);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.output);
}

// The shares of one core the two programs use once they read the idle box, in percent, measured
// over the same seconds while both run: whatever else the machine does then, both see it.
// `aFirst`: A is started before B.
std::pair<double, double> IdleCpuPercent(const Program& a, const Program& b, bool aFirst,
                                         const Options& options) {
    const Child first = Start(aFirst ? a : b, options.preload);
    const Child second = Start(aFirst ? b : a, options.preload);
    const Child& childA = aFirst ? first : second;
    const Child& childB = aFirst ? second : first;
    if (!WaitForLine(childA, a.readyLine) || !WaitForLine(childB, b.readyLine)) {
        std::exit(1);
    }
    std::this_thread::sleep_for(1s);  // what they do once when they start to read is not idling
    const double cpuA = CpuSeconds(childA.pid);
    const double cpuB = CpuSeconds(childB.pid);
    const Clock::time_point wallBefore = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
    const double usedA = CpuSeconds(childA.pid) - cpuA;
    const double usedB = CpuSeconds(childB.pid) - cpuB;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    End(first);
    End(second);
    return {100.0 * usedA / wall, 100.0 * usedB / wall};
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--pindeckctl") {
            options.pindeckctl = value;
        } else if (name == "--bare") {
            options.bare = value;
        } else if (name == "--preload") {
            options.preload = value;
        } else if (name == "--seconds") {
            options.seconds = std::atof(value);
        } else if (name == "--rounds") {
            options.rounds = std::atoi(value);
        }
    }
    if (options.pindeckctl.empty() || options.bare.empty() || options.preload.empty() ||
        options.seconds <= 0 || options.rounds < 1) {
        std::fprintf(stderr,
                     "usage: pindeck_idle_box_cpu --pindeckctl PATH --bare PATH --preload PATH "
                     "[--seconds S] [--rounds N]\n");
        std::exit(2);
    }
    return options;
}

// A data folder with one profile on the wired box, selected: what `pindeckctl run` plays.
std::filesystem::path MakeDataFolder() {
    char pattern[] = "/tmp/pindeck-idle-box-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    std::ofstream(folder / "profile_data.json") << R"({"user_profiles": [
        {"profile_name": "Range", "box_configuration": 0, "background_path": "",
         "button_path": "", "sequences": [{"actions": ["KC 65"], "sequence_id": 0,
         "sequence_name": "a"}]}]})";
    std::ofstream(folder / "user_session_data.json") << R"({"selected_profile":"Range"})";
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    const std::filesystem::path data = MakeDataFolder();
    const Program pindeck{"pindeckctl run --dry-run",
                          {options.pindeckctl, "--data-dir", data.string(), "run", "--dry-run"},
                          "Controller connected; playing (Ctrl+C ends)."};
    const Program bare{"bare SDL reader", {options.bare}, "Reading Golf Button Box every 16 ms."};

    std::printf("Idle CPU with the box read every 16 ms, side by side over %.0f s, %d rounds\n",
                options.seconds, options.rounds);
    std::vector<double> pindeckRuns;
    std::vector<double> bareRuns;
    std::vector<double> ratios;
    for (int round = 1; round <= options.rounds; ++round) {
        const auto [a, b] = IdleCpuPercent(pindeck, bare, round % 2 == 1, options);
        pindeckRuns.push_back(a);
        bareRuns.push_back(b);
        ratios.push_back(a / b);
        std::printf("  round %d: %s %.3f %% of one core, %s %.3f %%, ratio %.2f\n", round,
                    pindeck.label, a, bare.label, b, a / b);
        std::fflush(stdout);
    }
    std::printf(
        "Median: %s %.3f %% of one core, %s %.3f %%; ratio median %.2f (min %.2f, max "
        "%.2f)\n",
        pindeck.label, bench::Summarise(pindeckRuns).median, bare.label,
        bench::Summarise(bareRuns).median, bench::Summarise(ratios).median,
        *std::min_element(ratios.begin(), ratios.end()), bench::Summarise(ratios).max);
    std::filesystem::remove_all(data);
    return 0;
}
