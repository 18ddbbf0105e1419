#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ControllerEvent.h"
#include "EventQueue.h"
#include "platform/Joystick.h"
#include "platform/StoppableThread.h"

namespace Tambo {

// The button box: opens the controller that its chooser picks among those plugged in and, while
// polling, reads it every 16 ms and turns every change into controller events in the event queue,
// with auto-repeat for held buttons. A button that went down and came up between two reads still
// yields its down and its up event, in order, in that tick (from the edges the device reports).
//
// Threads: Connect, StartPolling, StopPolling, Disconnect, Acquired and Polling may be called
// from any thread except the polling thread itself (in practice the user interface's or the
// command line's main thread); calls are serialised. The polling thread runs RunTick only.
// Locks: `controlMutex` (start and stop) may be held while `deviceMutex` is taken, never the
// other way round; a tick takes only `deviceMutex`, so stopping can wait for the thread while
// holding `controlMutex`.
class BoxDevice {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kPollPeriod = std::chrono::milliseconds(16);
    static constexpr auto kRepeatDelay = std::chrono::milliseconds(500);
    static constexpr auto kRepeatInterval = std::chrono::milliseconds(30);
    // How often polling for a box that is not there yet tries to open it.
    static constexpr auto kArrivalRetryPeriod = std::chrono::seconds(1);

    // Which of the controllers plugged in is the box; none when none of them is.
    using Chooser = std::function<std::optional<platform::JoystickIdentity>(
        const std::vector<platform::JoystickInfo>&)>;

    // `exclusive` is asked each time the controller is actually opened. Until a chooser is set,
    // the first controller of the list is the box.
    BoxDevice(std::shared_ptr<platform::Joystick> joystick, EventQueue& queue,
              std::function<bool()> exclusive);
    ~BoxDevice();
    BoxDevice(const BoxDevice&) = delete;
    BoxDevice& operator=(const BoxDevice&) = delete;

    // Opens and acquires the controller; true at once when it already is.
    bool Connect();
    // Starts the polling thread; false when the controller is not acquired.
    bool StartPolling();
    // Starts the polling thread for a box that is not there yet: it is opened when it arrives
    // (tried every kArrivalRetryPeriod), which reaches the queue as the box coming back.
    void StartPollingForArrival();
    // Stops the polling thread and waits for it (the thread sees the request at its next tick,
    // at most one period later; a tick in progress finishes first).
    void StopPolling();
    // Stops polling and releases the controller.
    void Disconnect();

    bool Acquired() const;
    bool Polling() const;

    // Says from now on which controller is the box. When it picks another one than the box read
    // now, that one is let go at once (while polling: a "lost" report, and the new one is opened
    // at the next tick, reported as "back").
    void SetChooser(Chooser chooser);
    // The controller read now (or last, while it cannot be read); empty before one was opened.
    std::optional<platform::JoystickInfo> CurrentBox() const;

    // One polling tick at time `now`: reads the controller and appends what changed. The polling
    // thread runs this every period; tests call it directly with their own clock.
    void RunTick(Clock::time_point now);

private:
    struct TimedCode {
        Clock::time_point since;
        std::uint32_t code;
    };

    // The edges first, in order, then whatever the state still differs by (edges a device did
    // not report); `previousState` ends as the state read.
    void AddChanges(const platform::JoystickReading& reading, std::vector<ControllerEvent>& events);
    void AddStateChanges(const platform::JoystickState& current,
                         std::vector<ControllerEvent>& events);
    void TrackHeldButtons(const std::vector<ControllerEvent>& events, Clock::time_point now);
    void AddRepeats(Clock::time_point now, std::vector<ControllerEvent>& events);
    void PollUntilStopped(const platform::StopSignal& stop);
    // Opens the controller the chooser picks and reads its state; call with deviceMutex held.
    bool OpenLocked();
    // The identity the chooser picks now; call with deviceMutex held.
    std::optional<platform::JoystickIdentity> PickLocked();
    // A tick while the box is not open: tries to open it when a retry is due. Call with
    // deviceMutex held; true when it opened.
    bool OpenIfArrivedLocked(Clock::time_point now);
    // Lets go of the controller; call with deviceMutex held.
    void CloseLocked();
    void StopPollingLocked();

    std::shared_ptr<platform::Joystick> joystick_;
    EventQueue& queue_;
    std::function<bool()> exclusive_;

    // Guards the device state against Connect/Disconnect on another thread during a tick.
    mutable std::mutex deviceMutex_;
    bool opened_ = false;
    bool acquired = false;
    platform::JoystickState previousState;
    Chooser chooser_;
    std::optional<platform::JoystickInfo> current_;

    // Touched by ticks only (ticks never overlap).
    std::vector<TimedCode> heldList;
    std::vector<TimedCode> repeatList;

    // Guards starting and stopping the polling thread.
    mutable std::mutex controlMutex_;
    StoppableThread pollingThread;
    // Polling for a box that is not there yet, and when to try it next (guarded by deviceMutex).
    bool awaitingArrival_ = false;
    Clock::time_point nextArrivalTry_{};
};

}  // namespace Tambo
