#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"

namespace e2e {

// For programs of the X Toolkit (xterm, xcalc), as -xrm's argument: do not wait for the window
// manager's answer to the new window's resize. Without it a start now and then waits out the
// toolkit's time-out of five seconds.
inline constexpr const char* kNoWaitForWm = "*waitforwm: false";

// A desktop of the test's own: an Xvfb server with openbox managing it (openbox keeps the root
// window's _NET_ACTIVE_WINDOW, as desktop window managers do), programs started on it, and a
// connection of the test's own to drive it. Programs, openbox and the server end with the object,
// in that order, so nothing is left running for later tests.
class OpenboxDesktop {
public:
    struct Program {
        pid_t pid = 0;
        Window window = None;  // its top-level window, as openbox manages it
    };

    // nullptr, with a reason in `whyNot`, when Xvfb or openbox cannot be started.
    static std::unique_ptr<OpenboxDesktop> Start(std::string& whyNot);
    ~OpenboxDesktop();
    OpenboxDesktop(const OpenboxDesktop&) = delete;
    OpenboxDesktop& operator=(const OpenboxDesktop&) = delete;

    // The display name, such as ":5".
    const std::string& Name() const { return server_->Name(); }
    Display* get() const { return display_; }

    // Starts `arguments` (the program first, looked up in PATH) on this display, waits until
    // openbox manages a window whose WM_CLASS class is `windowClass` and brings that window to the
    // front. Program.pid is 0 when the program could not be started or showed no such window in
    // time.
    Program Launch(const std::vector<std::string>& arguments, const std::string& windowClass);

    // A window of the test's own connection (whose process is this test), with WM_CLASS
    // "pindeck-probe", "PindeckProbe" and no other property; mapped once `Show` is called.
    Window CreateWindow();
    // Maps `window` and waits until openbox manages it; false after the deadline.
    bool Show(Window window);

    // Asks openbox to bring `window` to the front, as a pager or task bar does (a
    // _NET_ACTIVE_WINDOW message to the root window).
    void Activate(Window window);
    // Waits until the root window's _NET_ACTIVE_WINDOW names `window`; false after the deadline.
    bool WaitUntilActive(Window window);
    // Minimises `window` (an ICCCM iconify request) and waits until openbox has hidden it;
    // false after the deadline.
    bool Minimise(Window window);
    // Ends `program` and waits until openbox no longer manages its window; false after the
    // deadline.
    bool End(const Program& program);

    // Writes the root window's _NET_ACTIVE_WINDOW itself, as a window manager does (None: no
    // window in front), and waits until the server has done it.
    void SetActiveWindowProperty(Window window);

    // Sets a property of `window` of type `type` ("STRING", "UTF8_STRING", "COMPOUND_TEXT") with
    // 8-bit data.
    void SetTextProperty(Window window, const char* name, const char* type,
                         const std::string& value);

private:
    OpenboxDesktop(std::unique_ptr<XvfbServer> server, Display* display)
        : server_(std::move(server)), display_(display) {}

    pid_t Spawn(const std::vector<std::string>& arguments) const;
    std::vector<Window> ManagedWindows() const;
    Window ManagedWindowOfClass(const std::string& windowClass) const;
    Atom Intern(const char* name) const;

    std::unique_ptr<XvfbServer> server_;
    Display* display_;
    pid_t openbox_ = 0;
    std::vector<pid_t> programs_;
};

}  // namespace e2e
