#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ActiveProfileSource.h"
#include "BoxModels.h"
#include "ControllerEvent.h"
#include "EventQueue.h"
#include "HoldTracker.h"
#include "PressGate.h"
#include "platform/StoppableThread.h"

namespace Tambo {

// Turns controller events into play: translates each code into a slot of the active profile's
// box model and plays that slot. A one-command slot plays live (Press on down, Repeat while
// held, Release on up); a longer one plays whole on its own thread when the button goes down.
class Dispatcher {
public:
    // Called on the dispatcher thread after it has let go of its locks, so a report
    // may call back into the dispatcher (pause it, release held keys). playFailed may also run
    // on the thread that calls ReleaseHeldKeys or Stop. Reports hold up dispatching while they
    // run: keep them short (post the real work elsewhere).
    struct Reports {
        std::function<void()> showControllerLost;
        std::function<void()> showControllerBack;
        // A command or a play that raised an error; the dispatcher goes on with the next event.
        std::function<void(const std::string&)> playFailed;
    };

    Dispatcher(EventQueue& queue, const BoxModels& models,
               std::shared_ptr<const ActiveProfileSource> profiles, Reports reports);
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Starts the dispatch loop on its own thread (once).
    void StartDispatcher();
    // Ends the loop and waits for it; keys still held down by a live slot are released.
    void Stop();
    // Releases what held one-command slots still hold down (the box was switched off, or the
    // program is leaving), so no key or button stays down in the target program.
    void ReleaseHeldKeys();

    // While paused the dispatcher hands the event queue over to a capture and takes no events
    // until it is resumed; events that arrive meanwhile are the capture's.
    void SetDispatchPaused(bool paused);
    bool DispatchPaused() const { return dispatchPaused.load(); }

    // How long a button of a slot with a hold action is held before the hold action plays. Any
    // thread.
    static constexpr std::chrono::milliseconds kDefaultHoldTime{500};
    void SetHoldTime(std::chrono::milliseconds holdTime) { holdTimeMs_ = holdTime.count(); }

    // What every press asks before it plays; none lets every press play. A press it turns down
    // plays nothing, neither its repeats nor its release. Any thread.
    void SetPressGate(std::shared_ptr<PressGate> gate);

private:
    using Report = std::function<void()>;

    void Loop(const platform::StopSignal& stop);
    // Handles the taken events in order (all of them, or up to a device report that discards the
    // rest). Call with `playMutex` held; the reports it produces are added to `pending`.
    void HandleEvents(const std::vector<ControllerEvent>& events, std::vector<Report>& pending);
    // False when the events behind this one are to be dropped.
    bool HandleEvent(const ControllerEvent& event, std::vector<Report>& pending);
    void Play(const ControllerEvent& event, const PlayableProfile& profile,
              const SequencePtr& sequence, std::vector<Report>& pending);
    // Asks the gate, if any; a gate that fails turns the press down.
    bool MayPlay(const PlayableProfile& profile, std::vector<Report>& pending);
    // The repeats and the release of a press the gate turned down: dropped. True when dropped.
    bool DropTurnedDown(const ControllerEvent& event);
    // A button of a slot with a hold action: true when the tracker took the event.
    bool HandleHoldSlot(const ControllerEvent& event, const PlayableProfile* profile,
                        std::int32_t slot, const SequencePtr& sequence,
                        std::vector<Report>& pending);
    // A short press of such a slot, or its hold action: the sequence plays once.
    void PlayOnce(const PlayableProfile& profile, const SequencePtr& sequence,
                  std::vector<Report>& pending);
    // The hold actions whose time has come play, each once. Call with `playMutex` held.
    void PlayDueHolds(std::vector<Report>& pending);
    // Call with `playMutex` held.
    void ReleaseHeldLocked(std::vector<Report>& pending);
    void Release(const CommandPtr& command, std::vector<Report>& pending);
    Report PlayFailedReport(const std::exception& error) const;

    EventQueue& queue_;
    const BoxModels& models_;
    std::shared_ptr<const ActiveProfileSource> profiles_;
    Reports reports_;
    std::atomic<bool> dispatchPaused{false};
    // Held while events are played and while held keys are released, so the two never interleave.
    std::mutex playMutex_;
    // Live one-command slots whose button is down, by controller code (guarded by playMutex):
    // released when the device is lost, the profile is switched or dispatching ends.
    std::map<std::uint32_t, CommandPtr> heldCommands_;
    // The buttons down on slots with a hold action (guarded by playMutex).
    HoldTracker holds_;
    std::shared_ptr<PressGate> gate_;     // guarded by playMutex
    std::set<std::uint32_t> turnedDown_;  // codes whose press the gate turned down
    std::atomic<std::int64_t> holdTimeMs_{kDefaultHoldTime.count()};
    StoppableThread thread_;
};

}  // namespace Tambo
