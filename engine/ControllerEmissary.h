#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ActionRecorder.h"
#include "BoxDevice.h"
#include "EventQueue.h"
#include "Sender.h"
#include "platform/Joystick.h"

namespace Tambo {

// The engine object: owns the box device (and its polling thread) and the action recorder.
// Created once at start-up, when it makes one attempt to open the controller; at exit it stops
// polling and waits for it. Receivers (the custom action page) are told when Caps Lock ends a
// recording.
class ControllerEmissary : public Sender {
public:
    // Without recorder services there is no recorder: the recorder operations do nothing.
    // `chooser` says which controller is the box, already for the attempt made here (the first
    // controller when not given).
    ControllerEmissary(std::shared_ptr<platform::Joystick> joystick, EventQueue& queue,
                       std::function<bool()> exclusive,
                       std::optional<ActionRecorder::Services> recorderServices = std::nullopt,
                       BoxDevice::Chooser chooser = {});
    ~ControllerEmissary() override;

    BoxDevice& Device() { return device; }

    // ---- The controller switch ----

    enum class SwitchedOn {
        kPolling,      // the box is connected and read
        kFailed,       // it could not be connected or read: the switch stays off
        kAlreadyOn,    // it was on already; nothing changed
        kAwaitingBox,  // on, but the box is not plugged in: it is picked up when it arrives
    };
    // On: connects the box (once per switching on) and starts polling: kPolling or kFailed.
    SwitchedOn SwitchOn();
    // The same at start-up, except that a box that is not plugged in yet is awaited: polling
    // opens it when it arrives, which reaches the event queue as the box coming back.
    SwitchedOn SwitchOnAwaitingTheBox();
    // Off: stops polling and lets the box go.
    void SwitchOff();
    // The switch is on (the box connected, or awaited).
    bool BoxConnected() const { return boxConnected; }

    void ArmRecorder(Receiver* page);
    // Stops the record timer and removes every receiver.
    void DisarmRecorder();
    // Stops the record timer only; from the timer's own notification it returns at once.
    void StopRecordTimer();
    void ClearRecorded();
    void BeginToggleCapture();
    void EndToggleCapture();
    std::vector<CommandPtr> recorded() const;
    std::vector<ScreenPoint> togglePoints() const;
    bool Recording() const;
    bool RecorderArmed() const;
    // False when the desktop offers no key state to record from: the recorder operations then
    // do nothing.
    bool HasRecorder() const;

private:
    // Set while the controller switch is on; written only by the switch operations above.
    std::atomic<bool> boxConnected{false};

    BoxDevice device;
    std::unique_ptr<ActionRecorder> recorder_;
};

}  // namespace Tambo
