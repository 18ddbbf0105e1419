#include "ControllerEmissary.h"

#include <utility>

namespace Tambo {

ControllerEmissary::ControllerEmissary(std::shared_ptr<platform::Joystick> joystick,
                                       EventQueue& queue, std::function<bool()> exclusive,
                                       std::optional<ActionRecorder::Services> recorderServices,
                                       BoxDevice::Chooser chooser)
    : device(std::move(joystick), queue, std::move(exclusive)) {
    if (chooser) {
        device.SetChooser(std::move(chooser));
    }
    if (recorderServices) {
        recorder_ =
            std::make_unique<ActionRecorder>(std::move(*recorderServices), [this] { NotifyAll(); });
    }
    device.Connect();  // the result is not kept: the controller switch connects again as needed
}

ControllerEmissary::~ControllerEmissary() {
    recorder_.reset();  // stops its timers before the receivers go
    device.StopPolling();
}

ControllerEmissary::SwitchedOn ControllerEmissary::SwitchOn() {
    if (boxConnected) {
        return SwitchedOn::kAlreadyOn;
    }
    if (!device.Connect() || !device.StartPolling()) {
        return SwitchedOn::kFailed;
    }
    boxConnected = true;
    return SwitchedOn::kPolling;
}

ControllerEmissary::SwitchedOn ControllerEmissary::SwitchOnAwaitingTheBox() {
    if (boxConnected) {
        return SwitchedOn::kAlreadyOn;
    }
    boxConnected = true;
    if (device.Connect() && device.StartPolling()) {
        return SwitchedOn::kPolling;
    }
    device.StartPollingForArrival();
    return SwitchedOn::kAwaitingBox;
}

void ControllerEmissary::SwitchOff() {
    boxConnected = false;
    device.StopPolling();
    device.Disconnect();
}

void ControllerEmissary::ArmRecorder(Receiver* page) {
    if (!recorder_)
        return;
    if (page)
        AddReceiver(page);
    recorder_->ArmRecorder();
}

void ControllerEmissary::DisarmRecorder() {
    if (!recorder_)
        return;
    recorder_->DisarmRecorder();
    ClearReceivers();
}

void ControllerEmissary::StopRecordTimer() {
    if (recorder_)
        recorder_->DisarmRecorder();
}

void ControllerEmissary::ClearRecorded() {
    if (recorder_)
        recorder_->ClearRecorded();
}

bool ControllerEmissary::RecorderArmed() const {
    return recorder_ && recorder_->Armed();
}

bool ControllerEmissary::HasRecorder() const {
    return recorder_ != nullptr;
}

void ControllerEmissary::BeginToggleCapture() {
    if (recorder_)
        recorder_->BeginToggleCapture();
}

void ControllerEmissary::EndToggleCapture() {
    if (recorder_)
        recorder_->EndToggleCapture();
}

std::vector<CommandPtr> ControllerEmissary::recorded() const {
    return recorder_ ? recorder_->Recorded() : std::vector<CommandPtr>{};
}

std::vector<ScreenPoint> ControllerEmissary::togglePoints() const {
    return recorder_ ? recorder_->TogglePoints() : std::vector<ScreenPoint>{};
}

bool ControllerEmissary::Recording() const {
    return recorder_ && recorder_->Recording();
}

}  // namespace Tambo
