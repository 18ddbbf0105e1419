#include "RecordCommand.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "BoxConnection.h"
#include "engine/ControllerEmissary.h"
#include "engine/platform/Text.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ThreadRepeatingTimer.h"
#include "platform/fake/RecordingPlatform.h"
#include "runtime/Runtime.h"

namespace pindeckctl {
namespace {

using Clock = std::chrono::steady_clock;

struct RecordOptions {
    bool locations = false;
    double seconds = -1;
};

// Each command as its code, a tab and its description; then every code quoted on one line,
// ready to paste after `pindeckctl play`.
void PrintCommands(const std::vector<Tambo::CommandPtr>& commands, std::ostream& out) {
    std::string quoted;
    for (const Tambo::CommandPtr& command : commands) {
        const std::string code = Tambo::Utf16ToUtf8(command->GetCode());
        out << code << '\t' << Tambo::Utf16ToUtf8(command->GetDescription()) << '\n';
        quoted += (quoted.empty() ? "\"" : " \"") + code + "\"";
    }
    out << quoted << '\n';
}

// Waits until `done`, the deadline or a stop; true when `done` came first.
bool WaitForCompletion(const std::atomic<bool>& done, Clock::time_point deadline, CliContext& cli) {
    while (!done && Clock::now() < deadline) {
        const auto step =
            std::min<Clock::duration>(std::chrono::milliseconds(20), deadline - Clock::now());
        if (!WaitUnlessStopped(cli.stop,
                               std::chrono::duration_cast<std::chrono::milliseconds>(step))) {
            break;
        }
    }
    return done;
}

// Told by the engine object when Caps Lock ends a recording.
class RecordingEnded final : public Tambo::Receiver {
public:
    void Notify() override { ended = true; }

    std::atomic<bool> ended{false};
};

int RunRecord(const RecordOptions& options, CliContext& cli) {
    std::string whyNot;
    auto keyState = platform_desktop::OpenDesktopKeyStateSource(whyNot);
    if (!keyState) {
        cli.err << "pindeckctl record: " << whyNot << '\n';
        return kNoBackend;
    }
    // Recorded commands are only shown here, never played; no data file is touched.
    platform_fake::RecordingPlatform describer;
    Pindeck::Runtime runtime(
        Pindeck::RuntimeServices{.play = describer.Services(),
                                 .keyState = std::move(keyState),
                                 .makeTimer = platform_desktop::ThreadTimerFactory()});
    Tambo::ControllerEmissary& recorder = runtime.Emissary();
    RecordingEnded receiver;
    const Clock::time_point deadline = DeadlineAfter(options.seconds);

    // On a Wayland desktop the keys are read through Xwayland: that is said first, and why
    // nothing was recorded when a Wayland program's window is in front at the end.
    if (const std::optional<std::string> limit = platform_desktop::KeyStateLimit()) {
        cli.err << "pindeckctl record: " << *limit << ".\n";
    }
    const auto sayWhyNothing = [&](bool nothing) {
        const std::optional<std::string> why = platform_desktop::WhyKeyStateMissesWindowInFront();
        if (nothing && why) {
            cli.err << "pindeckctl record: nothing was recorded: " << *why << ".\n";
        }
    };
    if (options.locations) {
        cli.err << "Move the cursor to each location and press Shift there; Ctrl+C ends.\n";
        recorder.BeginToggleCapture();
        WaitForCompletion(receiver.ended, deadline, cli);
        recorder.EndToggleCapture();
        sayWhyNothing(recorder.togglePoints().empty());
        PrintCommands(recorder.recorded(), cli.out);
        return kSuccess;
    }
    cli.err << "Press Caps Lock, perform the action, then press Caps Lock again.\n";
    recorder.ArmRecorder(&receiver);
    const bool endedByCapsLock = WaitForCompletion(receiver.ended, deadline, cli);
    recorder.DisarmRecorder();
    sayWhyNothing(recorder.recorded().empty());
    PrintCommands(recorder.recorded(), cli.out);
    return endedByCapsLock ? kSuccess : kOperationFailed;
}

}  // namespace

void AddRecordCommand(CLI::App& app, CliContext& cli) {
    auto options = std::make_shared<RecordOptions>();
    CLI::App* record = app.add_subcommand(
        "record", "Record keystrokes and clicks (Caps Lock to Caps Lock) as command codes");
    record->add_flag("--locations", options->locations,
                     "Capture cursor locations instead, one per Shift press, for a mouse toggle");
    record->add_option("--seconds", options->seconds, "Stop after this many seconds")
        ->check(CLI::NonNegativeNumber);
    record->callback([options, &cli] { cli.exitCode = RunRecord(*options, cli); });
}

}  // namespace pindeckctl
