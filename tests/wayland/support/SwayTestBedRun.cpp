// Runs one command on a sway test bed of its own, with an xterm in front, and ends the test bed
// afterwards: for benchmarks and manual checks on a Wayland desktop.
//
//     sway_test_bed_run COMMAND [ARGUMENTS...]
//
// The command gets WAYLAND_DISPLAY, DISPLAY (Xwayland) and SWAYSOCK of the test bed; its exit
// status is this program's.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SwayDesktop.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sway_test_bed_run COMMAND [ARGUMENTS...]\n");
        return 64;
    }
    std::string whyNot;
    const auto desktop = e2e::SwayDesktop::Start(whyNot);
    if (!desktop) {
        std::fprintf(stderr, "sway_test_bed_run: %s\n", whyNot.c_str());
        return 1;
    }
    const std::filesystem::path typed =
        std::filesystem::temp_directory_path() / ("pindeck-sway-xterm-" + std::to_string(getpid()));
    if (desktop->LaunchXterm("Pindeck xterm", typed).pid == 0) {
        std::fprintf(stderr, "sway_test_bed_run: xterm showed no window\n");
        return 1;
    }
    setenv("WAYLAND_DISPLAY", desktop->WaylandDisplay().c_str(), 1);
    setenv("DISPLAY", desktop->XDisplay().c_str(), 1);
    setenv("SWAYSOCK", desktop->SwaySocket().c_str(), 1);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove(typed);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
