#include "X11WindowReader.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <utility>

#include "engine/platform/Text.h"
#include "platform/linux/ProcessExecutable.h"

namespace platform_x11 {

using platform_linux::ExecutableOfProcess;
using Tambo::platform::ForegroundWindow;

namespace {

// Longest property value read, in 32-bit units (256 KiB): longer titles are cut.
constexpr long kMaxPropertyLength = 64 * 1024;

// The X Resource extension 1.2 tells the process behind any client, also one that sets no
// _NET_WM_PID.
bool HasClientPids(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XResQueryExtension(display, &eventBase, &errorBase) &&
           XResQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 2));
}

// A property's value; `type` is None when the window has no such property.
struct Property {
    Atom type = None;
    std::string bytes;                   // format 8
    std::vector<unsigned long> numbers;  // format 32 (Xlib hands them over as longs)
};

// Empty when the request failed: the window no longer exists.
std::optional<Property> ReadProperty(Display* display, Window window, Atom name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, kMaxPropertyLength, False, type, &actualType,
                           &format, &count, &remaining, &data) != Success) {
        return std::nullopt;
    }
    Property property{actualType, {}, {}};
    if (data != nullptr && format == 8) {
        property.bytes.assign(reinterpret_cast<const char*>(data), count);
    } else if (data != nullptr && format == 32) {
        const auto* numbers = reinterpret_cast<const unsigned long*>(data);
        property.numbers.assign(numbers, numbers + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return property;
}

// STRING properties are ISO 8859-1, whose code points are the first 256 of Unicode.
std::u16string Latin1ToUtf16(std::string_view text) {
    std::u16string converted;
    for (const char c : text) {
        converted += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return converted;
}

// WM_CLASS holds the instance name and the class name, each ended by a NUL.
std::u16string ClassPart(const std::string& wmClass) {
    const std::size_t instanceEnd = wmClass.find('\0');
    if (instanceEnd == std::string::npos) {
        return {};
    }
    const std::size_t classEnd = wmClass.find('\0', instanceEnd + 1);
    return Latin1ToUtf16(std::string_view(wmClass).substr(
        instanceEnd + 1, classEnd == std::string::npos ? classEnd : classEnd - instanceEnd - 1));
}

}  // namespace

WindowAtoms InternWindowAtoms(Display* display) {
    char* names[] = {const_cast<char*>("_NET_ACTIVE_WINDOW"),
                     const_cast<char*>("_NET_CLIENT_LIST"),
                     const_cast<char*>("_NET_CLIENT_LIST_STACKING"),
                     const_cast<char*>("_NET_WM_NAME"),
                     const_cast<char*>("_NET_WM_PID"),
                     const_cast<char*>("UTF8_STRING"),
                     const_cast<char*>("COMPOUND_TEXT")};
    Atom atoms[7] = {};
    XInternAtoms(display, names, 7, False, atoms);
    return WindowAtoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6]};
}

WindowReader::WindowReader(X11Connection connection, const WindowAtoms& atoms)
    : connection_(std::move(connection)),
      atoms_(atoms),
      hasClientPids_(HasClientPids(connection_.get())) {
    // A window may be destroyed between a notification and the reads of its properties, which
    // then fail with BadWindow: that is no reason to end the program.
    FailRepliedRequestsOnError(connection_.get());
}

std::optional<Window> WindowReader::ActiveWindowId() const {
    Display* display = connection_.get();
    const std::optional<Property> active =
        ReadProperty(display, DefaultRootWindow(display), atoms_.activeWindow, XA_WINDOW);
    if (!active || active->numbers.empty() || active->numbers[0] == None) {
        return std::nullopt;
    }
    return static_cast<Window>(active->numbers[0]);
}

std::vector<Window> WindowReader::ClientWindowsTopFirst() const {
    Display* display = connection_.get();
    std::optional<Property> list =
        ReadProperty(display, DefaultRootWindow(display), atoms_.clientListStacking, XA_WINDOW);
    if (!list || list->numbers.empty()) {
        list = ReadProperty(display, DefaultRootWindow(display), atoms_.clientList, XA_WINDOW);
    }
    std::vector<Window> windows;
    if (list) {
        // Both lists go from the bottom (or the oldest) up.
        for (auto window = list->numbers.rbegin(); window != list->numbers.rend(); ++window) {
            windows.push_back(static_cast<Window>(*window));
        }
    }
    return windows;
}

std::optional<ForegroundWindow> WindowReader::ActiveWindow() const {
    const std::optional<Window> active = ActiveWindowId();
    return active ? Describe(*active) : std::nullopt;
}

std::optional<ForegroundWindow> WindowReader::Describe(Window window) const {
    Display* display = connection_.get();
    const std::optional<Property> wmClass = ReadProperty(display, window, XA_WM_CLASS, XA_STRING);
    const std::optional<Property> pid = ReadProperty(display, window, atoms_.netWmPid, XA_CARDINAL);
    const std::optional<std::u16string> title = Title(window);
    if (!wmClass || !pid || !title) {
        return std::nullopt;
    }
    ForegroundWindow described;
    described.windowClass = ClassPart(wmClass->bytes);
    described.title = *title;
    described.pid =
        pid->numbers.empty() ? ClientPid(window) : static_cast<std::uint32_t>(pid->numbers[0]);
    described.executable = ExecutableOfProcess(described.pid);
    return described;
}

// _NET_WM_NAME (UTF-8), else WM_NAME in whichever encoding the program chose.
std::optional<std::u16string> WindowReader::Title(Window window) const {
    Display* display = connection_.get();
    const std::optional<Property> netName =
        ReadProperty(display, window, atoms_.netWmName, atoms_.utf8String);
    if (!netName) {
        return std::nullopt;
    }
    if (netName->type == atoms_.utf8String) {
        return Tambo::Utf8ToUtf16(netName->bytes);
    }
    const std::optional<Property> name = ReadProperty(display, window, XA_WM_NAME, AnyPropertyType);
    if (!name) {
        return std::nullopt;
    }
    if (name->type == atoms_.utf8String) {
        return Tambo::Utf8ToUtf16(name->bytes);
    }
    if (name->type == atoms_.compoundText) {
        return CompoundTextToUtf16(name->bytes);
    }
    return Latin1ToUtf16(name->bytes);
}

std::u16string WindowReader::CompoundTextToUtf16(std::string bytes) const {
    XTextProperty text{reinterpret_cast<unsigned char*>(bytes.data()), atoms_.compoundText, 8,
                       bytes.size()};
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(connection_.get(), &text, &list, &count) < Success ||
        list == nullptr) {
        return Latin1ToUtf16(bytes);  // at least its ASCII comes through
    }
    std::string utf8;
    for (int i = 0; i < count; ++i) {
        utf8 += list[i];
    }
    XFreeStringList(list);
    return Tambo::Utf8ToUtf16(utf8);
}

// The process of the client that created `window`, as the server knows it from the
// connection; 0 when the server cannot tell (a client on another machine).
std::uint32_t WindowReader::ClientPid(Window window) const {
    if (!hasClientPids_) {
        return 0;
    }
    XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(connection_.get(), 1, &spec, &count, &ids) != Success) {
        return 0;
    }
    std::uint32_t pid = 0;
    for (long i = 0; i < count; ++i) {
        if (const pid_t found = XResGetClientPid(&ids[i]); found > 0) {
            pid = static_cast<std::uint32_t>(found);
        }
    }
    XResClientIdsDestroy(count, ids);
    return pid;
}

}  // namespace platform_x11
