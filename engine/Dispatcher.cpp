#include "Dispatcher.h"

#include <exception>
#include <utility>

#include "platform/ThreadName.h"

namespace Tambo {

Dispatcher::Dispatcher(EventQueue& queue, const BoxModels& models,
                       std::shared_ptr<const ActiveProfileSource> profiles, Reports reports)
    : queue_(queue),
      models_(models),
      profiles_(std::move(profiles)),
      reports_(std::move(reports)) {}

Dispatcher::~Dispatcher() {
    Stop();
}

void Dispatcher::StartDispatcher() {
    if (!thread_.Running()) {
        thread_.Start([this](const platform::StopSignal& stop) { Loop(stop); });
    }
}

void Dispatcher::Stop() {
    thread_.StopAndJoin();
    ReleaseHeldKeys();
}

void Dispatcher::ReleaseHeldKeys() {
    std::vector<Report> pending;
    {
        std::lock_guard lock(playMutex_);
        ReleaseHeldLocked(pending);
    }
    for (const Report& report : pending) {
        report();
    }
}

void Dispatcher::ReleaseHeldLocked(std::vector<Report>& pending) {
    holds_.DropAll();  // a press waiting for its hold time plays nothing now
    std::map<std::uint32_t, CommandPtr> held;
    held.swap(heldCommands_);
    for (const auto& [code, command] : held) {
        Release(command, pending);
    }
}

void Dispatcher::Release(const CommandPtr& command, std::vector<Report>& pending) {
    try {
        command->Release();
    } catch (const std::exception& error) {
        pending.push_back(PlayFailedReport(error));
    }
}

Dispatcher::Report Dispatcher::PlayFailedReport(const std::exception& error) const {
    if (!reports_.playFailed) {
        return [] {};
    }
    return [report = reports_.playFailed, text = std::string(error.what())] { report(text); };
}

void Dispatcher::SetPressGate(std::shared_ptr<PressGate> gate) {
    std::lock_guard lock(playMutex_);
    gate_ = std::move(gate);
}

bool Dispatcher::MayPlay(const PlayableProfile& profile, std::vector<Report>& pending) {
    if (!gate_) {
        return true;
    }
    try {
        PressGate::Verdict verdict =
            gate_->MayPlay(profile, [this, &pending] { ReleaseHeldLocked(pending); });
        if (verdict.tell) {
            pending.push_back(std::move(verdict.tell));
        }
        return verdict.play;
    } catch (const std::exception& error) {
        pending.push_back(PlayFailedReport(error));
        return false;
    }
}

bool Dispatcher::DropTurnedDown(const ControllerEvent& event) {
    switch (event.pressed) {
        case ControllerEvent::kDown:
            turnedDown_.erase(event.code);  // a new press asks again
            return false;
        case ControllerEvent::kRepeat:
            return turnedDown_.count(event.code) != 0;
        case ControllerEvent::kUp:
            return turnedDown_.erase(event.code) != 0;
        default:
            return false;
    }
}

void Dispatcher::SetDispatchPaused(bool paused) {
    dispatchPaused = paused;
    queue_.HandTo(paused ? EventQueue::Consumer::kCapture : EventQueue::Consumer::kDispatcher);
}

void Dispatcher::Loop(const platform::StopSignal& stop) {
    NameThisThread("pindeck-dispatch");
    std::vector<Report> pending;
    while (!stop.Requested()) {
        std::optional<HoldTracker::Clock::time_point> holdDue;
        {
            std::lock_guard lock(playMutex_);
            holdDue = holds_.NextDue();
        }
        // Woken by events, or when a held button's hold action is due.
        const std::vector<ControllerEvent> events =
            queue_.WaitAndTake(EventQueue::Consumer::kDispatcher, stop,
                               holdDue.value_or(std::chrono::steady_clock::time_point::max()));
        {
            std::lock_guard lock(playMutex_);
            HandleEvents(events, pending);
            PlayDueHolds(pending);
        }
        // Reported without the lock, so a report may call back into the dispatcher.
        for (const Report& report : pending) {
            report();
        }
        pending.clear();
    }
}

void Dispatcher::HandleEvents(const std::vector<ControllerEvent>& events,
                              std::vector<Report>& pending) {
    for (const ControllerEvent& event : events) {
        if (!HandleEvent(event, pending)) {
            return;
        }
    }
}

bool Dispatcher::HandleEvent(const ControllerEvent& event, std::vector<Report>& pending) {
    if (event.code == C_Code::kDeviceLost || event.code == C_Code::kDeviceBack) {
        if (event.code == C_Code::kDeviceLost) {
            ReleaseHeldLocked(pending);  // the up events of held buttons will never come
        }
        const auto& report = event.code == C_Code::kDeviceLost ? reports_.showControllerLost
                                                               : reports_.showControllerBack;
        if (report) {
            pending.push_back(report);
        }
        return false;  // what arrived behind a device report is stale
    }
    // What this button's press holds down, whatever the profile now says.
    CommandPtr held;
    if (event.pressed == ControllerEvent::kUp) {
        if (const auto found = heldCommands_.find(event.code); found != heldCommands_.end()) {
            held = found->second;
            heldCommands_.erase(found);
        }
    }
    const std::shared_ptr<const PlayableProfile> profile = profiles_->ActivePlayable();
    SequencePtr sequence;
    if (profile && !DropTurnedDown(event)) {
        const std::int32_t slot =
            models_.SlotForCode(profile->BoxConfiguration(), static_cast<std::int32_t>(event.code));
        sequence = profile->Slot(slot);
        if (HandleHoldSlot(event, profile.get(), slot, sequence, pending)) {
            sequence = nullptr;  // the tracker decides what plays
        } else if (sequence) {
            Play(event, *profile, sequence, pending);
        }
    }
    // A release the current slot does not make itself (the profile changed or went away while
    // the button was down) is made here, so the key does not stay down.
    if (held && (!sequence || sequence->commands.empty() || sequence->commands.front() != held)) {
        Release(held, pending);
    }
    return profile != nullptr;  // with no profile, the rest of the batch plays nothing either
}

bool Dispatcher::HandleHoldSlot(const ControllerEvent& event, const PlayableProfile* profile,
                                std::int32_t slot, const SequencePtr& sequence,
                                std::vector<Report>& pending) {
    switch (event.pressed) {
        case ControllerEvent::kDown: {
            SequencePtr hold = profile->HoldSlot(slot);
            if (!hold) {
                return false;
            }
            holds_.Down(event.code, profile, sequence, std::move(hold), HoldTracker::Clock::now(),
                        std::chrono::milliseconds(holdTimeMs_.load()));
            return true;
        }
        case ControllerEvent::kUp:
            if (!holds_.Tracks(event.code)) {
                return false;
            }
            if (const SequencePtr tap = holds_.Up(event.code, profile)) {
                PlayOnce(*profile, tap, pending);
            }
            return true;
        case ControllerEvent::kRepeat:
            return holds_.Tracks(event.code);  // no repeats for a slot with a hold action
        default:
            return false;
    }
}

void Dispatcher::PlayOnce(const PlayableProfile& profile, const SequencePtr& sequence,
                          std::vector<Report>& pending) {
    if (!MayPlay(profile, pending)) {
        return;
    }
    // Whole, on a player thread (a key goes down and, after the press-release pause, up again),
    // without keeping this thread from the next button.
    try {
        sequence->Run();
    } catch (const std::exception& error) {
        pending.push_back(PlayFailedReport(error));
    }
}

void Dispatcher::PlayDueHolds(std::vector<Report>& pending) {
    const std::shared_ptr<const PlayableProfile> profile = profiles_->ActivePlayable();
    for (const SequencePtr& hold : holds_.TakeDue(HoldTracker::Clock::now(), profile.get())) {
        PlayOnce(*profile, hold, pending);
    }
}

void Dispatcher::Play(const ControllerEvent& event, const PlayableProfile& profile,
                      const SequencePtr& sequence, std::vector<Report>& pending) {
    const auto& commands = sequence->commands;
    if (event.pressed == ControllerEvent::kDown && !commands.empty() &&
        !MayPlay(profile, pending)) {
        turnedDown_.insert(event.code);
        return;
    }
    try {
        switch (event.pressed) {
            case ControllerEvent::kDown:
                if (commands.size() == 1) {
                    heldCommands_[event.code] = commands.front();
                    commands.front()->Press();
                } else if (commands.size() > 1) {
                    sequence->Run();
                }
                break;
            case ControllerEvent::kUp:
                if (!commands.empty()) {
                    commands.front()->Release();
                }
                break;
            case ControllerEvent::kRepeat:
                if (commands.size() == 1) {
                    commands.front()->Repeat();
                }
                break;
            default:
                break;
        }
    } catch (const std::exception& error) {
        // One failed play must not end dispatching for the rest of the session.
        pending.push_back(PlayFailedReport(error));
    }
}

}  // namespace Tambo
