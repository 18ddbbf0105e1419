#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ControllerEvent.h"
#include "engine/EventQueue.h"
#include "engine/platform/StoppableThread.h"

namespace Pindeck {

// Capturing the box's buttons for something other than play: learning which physical button is
// which (the key-binding page) or printing what the box sends (pindeckctl monitor). While a
// capture runs, dispatch is paused and every controller event goes to the capture, in order, on
// the capture's own thread; when it ends, the events go to the dispatcher again.
class ButtonCapture {
public:
    // Every event of one polling tick (or several, when they queued up meanwhile), in order.
    using Events = std::function<void(const std::vector<Tambo::ControllerEvent>&)>;
    // One press of a box button, with its controller code.
    using Press = std::function<void(std::int32_t code)>;
    // Pauses or resumes dispatch (the runtime's dispatchPaused).
    using PauseDispatch = std::function<void(bool paused)>;

    ButtonCapture(Tambo::EventQueue& queue, PauseDispatch pauseDispatch, Events events);
    // Ends the capture: waits for a callback in progress, then resumes dispatch.
    ~ButtonCapture();
    ButtonCapture(const ButtonCapture&) = delete;
    ButtonCapture& operator=(const ButtonCapture&) = delete;

    // Presses only: a button going down, up to a device report (the box unplugged or back), after
    // which what arrived with it is stale and dropped.
    static Events PressesOnly(Press press);

private:
    Tambo::EventQueue& queue_;
    PauseDispatch pauseDispatch_;
    Tambo::StoppableThread thread_;
};

}  // namespace Pindeck
