#include "ForeignToplevelWatcher.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

#include "SwayIpc.h"
#include "WaylandConnection.h"
#include "engine/platform/StoppableThread.h"
#include "engine/platform/Text.h"
#include "engine/platform/ThreadName.h"
#include "platform/linux/ProcessExecutable.h"
#include "platform/linux/WakeEvent.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace platform_wayland {
namespace {

using Tambo::platform::ForegroundWindow;

// One toplevel as the compositor last described it; events change the pending copy, `done`
// makes it current.
struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
    std::string title;
    bool activated = false;
    std::string pendingAppId;
    std::string pendingTitle;
    bool pendingActivated = false;
};

// What the rules see of a toplevel: an X program under Xwayland keeps its X11 details (its
// WM_CLASS class, its process), a Wayland program has its app_id as its class; the process comes
// from sway's IPC, and without it the app_id stands for the executable.
ForegroundWindow Describe(const Toplevel& toplevel, const std::vector<SwayWindow>* swayWindows) {
    ForegroundWindow window;
    window.title = Tambo::Utf8ToUtf16(toplevel.title);
    window.windowClass = Tambo::Utf8ToUtf16(toplevel.appId);
    const SwayWindow* known = swayWindows != nullptr
                                  ? SwayWindowForToplevel(*swayWindows, toplevel.appId,
                                                          toplevel.title, toplevel.activated)
                                  : nullptr;
    if (known != nullptr) {
        window.pid = known->pid;
        window.executable = platform_linux::ExecutableOfProcess(known->pid);
    }
    if (window.executable.empty()) {
        window.executable = window.windowClass;
    }
    return window;
}

class ForeignToplevelWatcher final : public WaylandForegroundWatcher {
public:
    ForeignToplevelWatcher(std::unique_ptr<WaylandConnection> connection,
                           platform_linux::WakeEvent wake)
        : connection_(std::move(connection)), wake_(std::move(wake)) {
        manager_ = connection_->BindForeignToplevelManager();
        zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kManagerListener, this);
        // The toplevels that exist now, with their details, before anyone asks.
        connection_->Roundtrip();
        connection_->Roundtrip();
        thread_.Start([this](const Tambo::platform::StopSignal& stop) { Listen(stop); });
    }

    ~ForeignToplevelWatcher() override {
        thread_.StopAndJoin();
        for (Toplevel& toplevel : toplevels_) {
            zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
        }
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    }

    std::optional<ForegroundWindow> Current() override {
        std::lock_guard lock(mutex_);
        return current_;
    }

    void Start(Changed changed) override {
        std::lock_guard lock(mutex_);
        if (changed_ || stopped_) {
            return;
        }
        changed_ = std::move(changed);
        // A window brought to the front after Start returns is a change.
        lastReported_ = current_;
    }

    // Calls of `changed` stop here; the compositor is still followed for Current and
    // BringToFront until the watcher goes.
    void Stop() override {
        std::lock_guard callLock(callMutex_);
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_ = nullptr;
    }

    BringToFrontResult BringToFront(const WindowTest& isProgram,
                                    std::chrono::milliseconds timeout) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        const std::optional<std::vector<SwayWindow>> swayWindows = SwayIpc::Windows();
        std::unique_lock lock(mutex_);
        const auto target = std::find_if(toplevels_.begin(), toplevels_.end(), [&](auto& t) {
            return isProgram(Describe(t, swayWindows ? &*swayWindows : nullptr));
        });
        if (target == toplevels_.end()) {
            return BringToFrontResult::kNoWindow;
        }
        zwlr_foreign_toplevel_handle_v1* handle = target->handle;
        if (!target->activated) {
            zwlr_foreign_toplevel_handle_v1_activate(handle, connection_->Seat());
            wl_display_flush(connection_->Display());
        }
        const bool inFront = activated_.wait_until(lock, deadline, [&] {
            const auto found = std::find_if(toplevels_.begin(), toplevels_.end(),
                                            [&](const Toplevel& t) { return t.handle == handle; });
            return found != toplevels_.end() && found->activated;
        });
        return inFront ? BringToFrontResult::kInFront : BringToFrontResult::kNotInFrontInTime;
    }

