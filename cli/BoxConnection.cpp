#include "BoxConnection.h"

#include <algorithm>
#include <string>

#include "platform/desktop/DesktopPlatform.h"

namespace pindeckctl {

using Clock = std::chrono::steady_clock;

std::chrono::steady_clock::time_point DeadlineAfter(double seconds) {
    // Negative means no limit; so does anything beyond a century, which would also overflow the
    // clock's nanosecond count.
    constexpr double kCentury = 100.0 * 365 * 24 * 3600;
    if (seconds < 0 || !(seconds < kCentury)) {
        return Clock::time_point::max();
    }
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::shared_ptr<Tambo::platform::Joystick> OpenJoystick(CliContext& cli) {
    std::string whyNot;
    auto joystick = platform_desktop::OpenDesktopJoystick(whyNot);
    if (!joystick) {
        cli.err << "pindeckctl: " << whyNot << '\n';
    }
    return joystick;
}

std::string WhichBoxText(const Pindeck::ProgramState::Boxes& boxes) {
    if (boxes.reading) {
        return "Reading the box: " + boxes.plugged[*boxes.reading].identity.name + " (index " +
               std::to_string(*boxes.reading) + ").";
    }
    if (boxes.chosen) {
        return "The chosen box " + boxes.chosen->name + " is not plugged in.";
    }
    return "No controller is plugged in.";
}

namespace {

bool BoxRead(Pindeck::Runtime& runtime) {
    using Pindeck::ProgramState;
    const ProgramState::SwitchOutcome outcome =
        runtime.State().SwitchControllerOn(Pindeck::ChangeSource::kUser);
    // A box that was waited for is read once the device has it (the state hears of it from the
    // dispatcher, which a monitor does not run).
    return outcome == ProgramState::SwitchOutcome::kOn ||
           (outcome == ProgramState::SwitchOutcome::kAlreadyOn &&
            runtime.Emissary().Device().Acquired());
}

}  // namespace

bool ConnectBox(Pindeck::Runtime& runtime, Clock::time_point deadline, LinePrinter& printer,
                CliContext& cli) {
    bool saidWaiting = false;
    while (!BoxRead(runtime)) {
        if (!saidWaiting) {
            const Pindeck::ProgramState::Boxes boxes = runtime.State().ListBoxes();
            if (boxes.chosen) {
                cli.err << "pindeckctl: " << WhichBoxText(boxes) << " Waiting for it...\n";
            }
            printer.Print("Waiting for a controller (a button box) to be connected...");
            saidWaiting = true;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto wait = std::min<Clock::duration>(std::chrono::milliseconds(250), deadline - now);
        if (!WaitUnlessStopped(cli.stop,
                               std::chrono::duration_cast<std::chrono::milliseconds>(wait))) {
            return false;
        }
    }
    cli.err << "pindeckctl: " << WhichBoxText(runtime.State().ListBoxes()) << '\n';
    return true;
}

}  // namespace pindeckctl
