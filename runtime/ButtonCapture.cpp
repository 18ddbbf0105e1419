#include "ButtonCapture.h"

#include <utility>

#include "engine/platform/ThreadName.h"

namespace Pindeck {

ButtonCapture::ButtonCapture(Tambo::EventQueue& queue, PauseDispatch pauseDispatch, Events events)
    : queue_(queue), pauseDispatch_(std::move(pauseDispatch)) {
    pauseDispatch_(true);
    thread_.Start([this, events = std::move(events)](const Tambo::platform::StopSignal& stop) {
        Tambo::NameThisThread("pindeck-capture");
        while (!stop.Requested()) {
            const std::vector<Tambo::ControllerEvent> taken =
                queue_.WaitAndTake(Tambo::EventQueue::Consumer::kCapture, stop);
            if (!taken.empty()) {
                events(taken);
            }
        }
    });
}

ButtonCapture::~ButtonCapture() {
    thread_.StopAndJoin();
    pauseDispatch_(false);
}

ButtonCapture::Events ButtonCapture::PressesOnly(Press press) {
    return [press = std::move(press)](const std::vector<Tambo::ControllerEvent>& events) {
        for (const Tambo::ControllerEvent& event : events) {
            if (event.code == Tambo::C_Code::kDeviceLost ||
                event.code == Tambo::C_Code::kDeviceBack) {
                return;
            }
            if (event.pressed == Tambo::ControllerEvent::kDown) {
                press(static_cast<std::int32_t>(event.code));
            }
        }
    };
}

}  // namespace Pindeck
