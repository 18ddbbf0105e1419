#include "Pindeckctl.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "ActiveWindowCommand.h"
#include "BindingsCommand.h"
#include "BoxesCommand.h"
#include "CatalogueCommand.h"
#include "CliContext.h"
#include "DescribeCommand.h"
#include "MonitorCommand.h"
#include "PlayCommand.h"
#include "ProfilesCommand.h"
#include "RecordCommand.h"
#include "RulesCommand.h"
#include "RunCommand.h"
#include "SelectCommand.h"
#include "SettingsCommand.h"
#include "SetupCommand.h"
#include "TransferCommands.h"

namespace pindeckctl {
namespace {

constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0    success\n"
    "  1    an operation failed (a file could not be read or written, an unknown profile, no\n"
    "       box before the end, a recording not ended by Caps Lock, a rule number out of\n"
    "       range, an imported profile's name taken or its file bad)\n"
    "  2    a rejected value (a command code, a box model, a category)\n"
    "  3    no platform backend to inject, record or watch windows with (no X display)\n"
    "  64   a usage error (unknown option, missing argument)\n"
    "  130  Ctrl+C or SIGTERM ended a play before it was over";

}  // namespace

bool WaitUnlessStopped(const Tambo::platform::StopSignal& stop,
                       std::chrono::milliseconds duration) {
    return !stop.WaitFor(duration);
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        const Tambo::platform::StopSignal* stop, bool* endAtOnce) {
    const Tambo::platform::StopSignal neverStopped;
    CLI::App app{"pindeckctl: Pindeck without a window (diagnostics, headless play, scripting)"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("pindeckctl ") + PINDECK_VERSION,
                         "Print the version and exit");
    app.footer(kExitStatusHelp);
    CliContext cli{out, err, {}, kSuccess, stop != nullptr ? *stop : neverStopped};
    app.add_option("--data-dir", cli.dataDir,
                   "Use this folder instead of the local data folder for every subcommand");

    AddDescribeCommand(app, cli);
    AddPlayCommand(app, cli);
    AddSettingsCommand(app, cli);
    AddProfilesCommand(app, cli);
    AddBindingsCommands(app, cli);
    AddBoxesCommand(app, cli);
    AddMonitorCommand(app, cli);
    AddRunCommand(app, cli);
    AddRecordCommand(app, cli);
    AddCatalogueCommand(app, cli);
    AddSetupCommand(app, cli);
    AddSelectCommand(app, cli);
    AddActiveWindowCommand(app, cli);
    AddRulesCommand(app, cli);
    AddTransferCommands(app, cli);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version, out, err);
    } catch (const CLI::ParseError& error) {
        app.exit(error, out, err);
        return kUsageError;
    }
    if (endAtOnce) {
        *endAtOnce = cli.endAtOnce;
    }
    return cli.exitCode;
}

}  // namespace pindeckctl
