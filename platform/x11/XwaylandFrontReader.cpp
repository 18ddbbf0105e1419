#include "XwaylandFrontReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <string_view>

namespace platform_x11 {
namespace {

bool IsXwayland(Display* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        return false;
    }
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) {
        return false;
    }
    // Xwayland names its devices after the seat's ("xwayland-keyboard:13", ...), and has none
    // but the core ones while the seat has no keyboard or pointer; an X server with devices of
    // other names is not Xwayland.
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    bool xwaylandDevices = false;
    bool otherDevices = false;
    for (int i = 0; i < count; ++i) {
        const std::string_view name = devices[i].name != nullptr ? devices[i].name : "";
        if (name.starts_with("xwayland-")) {
            xwaylandDevices = true;
        } else if (!name.starts_with("Virtual core")) {
            otherDevices = true;
        }
    }
    if (devices != nullptr) {
        XIFreeDeviceInfo(devices);
    }
    return xwaylandDevices || !otherDevices;
}

bool XWindowInFront(Display* display) {
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &remaining, &data) == Success;
    const bool window = read && data != nullptr && count == 1 && format == 32 &&
                        *reinterpret_cast<const unsigned long*>(data) != None;
    if (data != nullptr) {
        XFree(data);
    }
    return window;
}

}  // namespace

std::unique_ptr<XwaylandFrontReader> XwaylandFrontReader::Open(const char* displayName,
                                                               std::string& whyNot) {
    std::optional<X11Connection> connection = X11Connection::Open(displayName, whyNot);
    if (!connection) {
        return nullptr;
    }
    const bool xwayland = IsXwayland(connection->get());
    return std::unique_ptr<XwaylandFrontReader>(
        new XwaylandFrontReader(std::move(*connection), xwayland));
}

XwaylandFront XwaylandFrontReader::Read() {
    if (!xwayland_) {
        return XwaylandFront::kNotXwayland;
    }
    std::lock_guard lock(mutex_);
    return XWindowInFront(connection_.get()) ? XwaylandFront::kXWindowInFront
                                             : XwaylandFront::kNoXWindowInFront;
}

}  // namespace platform_x11
