#include "X11WindowActivator.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <cerrno>

namespace platform_x11 {

using Tambo::platform::BringToFrontResult;
using Tambo::platform::ForegroundWatcher;

namespace {

// EWMH: the request comes from a pager or task bar, that is on the person's behalf.
constexpr long kSourcePager = 2;

}  // namespace

X11WindowActivator::X11WindowActivator(WindowReader reader) : reader_(std::move(reader)) {
    Display* display = reader_.get();
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    stampWindow_ = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWEventMask, &attributes);
    stampAtom_ = XInternAtom(display, "_PINDECK_SERVER_TIME", False);
    XSync(display, False);
}

X11WindowActivator::~X11WindowActivator() {
    XDestroyWindow(reader_.get(), stampWindow_);
    XSync(reader_.get(), False);
}

BringToFrontResult X11WindowActivator::BringToFront(const ForegroundWatcher::WindowTest& isProgram,
                                                    std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    const Clock::time_point deadline = Clock::now() + timeout;
    DropQueuedEvents();  // changes before this call are read below, as they stand now
    if (ActiveIsProgram(isProgram)) {
        return BringToFrontResult::kInFront;
    }
    const std::optional<Window> window = FindWindow(isProgram);
    if (!window) {
        return BringToFrontResult::kNoWindow;
    }
    AskToActivate(*window, ServerTime());
    XEvent event;
    while (NextEvent(event, deadline)) {
        if (event.type == PropertyNotify && event.xproperty.atom == reader_.ActiveWindowAtom() &&
            ActiveIsProgram(isProgram)) {
            return BringToFrontResult::kInFront;
        }
    }
    return BringToFrontResult::kNotInFrontInTime;
}

bool X11WindowActivator::ActiveIsProgram(const ForegroundWatcher::WindowTest& isProgram) const {
    const std::optional<Tambo::platform::ForegroundWindow> active = reader_.ActiveWindow();
    return active && isProgram(*active);
}

std::optional<Window> X11WindowActivator::FindWindow(
    const ForegroundWatcher::WindowTest& isProgram) const {
    for (const Window window : reader_.ClientWindowsTopFirst()) {
        const std::optional<Tambo::platform::ForegroundWindow> described = reader_.Describe(window);
        if (described && isProgram(*described)) {
            return window;
        }
    }
    return std::nullopt;
}

Time X11WindowActivator::ServerTime() {
    Display* display = reader_.get();
    XChangeProperty(display, stampWindow_, stampAtom_, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(display);
    XEvent event;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    while (NextEvent(event, deadline)) {
        if (event.type == PropertyNotify && event.xproperty.window == stampWindow_) {
            return event.xproperty.time;
        }
    }
    return CurrentTime;  // a server that did not answer in time: let the window manager judge
}

void X11WindowActivator::AskToActivate(Window window, Time time) {
    Display* display = reader_.get();
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = reader_.ActiveWindowAtom();
    message.xclient.format = 32;
    message.xclient.data.l[0] = kSourcePager;
    message.xclient.data.l[1] = static_cast<long>(time);
    message.xclient.data.l[2] = static_cast<long>(reader_.ActiveWindowId().value_or(None));
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
}

bool X11WindowActivator::NextEvent(XEvent& event, Clock::time_point deadline) {
    Display* display = reader_.get();
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR) {
            return false;
        }
        if (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            return false;  // the server went away
        }
    }
    XNextEvent(display, &event);
    return true;
}

void X11WindowActivator::DropQueuedEvents() {
    Display* display = reader_.get();
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

}  // namespace platform_x11
