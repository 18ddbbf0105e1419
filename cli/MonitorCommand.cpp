#include "MonitorCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "BoxConnection.h"
#include "CliRuntime.h"
#include "LinePrinter.h"
#include "platform/fake/RecordingPlatform.h"

namespace pindeckctl {
namespace {

using Clock = std::chrono::steady_clock;

std::string EventLine(const Tambo::ControllerEvent& event, const Tambo::BoxModels& models,
                      std::int32_t model) {
    if (event.code == Tambo::C_Code::kDeviceLost)
        return "lost";
    if (event.code == Tambo::C_Code::kDeviceBack)
        return "back";
    const char* kind = event.pressed == Tambo::ControllerEvent::kDown ? "down"
                       : event.pressed == Tambo::ControllerEvent::kUp ? "up"
                                                                      : "repeat";
    std::string line = std::string(kind) + " " + std::to_string(event.code);
    const std::int32_t slot = models.SlotForCode(model, static_cast<std::int32_t>(event.code));
    if (slot != Tambo::UI_Button::kNoSlot) {
        line += " slot " + std::to_string(slot);
    }
    return line;
}

// The box model chosen in the settings (0 when none is).
std::int32_t DefaultModel(const Pindeck::Runtime& runtime) {
    return runtime.Settings().ReadInt32(Tambo::SettingsKeys::kDefaultBoxConfiguration);
}

// Prints every event the polling thread appends, as the queue's only consumer (a capture: no
// dispatcher runs), until a stop or the deadline.
void PrintEvents(Pindeck::Runtime& runtime, Clock::time_point deadline, LinePrinter& printer,
                 CliContext& cli) {
    const std::int32_t model = DefaultModel(runtime);
    const auto capture =
        runtime.BeginCapture([&](const std::vector<Tambo::ControllerEvent>& events) {
            for (const Tambo::ControllerEvent& event : events) {
                printer.Print(EventLine(event, runtime.Models(), model));
            }
        });
    cli.stop.WaitUntil(deadline);
}

int RunMonitor(double seconds, CliContext& cli) {
    auto joystick = OpenJoystick(cli);
    if (!joystick) {
        return kOperationFailed;
    }
    // Events are only printed, never played.
    platform_fake::RecordingPlatform platform;
    const auto runtime =
        OpenRuntime(cli, Pindeck::RuntimeServices{.play = platform.Services(),
                                                  .joystick = std::move(joystick),
                                                  .console = MessagesConsole(cli, false)});
    if (!runtime) {
        return kOperationFailed;
    }
    const Clock::time_point deadline = DeadlineAfter(seconds);
    runtime->LoadSettings();
    runtime->LoadPreferences();  // which controller is the box
    runtime->BuildBoxModels();
    LinePrinter printer(cli.out);
    if (!ConnectBox(*runtime, deadline, printer, cli)) {
        return kSuccess;  // stopped or out of time before a box came
    }
    printer.Print("Controller connected; box model " + std::to_string(DefaultModel(*runtime)) +
                  ". Press its buttons (Ctrl+C ends).");
    PrintEvents(*runtime, deadline, printer, cli);
    ShutDown(*runtime, cli);
    return kSuccess;
}

}  // namespace

void AddMonitorCommand(CLI::App& app, CliContext& cli) {
    auto seconds = std::make_shared<double>(-1);
    CLI::App* monitor = app.add_subcommand(
        "monitor", "Connect the box and print every controller event as it arrives");
    monitor->add_option("--seconds", *seconds, "Stop after this many seconds (default: Ctrl+C)")
        ->check(CLI::NonNegativeNumber);
    monitor->callback([seconds, &cli] { cli.exitCode = RunMonitor(*seconds, cli); });
}

}  // namespace pindeckctl