private:
    static const zwlr_foreign_toplevel_manager_v1_listener kManagerListener;
    static const zwlr_foreign_toplevel_handle_v1_listener kHandleListener;

    Toplevel* Find(zwlr_foreign_toplevel_handle_v1* handle) {
        const auto found = std::find_if(toplevels_.begin(), toplevels_.end(),
                                        [&](const Toplevel& t) { return t.handle == handle; });
        return found != toplevels_.end() ? &*found : nullptr;
    }

    void Added(zwlr_foreign_toplevel_handle_v1* handle) {
        std::lock_guard lock(mutex_);
        Toplevel toplevel;
        toplevel.handle = handle;
        toplevels_.push_back(std::move(toplevel));
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, this);
    }

    // Events of one toplevel, each kept until its `done`.
    void Title(zwlr_foreign_toplevel_handle_v1* handle, const char* title) {
        std::lock_guard lock(mutex_);
        if (Toplevel* toplevel = Find(handle)) {
            toplevel->pendingTitle = title;
        }
    }
    void AppId(zwlr_foreign_toplevel_handle_v1* handle, const char* appId) {
        std::lock_guard lock(mutex_);
        if (Toplevel* toplevel = Find(handle)) {
            toplevel->pendingAppId = appId;
        }
    }
    void State(zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
        std::lock_guard lock(mutex_);
        if (Toplevel* toplevel = Find(handle)) {
            toplevel->pendingActivated = false;
            const auto* state = static_cast<const std::uint32_t*>(states->data);
            for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
                toplevel->pendingActivated =
                    toplevel->pendingActivated ||
                    state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
            }
        }
    }

    // The toplevel's new description is complete. When it has just become the activated one, it
    // is the window in front, a change (as on X11, a new title of the window in front is no
    // change, though Current tells it).
    void Done(zwlr_foreign_toplevel_handle_v1* handle) {
        std::unique_lock lock(mutex_);
        Toplevel* toplevel = Find(handle);
        if (toplevel == nullptr) {
            return;
        }
        const bool cameToFront =
            toplevel->pendingActivated && (!toplevel->activated || activeHandle_ != handle);
        const bool detailsChanged =
            toplevel->appId != toplevel->pendingAppId || toplevel->title != toplevel->pendingTitle;
        toplevel->appId = toplevel->pendingAppId;
        toplevel->title = toplevel->pendingTitle;
        toplevel->activated = toplevel->pendingActivated;
        activated_.notify_all();
        if (!toplevel->activated) {
            if (activeHandle_ == handle) {
                activeHandle_ = nullptr;  // nothing in front until another one says it is
                current_.reset();
            }
            return;
        }
        if (!cameToFront && !detailsChanged) {
            return;
        }
        activeHandle_ = handle;
        const Toplevel snapshot = *toplevel;
        // sway's IPC is asked without the lock: Current and BringToFront need not wait for it.
        lock.unlock();
        const std::optional<std::vector<SwayWindow>> swayWindows = SwayIpc::Windows();
        Update(handle, Describe(snapshot, swayWindows ? &*swayWindows : nullptr), cameToFront);
    }

    void Closed(zwlr_foreign_toplevel_handle_v1* handle) {
        std::lock_guard lock(mutex_);
        if (activeHandle_ == handle) {
            activeHandle_ = nullptr;
            current_.reset();
        }
        toplevels_.remove_if([&](const Toplevel& t) { return t.handle == handle; });
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
        activated_.notify_all();
    }

    // The window in front is now `described`; a window that came to the front is reported, but
    // only when it differs from the one reported last.
    void Update(zwlr_foreign_toplevel_handle_v1* handle, const ForegroundWindow& described,
                bool cameToFront) {
        std::lock_guard callLock(callMutex_);
        Changed changed;
        {
            std::lock_guard lock(mutex_);
            if (activeHandle_ != handle) {
                return;  // another one came to the front meanwhile
            }
            current_ = described;
            if (!cameToFront || !changed_ || lastReported_ == described) {
                return;
            }
            lastReported_ = described;
            changed = changed_;
        }
        changed(described);
    }

    void Listen(const Tambo::platform::StopSignal& stop) {
        Tambo::NameThisThread("pindeck-wlfront");
        const auto wakeOnStop = stop.OnRequest([this] { wake_.Signal(); });
        wl_display* display = connection_->Display();
        while (!stop.Requested()) {
            while (wl_display_prepare_read(display) != 0) {
                wl_display_dispatch_pending(display);
            }
            wl_display_flush(display);
            pollfd fds[] = {{wl_display_get_fd(display), POLLIN, 0}, {wake_.Fd(), POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR) {
                wl_display_cancel_read(display);
                return;
            }
            if (fds[0].revents & POLLIN) {
                if (wl_display_read_events(display) < 0) {
                    return;  // the compositor went away: nothing more will come
                }
            } else {
                wl_display_cancel_read(display);
                if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                    return;
                }
            }
            if (wl_display_dispatch_pending(display) < 0) {
                return;
            }
        }
    }

    const std::unique_ptr<WaylandConnection> connection_;
    platform_linux::WakeEvent wake_;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;

    // Serialises the calls of `changed` with Stop, so none runs after Stop returns. Taken
    // before mutex_, never after it.
    std::mutex callMutex_;
    std::mutex mutex_;                   // guards everything below
    std::condition_variable activated_;  // a toplevel's activation changed
    std::list<Toplevel> toplevels_;
    zwlr_foreign_toplevel_handle_v1* activeHandle_ = nullptr;
    std::optional<ForegroundWindow> current_;
    Changed changed_;
    bool stopped_ = false;
    std::optional<ForegroundWindow> lastReported_;

    Tambo::StoppableThread thread_;  // declared last: joined before the members it uses go
};

const zwlr_foreign_toplevel_manager_v1_listener ForeignToplevelWatcher::kManagerListener = {
    [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
        static_cast<ForeignToplevelWatcher*>(data)->Added(handle);
    },
    [](void*, zwlr_foreign_toplevel_manager_v1*) {},
};

const zwlr_foreign_toplevel_handle_v1_listener ForeignToplevelWatcher::kHandleListener = {
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title) {
        static_cast<ForeignToplevelWatcher*>(data)->Title(handle, title);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId) {
        static_cast<ForeignToplevelWatcher*>(data)->AppId(handle, appId);
    },
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
        static_cast<ForeignToplevelWatcher*>(data)->State(handle, states);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) {
        static_cast<ForeignToplevelWatcher*>(data)->Done(handle);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) {
        static_cast<ForeignToplevelWatcher*>(data)->Closed(handle);
    },
    [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
};

}  // namespace

std::unique_ptr<WaylandForegroundWatcher> OpenForeignToplevelWatcher(const char* displayName,
                                                                     std::string& whyNot) {
    std::unique_ptr<WaylandConnection> connection =
        WaylandConnection::Open(displayName, Needs::kForeignToplevels, whyNot);
    if (!connection) {
        return nullptr;
    }
    platform_linux::WakeEvent wake;
    if (!wake.Valid()) {
        whyNot = "cannot create the window watcher's wake-up event";
        return nullptr;
    }
    return std::make_unique<ForeignToplevelWatcher>(std::move(connection), std::move(wake));
}

}  // namespace platform_wayland
