#include "SwayDesktop.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "WaitUntil.h"
#include "platform/wayland/SwayIpc.h"
#include "platform/wayland/WaylandInputSink.h"

extern char** environ;

namespace e2e {
namespace {

// sway with Xwayland starts in well under a second here; the limit only ends a test that would
// otherwise hang.
constexpr auto kStartDeadline = std::chrono::seconds(60);
constexpr auto kWindowDeadline = std::chrono::seconds(30);

// The full path of `program` along PATH, looked up before a fork (the child may not search).
std::string FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void KillAndReap(pid_t pid, int signal) {
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
}

// The terminal's command: what is typed reaches `cat` as it comes (no line editing, no echo).
std::string TypedIntoFileCommand(const std::filesystem::path& typedFile) {
    return "stty -icanon -echo; exec cat > " + Quoted(typedFile.string());
}

}  // namespace

std::unique_ptr<SwayDesktop> SwayDesktop::Start(std::string& whyNot, const char* keyboardLayout) {
    const passwd* user = getpwnam(kTestBedUser);
    if (user == nullptr) {
        whyNot = std::string("the test bed's user ") + kTestBedUser +
                 " does not exist (scripts/add-test-bed-user creates it, as scripts/test does)";
        return nullptr;
    }
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const std::string sway = FindProgram("sway");
    if (sway.empty() || FindProgram("Xwayland").empty() || FindProgram("xhost").empty()) {
        whyNot = "sway, Xwayland and xhost are needed (Debian's sway, xwayland, x11-xserver-utils)";
        return nullptr;
    }
    std::unique_ptr<SwayDesktop> desktop(new SwayDesktop());
    std::string folderTemplate = "/tmp/pindeck-sway-XXXXXX";
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        whyNot = "cannot create the compositor's runtime folder";
        return nullptr;
    }
    desktop->runtimeFolder_ = folderTemplate;
    const std::filesystem::path& folder = desktop->runtimeFolder_;
    const std::filesystem::path ready = folder / "ready";
    {
        // The headless backend makes one output. Xwayland starts with sway, and sway runs
        // `exec` once it is up; xhost lets this test's user (root) use its display.
        std::ofstream config(folder / "config");
        // Windows without title bar or border: one window covers the whole output, so the
        // pointer anywhere on it is over that window.
        config << "xwayland force\n"
               << "output * resolution 1024x768\n"
               << "default_border none\n"
               << "exec sh -c 'xhost +si:localuser:root >/dev/null && "
               << "echo \"$WAYLAND_DISPLAY $DISPLAY $SWAYSOCK\" > " << ready.string()
               << ".partial && mv " << ready.string() << ".partial " << ready.string() << "'\n";
    }
    if (chown(folder.c_str(), uid, gid) != 0 || chmod(folder.c_str(), 0700) != 0 ||
        chown((folder / "config").c_str(), uid, gid) != 0) {
        whyNot = "cannot hand the runtime folder to " + std::string(kTestBedUser);
        return nullptr;
    }
    std::vector<std::string> arguments = {sway, "--config", (folder / "config").string()};
    std::vector<std::string> environment = {
        "PATH=" +
            std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"),
        "HOME=" + folder.string(),
        "XDG_RUNTIME_DIR=" + folder.string(),
        "WLR_BACKENDS=headless",
        "WLR_RENDERER=pixman",
        "WLR_LIBINPUT_NO_DEVICES=1",
    };
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const std::string log = (folder / "sway.log").string();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the test program has threads.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
        }
        if (setgroups(1, &gid) != 0 || setgid(gid) != 0 || setuid(uid) != 0 ||
            chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid < 0) {
        whyNot = "cannot start sway";
        return nullptr;
    }
    desktop->sway_ = pid;
    bool ended = false;
    const bool started = test_support::WaitUntil(
        [&] {
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            return ended || std::filesystem::exists(ready);
        },
        kStartDeadline);
    if (ended) {
        desktop->sway_ = 0;
    }
    if (!started || ended) {
        std::ifstream text(log);
        const std::string lines{std::istreambuf_iterator<char>(text), {}};
        whyNot = std::string(ended ? "sway ended" : "sway was not ready in time") + "; its log:\n" +
                 lines.substr(lines.size() > 4000 ? lines.size() - 4000 : 0);
        return nullptr;
    }
    std::ifstream readyFile(ready);
    std::string socket;
    readyFile >> socket >> desktop->xDisplay_ >> desktop->swaySocket_;
    desktop->waylandDisplay_ = (folder / socket).string();
    // With no keyboard on the seat yet, the sink's keymap is libxkbcommon's default, which the
    // XKB_DEFAULT_* variables choose.
    const char* oldLayout = std::getenv("XKB_DEFAULT_LAYOUT");
    const std::string restore = oldLayout != nullptr ? oldLayout : "";
    setenv("XKB_DEFAULT_LAYOUT", keyboardLayout, 1);
    desktop->usersKeyboard_ =
        platform_wayland::OpenWaylandInputSink(desktop->waylandDisplay_.c_str(), whyNot);
    if (oldLayout != nullptr) {
        setenv("XKB_DEFAULT_LAYOUT", restore.c_str(), 1);
    } else {
        unsetenv("XKB_DEFAULT_LAYOUT");
    }
    if (!desktop->usersKeyboard_) {
        whyNot = "the test bed's own keyboard: " + whyNot;
        return nullptr;
    }
    return desktop;
}

