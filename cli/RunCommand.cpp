#include "RunCommand.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "BoxConnection.h"
#include "CliRuntime.h"
#include "JsonText.h"
#include "LinePrinter.h"
#include "engine/platform/Text.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/AppRulesFile.h"
#include "profiles/ProfileManager.h"
#include "runtime/RulesFollower.h"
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
    bool follow = false;
};

// Where the player's commands go: the real desktop, or (dry run) a recording platform whose
// events are printed as they happen.
std::optional<Tambo::PlatformServices> OpenPlayTarget(const RunOptions& options,
                                                      LinePrinter& printer, LinePrinter& errors,
                                                      CliContext& cli) {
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
    // Presses played while a window in front cannot be reached are said on standard error, as is
    // the moment it can be again.
    std::optional<Tambo::PlatformServices> services = platform_desktop::OpenDesktopPlatform(
        whyNot, [&errors](const std::optional<std::string>& unreachable) {
            errors.Print("pindeckctl run: " +
                         unreachable.value_or("the window in front can be typed into again"));
        });
    if (!services) {
        cli.err << "pindeckctl run: " << whyNot << '\n';
    } else if (const auto unreachable = platform_desktop::WhyInputMissesWindowInFront()) {
        cli.err << "pindeckctl run: " << *unreachable << '\n';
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

// What the rules met: a rule naming a missing profile, a program that drops injected input.
std::string RuleProblemLine(const Pindeck::ProgramEvent& event, bool json) {
    if (const auto* missing = std::get_if<Pindeck::RuleProfileMissing>(&event)) {
        if (json) {
            nlohmann::ordered_json object;
            object["rule"] = missing->rule + 1;
            object["executable"] = Tambo::Utf16ToUtf8(missing->executable);
            object["profile"] = Tambo::Utf16ToUtf8(missing->profile);
            return nlohmann::ordered_json{{"rule_profile_missing", object}}.dump();
        }
        return "Rule " + std::to_string(missing->rule + 1) + " (" +
               Tambo::Utf16ToUtf8(missing->executable) + ") names the profile " +
               JsonString(missing->profile).dump() + ", which does not exist; it is skipped.";
    }
    if (const auto* blocked = std::get_if<Pindeck::InputBlockedByProgram>(&event)) {
        if (json) {
            nlohmann::ordered_json object;
            object["executable"] = Tambo::Utf16ToUtf8(blocked->executable);
            return nlohmann::ordered_json{{"input_blocked", object}}.dump();
        }
        return Tambo::Utf16ToUtf8(blocked->executable) +
               " runs with more rights than pindeckctl: the system drops what is played into it.";
    }
    return {};
}

// Prints what the box does to the program's state while it plays: unplugged, back, and every
// profile switch it plays (the program state remembers that one for the next start); and what
// the rules met.
Pindeck::ProgramState::Subscription PrintChanges(Pindeck::Runtime& runtime, LinePrinter& printer,
                                                 bool json) {
    return runtime.State().Observe([&printer, &runtime, json](const Pindeck::ProgramEvent& event) {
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
        } else if (const std::string line = RuleProblemLine(event, json); !line.empty()) {
            printer.Print(line);
        }
    });
}

// A rule's switch: "Active profile: B (rule 2, xcalc in front)", or with --json
// {"switch": {"profile", "rule" (from 1; null for the fallback), "executable", "window_class",
// "title"}}.
std::string SwitchLine(const Pindeck::RulesFollower::RuleSwitch& done, bool json) {
    const std::string executable = Tambo::Utf16ToUtf8(done.window.executable);
    if (json) {
        nlohmann::ordered_json object;
        object["profile"] = Tambo::Utf16ToUtf8(done.profile);
        object["rule"] = done.rule ? nlohmann::ordered_json(*done.rule + 1) : nullptr;
        object["executable"] = executable;
        object["window_class"] = Tambo::Utf16ToUtf8(done.window.windowClass);
        object["title"] = Tambo::Utf16ToUtf8(done.window.title);
        return nlohmann::ordered_json{{"switch", object}}.dump();
    }
    const std::string why =
        done.rule ? "rule " + std::to_string(*done.rule + 1) : std::string("no rule: fallback");
    return "Active profile: " + Tambo::Utf16ToUtf8(done.profile) + " (" + why + ", " + executable +
           " in front)";
}

// The automatic-profile rules of the data folder, read once (a damaged file is set aside and
// told; no rules then).
Tambo::AppRules LoadRules(const Pindeck::Runtime& runtime, CliContext& cli, bool json) {
    return Tambo::AppRulesFile(runtime.DataFolder(), MessagesConsole(cli, json)).Load().rules;
}

std::string FollowingText(const Tambo::AppRules& rules) {
    const std::size_t count = rules.rules.size();
    std::string text = "Following the program in front: " + std::to_string(count) +
                       (count == 1 ? " rule" : " rules") + "; when none matches, ";
    return text + (rules.fallback ? "switch to " + Tambo::Utf16ToUtf8(*rules.fallback)
                                  : std::string("keep the current profile"));
}

// Plays until a stop or the deadline; the profile switches played from the box reach the program
// state (and the printed lines) as they come.
void PlayUntilStopped(Clock::time_point deadline, CliContext& cli) {
    cli.stop.WaitUntil(deadline);
}

// Whether a rule brings its program to the front before its profile's presses play.
bool AnyGuard(const Tambo::AppRules& rules) {
    return std::ranges::any_of(rules.rules,
                               [](const Tambo::AppRule& rule) { return rule.bringToFront; });
}

// The watcher of the window in front, for --follow and for rules that bring their program to the
// front. False after a message when --follow cannot have one; without --follow the presses then
// play without bringing anything forward, as said on standard error.
bool OpenWatcher(const RunOptions& options, const Tambo::AppRules& rules,
                 std::unique_ptr<Tambo::platform::ForegroundWatcher>& watcher, CliContext& cli) {
    if (!options.follow && !AnyGuard(rules)) {
        return true;
    }
    std::string whyNot;
    watcher = platform_desktop::OpenDesktopForegroundWatcher(whyNot);
    if (!watcher) {
        cli.err << "pindeckctl run: " << whyNot
                << (options.follow ? "" : "; presses play without bringing a program to the front")
                << '\n';
    }
    return watcher != nullptr || !options.follow;
}

// "xterm is not running; nothing was played", on standard error, for each press the focus guard
// turned down.
Pindeck::ProgramState::Subscription PrintPressesNotPlayed(Pindeck::Runtime& runtime,
                                                          LinePrinter& errors) {
    return runtime.State().Observe([&errors](const Pindeck::ProgramEvent& event) {
        const auto* nothing = std::get_if<Pindeck::NothingPlayed>(&event);
        if (!nothing) {
            return;
        }
        const std::string program = Tambo::Utf16ToUtf8(nothing->program);
        errors.Print(program + (nothing->reason == Pindeck::NothingPlayed::Reason::kNotRunning
                                    ? " is not running; nothing was played"
                                    : " did not come to the front; nothing was played"));
    });
}

// With --follow, the rules follower, started; it prints each switch.
std::unique_ptr<Pindeck::RulesFollower> FollowRules(const RunOptions& options,
                                                    const Tambo::AppRules& rules,
                                                    Tambo::platform::ForegroundWatcher* watcher,
                                                    std::shared_ptr<Pindeck::FocusGuard> guard,
                                                    Pindeck::Runtime& runtime,
                                                    LinePrinter& printer) {
    if (!options.follow || !watcher) {
        return nullptr;
    }
    printer.Print(FollowingText(rules));
    auto follower = std::make_unique<Pindeck::RulesFollower>(
        *watcher, runtime, [rules] { return rules; }, platform_desktop::ThisProcessId(), nullptr,
        std::move(guard));
    follower->Start([&printer, json = options.json](const auto& done) {
        printer.Print(SwitchLine(done, json));
    });
    return follower;
}

int RunPlayer(const RunOptions& options, CliContext& cli) {
    LinePrinter printer(cli.out);
    LinePrinter errors(cli.err);  // for what the sends tell from the threads that play
    std::optional<Tambo::PlatformServices> target = OpenPlayTarget(options, printer, errors, cli);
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
    // The rules are read once: for --follow, and for the programs to bring to the front.
    const Tambo::AppRules rules = LoadRules(*runtime, cli, options.json);
    std::unique_ptr<Tambo::platform::ForegroundWatcher> watcher;
    if (!OpenWatcher(options, rules, watcher, cli)) {
        return kNoBackend;
    }
    const std::shared_ptr<Pindeck::FocusGuard> guard =
        runtime->GuardPresses(watcher.get(), [rules] { return rules; });
    PlaysEndOnInterrupt interrupts(cli, *runtime);
    runtime->LoadSettings();
    runtime->LoadPreferences();  // which controller is the box
    runtime->BuildBoxModels();
    runtime->State().LoadProfiles();
    if (!ActivateProfile(options, *runtime, cli)) {
        return kOperationFailed;
    }
    printer.Print(ActiveProfileText(runtime->Profiles()));

    const Clock::time_point deadline = DeadlineAfter(options.seconds);
    const auto printing = PrintChanges(*runtime, printer, options.json);
    const auto notPlayed = PrintPressesNotPlayed(*runtime, errors);
    runtime->StartDispatcher(
        [&printer](const std::string& error) { printer.Print("A play failed: " + error); });
    // The rules follow the program in front while the box is awaited too.
    const auto follower = FollowRules(options, rules, watcher.get(), guard, *runtime, printer);
    if (ConnectBox(*runtime, deadline, printer, cli)) {
        printer.Print("Controller connected; playing (Ctrl+C ends).");
        PlayUntilStopped(deadline, cli);
    }
    if (follower) {
        follower->Stop();  // no switch while the runtime shuts down
    }
    ShutDown(*runtime, cli);
    runtime->GuardPresses(nullptr);  // before the watcher goes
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
    run->add_flag("--follow", options->follow,
                  "Automatic profiles: switch to the profile the rules choose for the program in "
                  "front (see `rules`), printing each switch");
    run->add_flag("--json", options->json,
                  "One line of JSON per event: with --dry-run each injected event, with --follow "
                  "each switch the rules make");
    run->callback([options, &cli] { cli.exitCode = RunPlayer(*options, cli); });
}

}  // namespace pindeckctl
