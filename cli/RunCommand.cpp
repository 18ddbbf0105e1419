#include "RunCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "BoxConnection.h"
#include "CliRuntime.h"
#include "JsonText.h"
#include "LinePrinter.h"
#include "engine/Text.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/ProfileManager.h"
#include "runtime/Runtime.h"

namespace pindeckctl {
namespace {

using Clock = std::chrono::steady_clock;

struct RunOptions {
    std::string profile;
    bool profileGiven = false;
    double seconds = -1;
    bool dryRun = false;
    bool json = false;
};

// Where the player's commands go: the real desktop, or (dry run) a recording platform whose
// events are printed as they happen.
std::optional<Tambo::PlatformServices> OpenPlayTarget(const RunOptions& options,
                                                      LinePrinter& printer, CliContext& cli) {
    if (options.dryRun) {
        platform_fake::RecordingPlatform recording;
        recording.SetObserver([&printer, json = options.json](const auto& event) {
            if (event.kind != platform_fake::RecordedEvent::Kind::Pause || event.pauseMs > 0) {
                printer.Print(json ? EventJson(event).dump() : EventText(event));
            }
        });
        return recording.Services();
    }
    std::string whyNot;
    std::optional<Tambo::PlatformServices> services = platform_desktop::OpenDesktopPlatform(whyNot);
    if (!services) {
        cli.err << "pindeckctl run: " << whyNot << '\n';
    }
    return services;
}

// Makes the requested profile active, or without a request the one selected last; false after a
// message when the requested profile does not exist.
bool ActivateProfile(const RunOptions& options, Pindeck::Runtime& runtime, CliContext& cli) {
    if (!options.profileGiven) {
        runtime.State().RestoreSession();
        return true;
    }
    const std::u16string name = Tambo::Utf8ToUtf16(options.profile);
    if (runtime.Profiles().IsNameFree(name)) {
        cli.err << "pindeckctl run: no profile named \"" << Tambo::SanitizeUtf8(options.profile)
                << "\"\n";
        return false;
    }
    runtime.Profiles().SelectProfile(name);
    return true;
}

std::string ActiveProfileText(const Tambo::ProfileManager& manager) {
    const Tambo::ProfilePtr active = manager.ActiveProfile();
    return active ? "Active profile: " + Tambo::Utf16ToUtf8(active->Name())
                  : std::string("No profile is active: presses play nothing.");
}

// Prints what the box does to the program's state while it plays: unplugged, back, and every
// profile switch it plays (the program state remembers that one for the next start).
Pindeck::ProgramState::Subscription PrintChanges(Pindeck::Runtime& runtime,
                                                 LinePrinter& printer) {
    return runtime.State().Observe([&printer, &runtime](const Pindeck::ProgramEvent& event) {
        if (const auto* controller = std::get_if<Pindeck::ControllerChanged>(&event)) {
            if (controller->source != Pindeck::ChangeSource::kBox) {
                return;
            }
            printer.Print(controller->state == Pindeck::ControllerState::kBoxMissing
                              ? "Controller lost; waiting for it to come back."
                              : "Controller back.");
        } else if (const auto* active = std::get_if<Pindeck::ActiveProfileChanged>(&event)) {
            if (active->source == Pindeck::ChangeSource::kBox) {
                printer.Print(ActiveProfileText(runtime.Profiles()));
            }
        }
    });
}

// Plays until a stop or the deadline; the profile switches played from the box are taken as they
// come.
void PlayUntilStopped(Pindeck::Runtime& runtime, Clock::time_point deadline, CliContext& cli) {
    while (!cli.stop.Requested() && Clock::now() < deadline) {
        runtime.State().WaitForProfileSwitch(cli.stop, deadline);
    }
}

int RunPlayer(const RunOptions& options, CliContext& cli) {
    LinePrinter printer(cli.out);
    std::optional<Tambo::PlatformServices> target = OpenPlayTarget(options, printer, cli);
    if (!target) {
        return kNoBackend;
    }
    auto joystick = OpenJoystick(cli);
    if (!joystick) {
        return kOperationFailed;
    }
    const auto runtime =
        OpenRuntime(cli, Pindeck::RuntimeServices{.play = std::move(*target),
                                                  .joystick = std::move(joystick),
                                                  .console = MessagesConsole(cli, false)});
    if (!runtime) {
        return kOperationFailed;
    }
    PlaysEndOnInterrupt interrupts(cli, *runtime);
    runtime->LoadSettings();
    runtime->BuildBoxModels();
    runtime->State().LoadProfiles();
    if (!ActivateProfile(options, *runtime, cli)) {
        return kOperationFailed;
    }
    printer.Print(ActiveProfileText(runtime->Profiles()));

    const Clock::time_point deadline = DeadlineAfter(options.seconds);
    const auto printing = PrintChanges(*runtime, printer);
    runtime->StartDispatcher(
        [&printer](const std::string& error) { printer.Print("A play failed: " + error); });
    if (ConnectBox(*runtime, deadline, printer, cli)) {
        printer.Print("Controller connected; playing (Ctrl+C ends).");
        PlayUntilStopped(*runtime, deadline, cli);
    }
    ShutDown(*runtime, cli);
    return kSuccess;
}

}  // namespace

void AddRunCommand(CLI::App& app, CliContext& cli) {
    auto options = std::make_shared<RunOptions>();
    CLI::App* run = app.add_subcommand(
        "run", "Headless player: play the active profile from the box until Ctrl+C");
    run->add_option("--profile", options->profile,
                    "Make this profile active (default: the profile selected last)")
        ->each([options](const std::string&) { options->profileGiven = true; });
    run->add_option("--seconds", options->seconds, "Stop after this many seconds")
        ->check(CLI::NonNegativeNumber);
    run->add_flag("--dry-run", options->dryRun,
                  "Print what would be injected instead of injecting it");
    run->add_flag("--json", options->json, "With --dry-run: one line of JSON per event");
    run->callback([options, &cli] { cli.exitCode = RunPlayer(*options, cli); });
}

}  // namespace pindeckctl
