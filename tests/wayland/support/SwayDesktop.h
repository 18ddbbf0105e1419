#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/InputSink.h"

namespace e2e {

// A Wayland desktop of the test's own: a headless sway (pixman rendering, no input devices) with
// Xwayland, run as the ordinary user kTestBedUser (sway refuses root) in a runtime folder of its
// own, which the test (root) reaches through the compositor's socket and its Xwayland display.
// Programs started on it, sway and the folder go with the object, so nothing is left running.
class SwayDesktop {
public:
    static constexpr const char* kTestBedUser = "pindeck-sway";

    struct Program {
        pid_t pid = 0;
        std::string appId;  // as sway's foreign-toplevel handles carry it (an X program's class)
    };

    // nullptr, with a reason in `whyNot`, when sway cannot be started (the user missing, sway,
    // Xwayland or xhost not installed, the compositor not ready in time). The seat gets a
    // keyboard and a pointer of the test bed's own before any program starts, as a desktop has
    // them: programs bind their keyboard when they start, and one started on a seat without a
    // keyboard would bind it only once a keyboard comes, missing keys sent meanwhile. The
    // keyboard's layout is `keyboardLayout` (an XKB layout name).
    static std::unique_ptr<SwayDesktop> Start(std::string& whyNot,
                                              const char* keyboardLayout = "us");
    ~SwayDesktop();
    SwayDesktop(const SwayDesktop&) = delete;
    SwayDesktop& operator=(const SwayDesktop&) = delete;

    // The compositor's socket as an absolute path (WAYLAND_DISPLAY may name it so).
    const std::string& WaylandDisplay() const { return waylandDisplay_; }
    // Its Xwayland display, such as ":1".
    const std::string& XDisplay() const { return xDisplay_; }
    // The socket of sway's IPC (SWAYSOCK).
    const std::string& SwaySocket() const { return swaySocket_; }

    // foot (a Wayland program) with app_id `appId`, titled `title`, whose terminal writes what is
    // typed into it, as it comes, to `typedFile`; pid 0 when it showed no window in time. The new
    // window is in front.
    Program LaunchFoot(const std::string& appId, const std::string& title,
                       const std::filesystem::path& typedFile);
    // xterm (an X program, under Xwayland), titled `title`, writing what is typed as foot does.
    Program LaunchXterm(const std::string& title, const std::filesystem::path& typedFile);

    // Brings the program's window to the front through sway and waits until sway has it
    // focused; false after the deadline.
    bool Focus(const Program& program);
    // Whether sway has the program's window focused now.
    bool Focused(const Program& program) const;

    // Runs a sway command (as swaymsg does); false when sway refuses it.
    bool Command(const std::string& command) const;

    // The seat's keyboard and pointer of the test bed's own, standing for the user's.
    Tambo::platform::InputSink& UsersKeyboard() const { return *usersKeyboard_; }

private:
    SwayDesktop() = default;

    pid_t Spawn(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment) const;
    Program WaitForWindow(pid_t pid, const std::string& appId);
    std::string Ask(const char* type, const std::string& payload) const;

    std::filesystem::path runtimeFolder_;
    pid_t sway_ = 0;
    std::string waylandDisplay_;
    std::string xDisplay_;
    std::string swaySocket_;
    std::vector<pid_t> programs_;
    std::shared_ptr<Tambo::platform::InputSink> usersKeyboard_;
};

}  // namespace e2e
