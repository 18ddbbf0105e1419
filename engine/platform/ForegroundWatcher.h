#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Tambo::platform {

// The program whose window is in front (has the desktop's focus), as automatic profiles match it.
struct ForegroundWindow {
    // The executable's file name without its folder ("xterm", "GSPro.exe"). For a Windows
    // program run by Wine or Proton, the .exe's name, not the loader's.
    std::u16string executable;
    std::u16string windowClass;  // X11: WM_CLASS's class part; Win32: the window class name
    std::u16string title;
    std::uint32_t pid = 0;  // 0 when the desktop does not say
    // The program runs with more rights than this one (elevated on Windows): the system drops
    // input injected into it.
    bool inputBlocked = false;

    bool operator==(const ForegroundWindow&) const = default;
};

// What ForegroundWatcher::BringToFront did.
enum class BringToFrontResult {
    kInFront,           // a window of the program is in front: it was already, or it came
    kNoWindow,          // no window of the program is open
    kNotInFrontInTime,  // one was asked to come to the front, but was not in front in time
    kUnsupported,       // this desktop lets no program bring another one's window forward
};

// Tells when another window comes to the front, as the desktop reports it (event-driven: the
// desktop's own notifications, never a polling loop).
class ForegroundWatcher {
public:
    // Called on the watcher's own thread, once per change of the window in front (a window that
    // comes to the front again after another one counts again). Keep it short.
    using Changed = std::function<void(const ForegroundWindow&)>;
    // Whether a window belongs to the program asked for.
    using WindowTest = std::function<bool(const ForegroundWindow&)>;

    virtual ~ForegroundWatcher() = default;

    // The window in front now; empty when there is none (an empty desktop).
    virtual std::optional<ForegroundWindow> Current() = 0;
    // Starts watching (once); `changed` runs for every later change.
    virtual void Start(Changed changed) = 0;
    // Stops watching and waits for the watcher's thread; no call of `changed` runs afterwards.
    // Idempotent; the destructor stops too.
    virtual void Stop() = 0;

    // Brings a window of the program that `isProgram` recognises to the front (restoring it when
    // minimised) and waits, for the desktop's own notice and at most `timeout`, until a window of
    // the program is in front. One in front already counts at once. Any thread; it does not
    // need Start, and it reports through `Changed` like any other change.
    virtual BringToFrontResult BringToFront(const WindowTest& /*isProgram*/,
                                            std::chrono::milliseconds /*timeout*/) {
        return BringToFrontResult::kUnsupported;
    }
};

}  // namespace Tambo::platform
