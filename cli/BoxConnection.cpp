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

bool ConnectBox(Pindeck::Runtime& runtime, Clock::time_point deadline, LinePrinter& printer,
                CliContext& cli) {
    bool saidWaiting = false;
    while (runtime.State().SwitchControllerOn(Pindeck::ChangeSource::kUser) ==
           Pindeck::ProgramState::SwitchOutcome::kOff) {
        if (!saidWaiting) {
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
    return true;
}

}  // namespace pindeckctl
