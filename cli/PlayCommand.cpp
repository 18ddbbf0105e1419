#include "PlayCommand.h"

#include "WholeNumber.h"

#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CliRuntime.h"
#include "CommandCodes.h"
#include "JsonText.h"
#include "TimingOverrides.h"
#include "engine/Sequence.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/fake/RecordingPlatform.h"
#include "runtime/Runtime.h"

namespace pindeckctl {
namespace {

enum class Operation { Execute, Press, Release, Repeat };

struct PlayOptions {
    bool dryRun = false;
    bool json = false;
    Operation operation = Operation::Execute;
    int repeat = 1;
    std::string screen = "1920x1080";
    std::vector<std::string> settings;
    std::vector<std::string> codes;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// "WIDTHxHEIGHT" in whole pixels, each at least 2 and within the signed 32-bit range.
std::optional<ScreenSize> ParseScreen(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto parse = [](std::string_view part) -> std::optional<int> {
        const std::optional<int> value = ParseWholeNumber<int>(part);
        return value && *value >= 2 ? value : std::nullopt;
    };
    const std::optional<int> width = parse(std::string_view(text).substr(0, x));
    const std::optional<int> height = parse(std::string_view(text).substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return ScreenSize{*width, *height};
}

void Play(const std::vector<Tambo::CommandPtr>& commands, Operation operation) {
    if (operation == Operation::Execute) {
        // Exactly what one play of a sequence does, on this thread.
        Tambo::Sequence(u"", commands).PlayNow();
        return;
    }
    for (const Tambo::CommandPtr& command : commands) {
        if (command->Context().PlaysStopped()) {
            return;
        }
        switch (operation) {
            case Operation::Press:
                command->Press();
                break;
            case Operation::Release:
                command->Release();
                break;
            case Operation::Repeat:
                command->Repeat();
                break;
            case Operation::Execute:
                break;
        }
    }
}

// Applies the --set options; false after reporting a usage error.
bool ApplySettings(const PlayOptions& options, Tambo::EngineTimings& timings, CliContext& cli) {
    for (const std::string& setting : options.settings) {
        std::string error;
        const std::optional<TimingOverride> parsed = ParseTimingOverride(setting, error);
        if (!parsed) {
            cli.err << "pindeckctl play: " << error << '\n';
            return false;
        }
        ApplyTimingOverride(*parsed, timings);
    }
    return true;
}

void PrintEvent(const platform_fake::RecordedEvent& event, bool json, std::ostream& out) {
    // Pauses of 0 ms or less are no pauses at all.
    if (event.kind == platform_fake::RecordedEvent::Kind::Pause && event.pauseMs <= 0) {
        return;
    }
    out << (json ? EventJson(event).dump() : EventText(event)) << '\n';
}

// Plays the list --repeat times, or until a stop request (Ctrl+C) ends the plays.
int PlayRounds(const std::vector<Tambo::CommandPtr>& commands, const PlayOptions& options,
               const Pindeck::Runtime& runtime) {
    for (int round = 0; round < options.repeat && !runtime.Context()->PlaysStopped(); ++round) {
        Play(commands, options.operation);
    }
    return runtime.Context()->PlaysStopped() ? kInterrupted : kSuccess;
}

// Builds the codes into the runtime's engine with the --set timings and plays them; the runtime
// is shut down afterwards, which releases whatever an interrupted play left held.
int PlayThrough(Pindeck::Runtime& runtime, const PlayOptions& options, CliContext& cli) {
    PlaysEndOnInterrupt interrupts(cli, runtime);
    if (!ApplySettings(options, runtime.Context()->timings, cli)) {
        return kUsageError;
    }
    const auto commands = BuildAllCommands(runtime.Context(), options.codes, cli.err);
    if (!commands) {
        return kRejectedValue;
    }
    const int status = PlayRounds(*commands, options, runtime);
    if (status == kSuccess) {
        // A play that ran to its end left held what its codes hold on purpose ("DK 160");
        // only an interrupted play has its keys released.
        runtime.Context()->ForgetHeldInput();
    }
    ShutDown(runtime, cli);
    return status;
}

int RunDryRun(const PlayOptions& options, CliContext& cli) {
    const std::optional<ScreenSize> screen = ParseScreen(options.screen);
    if (!screen) {
        cli.err << "pindeckctl play: --screen takes WIDTHxHEIGHT of at least 2x2, got \""
                << options.screen << "\"\n";
        return kUsageError;
    }
    platform_fake::RecordingPlatform platform(
        platform_fake::RecordingPlatform::Options{screen->width, screen->height, false});
    // `play` never touches the data folder: the runtime gets none.
    Pindeck::Runtime runtime(Pindeck::RuntimeServices{.play = platform.Services()});
    platform.SetObserver([&](const platform_fake::RecordedEvent& event) {
        PrintEvent(event, options.json, cli.out);
    });
    return PlayThrough(runtime, options, cli);
}

// Keys played while a window in front that the desktop's input path cannot reach: the first
// reason told, which the play ends with instead of success.
class MissedWindow {
public:
    void Tell(const std::optional<std::string>& whyNot) {
        std::lock_guard lock(mutex_);
        if (whyNot && !first_) {
            first_ = whyNot;
        }
    }
    std::optional<std::string> First() const {
        std::lock_guard lock(mutex_);
        return first_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> first_;
};

int RunForReal(const PlayOptions& options, CliContext& cli) {
    std::string whyNot;
    MissedWindow missed;  // outlives the runtime, whose sends tell it
    std::optional<Tambo::PlatformServices> services = platform_desktop::OpenDesktopPlatform(
        whyNot, [&missed](const std::optional<std::string>& why) { missed.Tell(why); });
    if (!services) {
        cli.err << "pindeckctl play: " << whyNot << '\n';
        return kNoBackend;
    }
    // Nothing is played into a window the keys cannot reach.
    if (const std::optional<std::string> unreachable =
            platform_desktop::WhyInputMissesWindowInFront()) {
        cli.err << "pindeckctl play: " << *unreachable << '\n';
        return kNoBackend;
    }
    int status = kSuccess;
    {
        Pindeck::Runtime runtime(Pindeck::RuntimeServices{.play = std::move(*services)});
        status = PlayThrough(runtime, options, cli);
    }
    // A window the keys cannot reach came to the front during the play.
    if (const std::optional<std::string> unreachable = missed.First();
        unreachable && status == kSuccess) {
        cli.err << "pindeckctl play: " << *unreachable << '\n';
        return kNoBackend;
    }
    return status;
}

}  // namespace

void AddPlayCommand(CLI::App& app, CliContext& cli) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "Play command codes into the focused program");
    play->add_flag("--dry-run", options->dryRun,
                   "Play against a recording platform and print every event instead of injecting");
    play->add_flag("--json", options->json, "With --dry-run: one line of JSON per event");
    const std::map<std::string, Operation> operations = {{"execute", Operation::Execute},
                                                         {"press", Operation::Press},
                                                         {"release", Operation::Release},
                                                         {"repeat", Operation::Repeat}};
    play->add_option("--op", options->operation,
                     "execute (as a sequence play does, the default), press, release or repeat")
        ->transform(CLI::CheckedTransformer(operations, CLI::ignore_case));
    play->add_option("--repeat", options->repeat, "Play the whole list N times")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    play->add_option("--screen", options->screen, "With --dry-run: screen size, default 1920x1080");
    play->add_option("--set", options->settings,
                     "Override a timing setting by its settings key, e.g. "
                     "Time_Between_Press_Release_MS=150")
        ->allow_extra_args(false);
    play->add_option("CODE", options->codes, "Command codes, such as \"KC 65\"")->required();
    play->callback([options, &cli] {
        cli.exitCode = options->dryRun ? RunDryRun(*options, cli) : RunForReal(*options, cli);
    });
}

}  // namespace pindeckctl
