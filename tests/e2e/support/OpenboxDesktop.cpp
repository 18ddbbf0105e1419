#include "OpenboxDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "WaitUntil.h"
#include "platform/x11/X11Connection.h"

extern char** environ;

namespace e2e {
namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

void Kill(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

std::unique_ptr<OpenboxDesktop> OpenboxDesktop::Start(std::string& whyNot) {
    std::unique_ptr<XvfbServer> server = XvfbServer::Start(1024, 768, whyNot);
    if (!server) {
        return nullptr;
    }
    XInitThreads();
    Display* display = XOpenDisplay(server->Name().c_str());
    if (display == nullptr) {
        whyNot = "cannot open the test's own Xvfb display " + server->Name();
        return nullptr;
    }
    // Windows of other programs may go at any moment while the test reads them.
    platform_x11::FailRepliedRequestsOnError(display);
    std::unique_ptr<OpenboxDesktop> desktop(new OpenboxDesktop(std::move(server), display));
    // Openbox runs its start-up command once it has taken the screen and is ready for new
    // windows (a window mapped while it is still starting may be left unmanaged): the command
    // marks the root window, which the test waits for.
    desktop->openbox_ = desktop->Spawn({"openbox", "--sm-disable", "--startup",
                                        "xprop -root -f _PINDECK_TEST_READY 32c -set "
                                        "_PINDECK_TEST_READY 1"});
    if (desktop->openbox_ == 0) {
        whyNot = "cannot start openbox";
        return nullptr;
    }
    const Atom ready = desktop->Intern("_PINDECK_TEST_READY");
    const bool managing = test_support::WaitUntil(
        [&] {
            int count = 0;
            Atom* properties = XListProperties(display, DefaultRootWindow(display), &count);
            const bool found =
                std::find(properties, properties + count, ready) != properties + count;
            if (properties != nullptr) {
                XFree(properties);
            }
            return found;
        },
        kDeadline);
    if (!managing) {
        whyNot = "openbox did not start in time (it and xprop are needed)";
        return nullptr;
    }
    return desktop;
}

OpenboxDesktop::~OpenboxDesktop() {
    for (const pid_t program : programs_) {
        Kill(program);
    }
    if (openbox_ != 0) {
        Kill(openbox_);
    }
    XCloseDisplay(display_);
}

pid_t OpenboxDesktop::Spawn(const std::vector<std::string>& arguments) const {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("DISPLAY=" + Name());
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& argument : args) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their complaints about fonts and session managers would only clutter the test output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

OpenboxDesktop::Program OpenboxDesktop::Launch(const std::vector<std::string>& arguments,
                                               const std::string& windowClass) {
    const pid_t pid = Spawn(arguments);
    if (pid == 0) {
        return {};
    }
    programs_.push_back(pid);
    Window window = None;
    if (!test_support::WaitUntil(
            [&] { return (window = ManagedWindowOfClass(windowClass)) != None; }, kDeadline)) {
        return {};
    }
    // Openbox may give a new window the focus itself, a moment after managing it; bringing it to
    // the front here leaves no such change to come later.
    Activate(window);
    if (!WaitUntilActive(window)) {
        return {};
    }
    return Program{pid, window};
}

Window OpenboxDesktop::CreateWindow() {
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 320, 200, 0, 0, 0);
    XClassHint classHint{const_cast<char*>("pindeck-probe"), const_cast<char*>("PindeckProbe")};
    XSetClassHint(display_, window, &classHint);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display_, window, &hints);
    XSync(display_, False);
    return window;
}

bool OpenboxDesktop::Show(Window window) {
    XMapWindow(display_, window);
    XSync(display_, False);
    return test_support::WaitUntil(
        [&] {
            const std::vector<Window> managed = ManagedWindows();
            return std::find(managed.begin(), managed.end(), window) != managed.end();
        },
        kDeadline);
}

void OpenboxDesktop::Activate(Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = Intern("_NET_ACTIVE_WINDOW");
    message.xclient.format = 32;
    message.xclient.data.l[0] = 2;  // from a pager: no focus-stealing prevention applies
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XSync(display_, False);
}

bool OpenboxDesktop::WaitUntilActive(Window window) {
    const Atom active = Intern("_NET_ACTIVE_WINDOW");
    return test_support::WaitUntil(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long remaining = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, DefaultRootWindow(display_), active, 0, 1, False,
                                   XA_WINDOW, &type, &format, &count, &remaining,
                                   &data) != Success) {
                return false;
            }
            const bool isActive =
                data != nullptr && count == 1 && *reinterpret_cast<unsigned long*>(data) == window;
            if (data != nullptr) {
                XFree(data);
            }
            return isActive;
        },
        kDeadline);
}

void OpenboxDesktop::SetActiveWindowProperty(Window window) {
    const unsigned long value = window;
    XChangeProperty(display_, DefaultRootWindow(display_), Intern("_NET_ACTIVE_WINDOW"), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display_, False);
}

void OpenboxDesktop::SetTextProperty(Window window, const char* name, const char* type,
                                     const std::string& value) {
    XChangeProperty(display_, window, Intern(name), Intern(type), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
    XSync(display_, False);
}

bool OpenboxDesktop::Minimise(Window window) {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XSync(display_, False);
    return test_support::WaitUntil(
        [&] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display_, window, &attributes) != 0 &&
                   attributes.map_state != IsViewable;
        },
        kDeadline);
}

bool OpenboxDesktop::End(const Program& program) {
    ::kill(program.pid, SIGKILL);
    return test_support::WaitUntil(
        [&] {
            const std::vector<Window> managed = ManagedWindows();
            return std::find(managed.begin(), managed.end(), program.window) == managed.end();
        },
        kDeadline);
}

std::vector<Window> OpenboxDesktop::ManagedWindows() const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), Intern("_NET_CLIENT_LIST"), 0,
                           1024, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        windows.assign(list, list + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return windows;
}

Window OpenboxDesktop::ManagedWindowOfClass(const std::string& windowClass) const {
    for (const Window window : ManagedWindows()) {
        XClassHint hint{};
        if (XGetClassHint(display_, window, &hint) == 0) {
            continue;
        }
        const bool matches = hint.res_class != nullptr && windowClass == hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (matches) {
            return window;
        }
    }
    return None;
}

Atom OpenboxDesktop::Intern(const char* name) const {
    return XInternAtom(display_, name, False);
}

}  // namespace e2e
