#pragma once

#include <chrono>
#include <mutex>

#include "X11WindowReader.h"

namespace platform_x11 {

// Brings a program's window to the front the way a pager or task bar asks the window manager
// (EWMH): a _NET_ACTIVE_WINDOW client message to the root window with source indication 2 and
// a current server timestamp; the window manager restores the window if it is minimised, raises
// and focuses it, and says so in the root's _NET_ACTIVE_WINDOW, whose PropertyNotify is waited
// for (no polling). Uses a connection of its own; one call at a time.
class X11WindowActivator {
public:
    explicit X11WindowActivator(WindowReader reader);
    ~X11WindowActivator();
    X11WindowActivator(const X11WindowActivator&) = delete;
    X11WindowActivator& operator=(const X11WindowActivator&) = delete;

    Tambo::platform::BringToFrontResult BringToFront(
        const Tambo::platform::ForegroundWatcher::WindowTest& isProgram,
        std::chrono::milliseconds timeout);

private:
    using Clock = std::chrono::steady_clock;

    bool ActiveIsProgram(const Tambo::platform::ForegroundWatcher::WindowTest& isProgram) const;
    std::optional<Window> FindWindow(
        const Tambo::platform::ForegroundWatcher::WindowTest& isProgram) const;
    // The server's time now, from a property change on a window of this connection's own.
    Time ServerTime();
    void AskToActivate(Window window, Time time);
    // Waits for the next event, at most until `deadline`; false when none came in time.
    bool NextEvent(XEvent& event, Clock::time_point deadline);
    void DropQueuedEvents();

    std::mutex mutex_;
    WindowReader reader_;
    Window stampWindow_ = None;  // unmapped, for ServerTime
    Atom stampAtom_ = None;
};

}  // namespace platform_x11
