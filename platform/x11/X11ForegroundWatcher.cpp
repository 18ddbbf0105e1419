#include "X11ForegroundWatcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <poll.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "X11Connection.h"
#include "engine/platform/StoppableThread.h"
#include "engine/platform/Text.h"
#include "engine/platform/ThreadName.h"
#include "platform/linux/ProcessExecutable.h"
#include "platform/linux/WakeEvent.h"

namespace platform_x11 {

using platform_linux::ExecutableOfProcess;
using platform_linux::WakeEvent;

namespace {

using Tambo::platform::ForegroundWindow;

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

struct Atoms {
    Atom activeWindow = None;
    Atom netWmName = None;
    Atom netWmPid = None;
    Atom utf8String = None;
    Atom compoundText = None;
};

Atoms InternAtoms(Display* display) {
    char* names[] = {const_cast<char*>("_NET_ACTIVE_WINDOW"), const_cast<char*>("_NET_WM_NAME"),
                     const_cast<char*>("_NET_WM_PID"), const_cast<char*>("UTF8_STRING"),
                     const_cast<char*>("COMPOUND_TEXT")};
    Atom atoms[5] = {};
    XInternAtoms(display, names, 5, False, atoms);
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4]};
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

// Reads what is known about windows through one connection, used by one thread at a time.
class WindowReader {
public:
    WindowReader(X11Connection connection, const Atoms& atoms)
        : connection_(std::move(connection)),
          atoms_(atoms),
          hasClientPids_(HasClientPids(connection_.get())) {
        // A window in front may be destroyed between the notification and the reads of its
        // properties, which then fail with BadWindow: that is no reason to end the program.
        FailRepliedRequestsOnError(connection_.get());
    }

    Display* get() const { return connection_.get(); }
    Atom ActiveWindowAtom() const { return atoms_.activeWindow; }

    // Empty when no window is in front, or the one in front went before it could be read.
    std::optional<ForegroundWindow> ActiveWindow() const {
        Display* display = connection_.get();
        const std::optional<Property> active =
            ReadProperty(display, DefaultRootWindow(display), atoms_.activeWindow, XA_WINDOW);
        if (!active || active->numbers.empty() || active->numbers[0] == None) {
            return std::nullopt;
        }
        return Describe(static_cast<Window>(active->numbers[0]));
    }

private:
    std::optional<ForegroundWindow> Describe(Window window) const {
        Display* display = connection_.get();
        const std::optional<Property> wmClass =
            ReadProperty(display, window, XA_WM_CLASS, XA_STRING);
        const std::optional<Property> pid =
            ReadProperty(display, window, atoms_.netWmPid, XA_CARDINAL);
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
    std::optional<std::u16string> Title(Window window) const {
        Display* display = connection_.get();
        const std::optional<Property> netName =
            ReadProperty(display, window, atoms_.netWmName, atoms_.utf8String);
        if (!netName) {
            return std::nullopt;
        }
        if (netName->type == atoms_.utf8String) {
            return Tambo::Utf8ToUtf16(netName->bytes);
        }
        const std::optional<Property> name =
            ReadProperty(display, window, XA_WM_NAME, AnyPropertyType);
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

    std::u16string CompoundTextToUtf16(std::string bytes) const {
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
    std::uint32_t ClientPid(Window window) const {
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

    X11Connection connection_;
    const Atoms atoms_;
    const bool hasClientPids_;
};

class X11ForegroundWatcher final : public Tambo::platform::ForegroundWatcher {
public:
    X11ForegroundWatcher(X11Connection queries, X11Connection listener, const Atoms& atoms,
                         WakeEvent wake)
        : queries_(std::move(queries), atoms),
          listener_(std::move(listener), atoms),
          wake_(std::move(wake)) {
        // Selected before anything is read, and taken by the server before the factory returns,
        // so no change after that is missed.
        XSelectInput(listener_.get(), DefaultRootWindow(listener_.get()), PropertyChangeMask);
        XSync(listener_.get(), False);
    }

    ~X11ForegroundWatcher() override { Stop(); }

    std::optional<ForegroundWindow> Current() override {
        std::lock_guard lock(queriesMutex_);
        return queries_.ActiveWindow();
    }

    void Start(Changed changed) override {
        std::lock_guard lock(controlMutex_);
        if (started_) {
            return;
        }
        started_ = true;
        changed_ = std::move(changed);
        // Read before Start returns: a window brought to the front after it is a change.
        lastReported_ = listener_.ActiveWindow();
        thread_.Start([this](const Tambo::platform::StopSignal& stop) { Listen(stop); });
    }

    void Stop() override {
        std::lock_guard lock(controlMutex_);
        thread_.StopAndJoin();
    }

private:
    void Listen(const Tambo::platform::StopSignal& stop) {
        Tambo::NameThisThread("pindeck-xfront");
        const auto wakeOnStop = stop.OnRequest([this] { wake_.Signal(); });
        Display* display = listener_.get();
        while (!stop.Requested()) {
            // Several notifications read together are one look at the window in front now.
            bool activeChanged = false;
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                activeChanged =
                    activeChanged || (event.type == PropertyNotify &&
                                      event.xproperty.atom == listener_.ActiveWindowAtom());
            }
            if (activeChanged) {
                // Its reads are round trips, which may queue more notifications inside Xlib,
                // where poll() would not see them: they are taken first.
                ReportChange();
                continue;
            }
            pollfd fds[] = {{ConnectionNumber(display), POLLIN, 0}, {wake_.Fd(), POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            // A lost server ends the watching.
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                return;
            }
        }
    }

    // An empty desktop, or a window that went before it could be read, is no change: the next
    // window reported is compared with the last one reported.
    void ReportChange() {
        std::optional<ForegroundWindow> now = listener_.ActiveWindow();
        if (!now || now == lastReported_) {
            return;
        }
        lastReported_ = now;
        changed_(*now);
    }

    std::mutex queriesMutex_;  // guards queries_; never held with controlMutex_
    WindowReader queries_;

    std::mutex controlMutex_;  // serialises Start and Stop
    bool started_ = false;

    // Used by Start, then by the listener thread only.
    WindowReader listener_;
    WakeEvent wake_;
    Changed changed_;
    std::optional<ForegroundWindow> lastReported_;
    Tambo::StoppableThread thread_;  // declared last: joined before the members it uses go
};

}  // namespace

std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenX11ForegroundWatcher(
    const char* displayName, std::string& whyNot) {
    std::optional<X11Connection> queries = X11Connection::Open(displayName, whyNot);
    std::optional<X11Connection> listener =
        queries ? X11Connection::Open(displayName, whyNot) : std::nullopt;
    if (!listener) {
        return nullptr;
    }
    WakeEvent wake;
    if (!wake.Valid()) {
        whyNot = "cannot create the window watcher's wake-up event";
        return nullptr;
    }
    // Atoms are the server's: interned once, they serve both connections.
    const Atoms atoms = InternAtoms(queries->get());
    return std::make_unique<X11ForegroundWatcher>(std::move(*queries), std::move(*listener), atoms,
                                                  std::move(wake));
}

}  // namespace platform_x11
