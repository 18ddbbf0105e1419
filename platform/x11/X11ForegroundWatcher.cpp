#include "X11ForegroundWatcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "X11Connection.h"
#include "X11WindowActivator.h"
#include "X11WindowReader.h"
#include "engine/platform/StoppableThread.h"
#include "engine/platform/ThreadName.h"
#include "platform/linux/WakeEvent.h"

namespace platform_x11 {

using platform_linux::WakeEvent;

namespace {

using Tambo::platform::ForegroundWindow;

class X11ForegroundWatcher final : public Tambo::platform::ForegroundWatcher {
public:
    X11ForegroundWatcher(X11Connection queries, X11Connection listener, const WindowAtoms& atoms,
                         WakeEvent wake, std::string displayName)
        : queries_(std::move(queries), atoms),
          displayName_(std::move(displayName)),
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

    // On a connection of its own, opened the first time: a watcher that only watches needs none.
    Tambo::platform::BringToFrontResult BringToFront(const WindowTest& isProgram,
                                                     std::chrono::milliseconds timeout) override {
        X11WindowActivator* activator = Activator();
        return activator ? activator->BringToFront(isProgram, timeout)
                         : Tambo::platform::BringToFrontResult::kUnsupported;
    }

private:
    X11WindowActivator* Activator() {
        std::lock_guard lock(activatorMutex_);
        if (!activator_) {
            std::string whyNot;
            std::optional<X11Connection> connection =
                X11Connection::Open(displayName_.empty() ? nullptr : displayName_.c_str(), whyNot);
            if (connection) {
                const WindowAtoms atoms = InternWindowAtoms(connection->get());
                activator_ = std::make_unique<X11WindowActivator>(
                    WindowReader(std::move(*connection), atoms));
            }
        }
        return activator_.get();
    }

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

    const std::string displayName_;  // empty: DISPLAY's
    std::mutex activatorMutex_;      // guards activator_
    std::unique_ptr<X11WindowActivator> activator_;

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
    const WindowAtoms atoms = InternWindowAtoms(queries->get());
    return std::make_unique<X11ForegroundWatcher>(std::move(*queries), std::move(*listener), atoms,
                                                  std::move(wake), displayName ? displayName : "");
}

}  // namespace platform_x11