SwayDesktop::~SwayDesktop() {
    usersKeyboard_.reset();  // its connection goes before the compositor
    for (const pid_t program : programs_) {
        KillAndReap(program, SIGKILL);
    }
    if (sway_ != 0) {
        // sway ends Xwayland with itself.
        KillAndReap(sway_, SIGTERM);
    }
    std::error_code ignored;
    std::filesystem::remove_all(runtimeFolder_, ignored);
}

pid_t SwayDesktop::Spawn(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& variables) const {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("XDG_RUNTIME_DIR=")) {
            environment.emplace_back(entry);
        }
    }
    environment.insert(environment.end(), variables.begin(), variables.end());
    std::vector<std::string> args = arguments;
    args[0] = FindProgram(args[0]);
    if (args[0].empty()) {
        return 0;
    }
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(environment);
    const pid_t pid = fork();
    if (pid == 0) {
        // Their complaints about fonts and locales would only clutter the test output.
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid > 0 ? pid : 0;
}

SwayDesktop::Program SwayDesktop::LaunchFoot(const std::string& appId, const std::string& title,
                                             const std::filesystem::path& typedFile) {
    const pid_t pid = Spawn(
        {"foot", "--app-id", appId, "--title", title, "sh", "-c", TypedIntoFileCommand(typedFile)},
        {"WAYLAND_DISPLAY=" + waylandDisplay_, "XDG_RUNTIME_DIR=" + runtimeFolder_.string()});
    return WaitForWindow(pid, appId);
}

SwayDesktop::Program SwayDesktop::LaunchXterm(const std::string& title,
                                              const std::filesystem::path& typedFile) {
    // Without waiting for the window manager's answer to the new window's size: xterm may wait
    // out the toolkit's time-out otherwise.
    const pid_t pid = Spawn({"xterm", "-xrm", "*waitforwm: false", "-T", title, "-e", "sh", "-c",
                             TypedIntoFileCommand(typedFile)},
                            {"DISPLAY=" + xDisplay_});
    return WaitForWindow(pid, "XTerm");
}

SwayDesktop::Program SwayDesktop::WaitForWindow(pid_t pid, const std::string& appId) {
    if (pid == 0) {
        return {};
    }
    programs_.push_back(pid);
    Program program{pid, appId};
    // A new window is focused by sway as it maps; the program is ready once sway has it so.
    if (!test_support::WaitUntil([&] { return Focused(program); }, kWindowDeadline)) {
        return {};
    }
    return program;
}

bool SwayDesktop::Focus(const Program& program) {
    return Command("[pid=" + std::to_string(program.pid) + "] focus") &&
           test_support::WaitUntil([&] { return Focused(program); }, kWindowDeadline);
}

bool SwayDesktop::Focused(const Program& program) const {
    for (const platform_wayland::SwayWindow& window :
         platform_wayland::SwayWindowsInTree(Ask("get_tree", ""))) {
        if (window.pid == static_cast<std::uint32_t>(program.pid) && window.focused) {
            return true;
        }
    }
    return false;
}

bool SwayDesktop::Command(const std::string& command) const {
    // One result per command: [{"success": true}].
    const nlohmann::json reply = nlohmann::json::parse(Ask("command", command), nullptr, false);
    return reply.is_array() && !reply.empty() && reply[0].is_object() &&
           reply[0].value("success", false);
}

std::string SwayDesktop::Ask(const char* type, const std::string& payload) const {
    const std::string command = "swaymsg -s " + Quoted(swaySocket_) + " -r -t " + type + " " +
                                (payload.empty() ? std::string() : Quoted(payload)) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string reply;
    std::array<char, 4096> buffer;
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        reply.append(buffer.data(), got);
    }
    pclose(pipe);
    return reply;
}

}  // namespace e2e
