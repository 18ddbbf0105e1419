// The program name the window watcher reports for a process: the executable's file name, and
// for Windows programs run by Wine or Proton the .exe's rather than the loader's.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/linux/ProcessExecutable.h"

namespace {

using platform_linux::ExecutableName;
using platform_linux::ExecutableOfProcess;

TEST(ExecutableName, NamesTheProgramAndSeesThroughWinesLoader) {
    const struct {
        const char* exePath;
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {"/usr/bin/xterm", {"xterm", "-e", "run.exe"}, "xterm"},
        {"/usr/bin/python3.11", {"python3", "tool.py"}, "python3.11"},
        // Wine's loaders with a Windows path, a Unix path, and an upper-case extension.
        {"/usr/lib/wine/wine64-preloader", {"C:\\Program Files\\GSPro\\GSPro.exe"}, "GSPro.exe"},
        {"/usr/lib/wine/wine-preloader", {"Z:/home/golfer/E6/E6Connect.EXE"}, "E6Connect.EXE"},
        {"/opt/proton/files/bin/wine64",
         {"/opt/proton/files/bin/wine64", "c:\\TGC\\TGC.Exe"},
         "TGC.Exe"},
        // The first .exe is the program; later ones are its arguments.
        {"/usr/bin/wine", {"wine", "launcher.exe", "game.exe"}, "launcher.exe"},
        // A loader without a Windows program keeps its own name; ".exe" alone names nothing.
        {"/usr/lib/wine/wine64-preloader", {"wine64-preloader", ".exe"}, "wine64-preloader"},
        {"/usr/bin/wineserver", {}, "wineserver"},
        // An executable replaced on disk since the process started.
        {"/usr/bin/xcalc (deleted)", {"xcalc"}, "xcalc"},
        // Another user's process: no executable link, only its command line.
        {"", {"/usr/bin/gedit", "notes.txt"}, "gedit"},
        {"", {"C:\\windows\\system32\\notepad.exe"}, "notepad.exe"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExecutableName(c.exePath, c.arguments), c.expected) << c.exePath;
    }
}

TEST(ExecutableOfProcess, ReadsThisProcessAndNothingForPidZero) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_EQ(ExecutableOfProcess(static_cast<std::uint32_t>(getpid())),
              std::u16string(self.begin(), self.end()));
    EXPECT_EQ(ExecutableOfProcess(0), u"");
}

// A real process whose executable is called like Wine's loader and whose command line carries a
// Windows path, as a program run by Wine looks in /proc: a copy of the shell that stops itself.
TEST(ExecutableOfProcess, TakesTheWindowsProgramFromTheCommandLineOfWinesLoader) {
    const test_support::TempFolder folder;
    const std::filesystem::path loader = folder.File("wine64-preloader");
    std::filesystem::copy_file("/bin/sh", loader);
    std::filesystem::permissions(loader, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const std::string path = loader.string();
    const char* const argv[] = {path.c_str(), "-c", "kill -STOP $$", "C:\\Games\\GSPro\\GSPro.exe",
                                nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.c_str(), nullptr, nullptr, const_cast<char* const*>(argv),
                          nullptr),
              0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(ExecutableOfProcess(static_cast<std::uint32_t>(child)), u"GSPro.exe");
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    // Gone: /proc no longer knows it.
    EXPECT_EQ(ExecutableOfProcess(static_cast<std::uint32_t>(child)), u"");
}

}  // namespace
