#include "BoxDevice.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/ThreadName.h"

namespace Tambo {

using platform::JoystickIdentity;
using platform::JoystickInfo;
using platform::JoystickReading;
using platform::JoystickState;

namespace {

std::optional<JoystickIdentity> FirstController(const std::vector<JoystickInfo>& plugged) {
    if (plugged.empty()) {
        return std::nullopt;
    }
    return plugged.front().identity;
}

long long WholeMilliseconds(BoxDevice::Clock::duration elapsed) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

// The events of one axis that moved: its maximum end first, then its minimum end.
void AddAxisChanges(std::int32_t previous, std::int32_t current, std::uint32_t maxCode,
                    std::uint32_t minCode, std::vector<ControllerEvent>& events) {
    if (previous == current) {
        return;
    }
    if (current == JoystickState::kAxisMax)
        events.push_back({ControllerEvent::kDown, maxCode});
    if (previous == JoystickState::kAxisMax)
        events.push_back({ControllerEvent::kUp, maxCode});
    if (current == JoystickState::kAxisMin)
        events.push_back({ControllerEvent::kDown, minCode});
    if (previous == JoystickState::kAxisMin)
        events.push_back({ControllerEvent::kUp, minCode});
}

}  // namespace

BoxDevice::BoxDevice(std::shared_ptr<platform::Joystick> joystick, EventQueue& queue,
                     std::function<bool()> exclusive)
    : joystick_(std::move(joystick)),
      queue_(queue),
      exclusive_(std::move(exclusive)),
      chooser_(FirstController) {}

BoxDevice::~BoxDevice() {
    StopPolling();
}

bool BoxDevice::Connect() {
    std::lock_guard control(controlMutex_);
    std::lock_guard lock(deviceMutex_);
    if (acquired && current_ && PickLocked() == current_->identity) {
        return true;
    }
    return OpenLocked();
}

std::optional<JoystickIdentity> BoxDevice::PickLocked() {
    return chooser_(joystick_->List());
}

bool BoxDevice::OpenLocked() {
    const std::vector<JoystickInfo> plugged = joystick_->List();
    const std::optional<JoystickIdentity> pick = chooser_(plugged);
    if (!pick || !joystick_->Open(*pick, exclusive_ ? exclusive_() : true)) {
        return false;
    }
    opened_ = true;
    for (const JoystickInfo& info : plugged) {
        if (info.identity == *pick) {
            current_ = info;
        }
    }
    const std::optional<JoystickReading> reading = joystick_->Read();
    if (!reading) {
        return false;
    }
    previousState = reading->state;
    acquired = true;
    return true;
}

void BoxDevice::CloseLocked() {
    if (opened_) {
        joystick_->Close();
    }
    opened_ = false;
    acquired = false;
}

void BoxDevice::SetChooser(Chooser chooser) {
    std::lock_guard control(controlMutex_);
    std::vector<ControllerEvent> lost;
    {
        std::lock_guard lock(deviceMutex_);
        chooser_ = std::move(chooser);
        if (!opened_ || (current_ && PickLocked() == current_->identity)) {
            return;
        }
        CloseLocked();
        if (!pollingThread.Running()) {
            return;  // the next Connect opens the new one
        }
        // The next tick looks for the new box at once; meanwhile, nothing of the old one stays
        // pressed.
        awaitingArrival_ = true;
        nextArrivalTry_ = Clock::time_point{};
        previousState = JoystickState{};
        lost.push_back({ControllerEvent::kDown, C_Code::kDeviceLost});
    }
    queue_.Append(lost);
}

std::optional<JoystickInfo> BoxDevice::CurrentBox() const {
    std::lock_guard lock(deviceMutex_);
    return current_;
}

void BoxDevice::StartPollingForArrival() {
    std::lock_guard control(controlMutex_);
    {
        std::lock_guard lock(deviceMutex_);
        awaitingArrival_ = true;
        nextArrivalTry_ = Clock::time_point{};
    }
    StopPollingLocked();
    pollingThread.Start([this](const platform::StopSignal& stop) { PollUntilStopped(stop); });
}

bool BoxDevice::OpenIfArrivedLocked(Clock::time_point now) {
    if (!awaitingArrival_ || now < nextArrivalTry_) {
        return false;
    }
    nextArrivalTry_ = now + kArrivalRetryPeriod;
    if (!OpenLocked()) {
        return false;
    }
    awaitingArrival_ = false;
    return true;
}

bool BoxDevice::StartPolling() {
    std::lock_guard control(controlMutex_);
    {
        std::lock_guard lock(deviceMutex_);
        if (!acquired) {
            return false;
        }
        // Buttons already held now produce no down event.
        if (const std::optional<JoystickReading> reading = joystick_->Read()) {
            previousState = reading->state;
        }
    }
    StopPollingLocked();
    pollingThread.Start([this](const platform::StopSignal& stop) { PollUntilStopped(stop); });
    return true;
}

void BoxDevice::StopPolling() {
    std::lock_guard control(controlMutex_);
    StopPollingLocked();
}

void BoxDevice::StopPollingLocked() {
    pollingThread.StopAndJoin();
}

void BoxDevice::Disconnect() {
    std::lock_guard control(controlMutex_);
    StopPollingLocked();
    std::lock_guard lock(deviceMutex_);
    CloseLocked();
    awaitingArrival_ = false;
}

bool BoxDevice::Acquired() const {
    std::lock_guard lock(deviceMutex_);
    return acquired;
}

bool BoxDevice::Polling() const {
    std::lock_guard control(controlMutex_);
    return pollingThread.Running();
}

void BoxDevice::PollUntilStopped(const platform::StopSignal& stop) {
    NameThisThread("pindeck-poll");
    // Ticks keep a fixed cadence. Between two ticks the thread only sleeps: a stop request is
    // seen at the next tick, at most one period later, and the idle box costs no more than a
    // plain program reading a joystick (a wait that a stop would end at once is a timed
    // condition-variable wait, two futex calls and its locking at every tick).
    auto nextTick = Clock::now();
    while (!stop.Requested()) {
        RunTick(Clock::now());
        // A slow tick delays the next one instead of bunching them up.
        nextTick = std::max(nextTick + kPollPeriod, Clock::now());
        std::this_thread::sleep_until(nextTick);
    }
}

void BoxDevice::RunTick(Clock::time_point now) {
    std::vector<ControllerEvent> events;
    {
        std::lock_guard lock(deviceMutex_);
        if (!opened_) {
            if (!OpenIfArrivedLocked(now)) {
                return;
            }
            events.push_back({ControllerEvent::kDown, C_Code::kDeviceBack});
        } else if (!acquired) {
            // The same controller again (tried every tick), or, when the box came back as
            // another device or another one is the box now, whichever the chooser picks.
            if (joystick_->Reacquire()) {
                acquired = true;
                awaitingArrival_ = false;
            } else {
                awaitingArrival_ = true;
                if (!OpenIfArrivedLocked(now)) {
                    return;  // retried silently
                }
            }
            events.push_back({ControllerEvent::kDown, C_Code::kDeviceBack});
        }
        const std::optional<JoystickReading> reading = joystick_->Read();
        if (reading) {
            AddChanges(*reading, events);
        } else {
            // Nothing valid was read: keep the previous state to compare against later.
            events.push_back({ControllerEvent::kDown, C_Code::kDeviceLost});
            acquired = false;
        }
    }
    TrackHeldButtons(events, now);
    AddRepeats(now, events);
    queue_.Append(events);
}

void BoxDevice::AddChanges(const JoystickReading& reading, std::vector<ControllerEvent>& events) {
    for (const platform::ButtonEdge& edge : reading.edges) {
        if (edge.button < previousState.buttons.size() &&
            previousState.buttons[edge.button] != edge.down) {
            events.push_back(
                {edge.down ? ControllerEvent::kDown : ControllerEvent::kUp, edge.button});
            previousState.buttons[edge.button] = edge.down;
        }
    }
    AddStateChanges(reading.state, events);
    previousState = reading.state;
}

void BoxDevice::AddStateChanges(const JoystickState& current,
                                std::vector<ControllerEvent>& events) {
    for (std::uint32_t button = 0; button < current.buttons.size(); ++button) {
        if (current.buttons[button] != previousState.buttons[button]) {
            events.push_back(
                {current.buttons[button] ? ControllerEvent::kDown : ControllerEvent::kUp, button});
        }
    }
    AddAxisChanges(previousState.x, current.x, C_Code::kXMax, C_Code::kXMin, events);
    AddAxisChanges(previousState.y, current.y, C_Code::kYMax, C_Code::kYMin, events);
}

void BoxDevice::TrackHeldButtons(const std::vector<ControllerEvent>& events,
                                 Clock::time_point now) {
    for (const ControllerEvent& event : events) {
        if (event.code == C_Code::kDeviceLost || event.code == C_Code::kDeviceBack) {
            continue;
        }
        if (event.pressed == ControllerEvent::kDown) {
            heldList.push_back({now, event.code});
        } else if (event.pressed == ControllerEvent::kUp) {
            const auto sameCode = [&](const TimedCode& entry) { return entry.code == event.code; };
            std::erase_if(heldList, sameCode);
            std::erase_if(repeatList, sameCode);
        }
    }
}

void BoxDevice::AddRepeats(Clock::time_point now, std::vector<ControllerEvent>& events) {
    for (auto it = heldList.begin(); it != heldList.end();) {
        if (WholeMilliseconds(now - it->since) > kRepeatDelay.count()) {
            repeatList.push_back({it->since + kRepeatDelay, it->code});
            it = heldList.erase(it);
        } else {
            ++it;
        }
    }
    for (TimedCode& entry : repeatList) {
        if (WholeMilliseconds(now - entry.since) > kRepeatInterval.count()) {
            events.push_back({ControllerEvent::kRepeat, entry.code});
            entry.since += kRepeatInterval;
        }
    }
}

}  // namespace Tambo
