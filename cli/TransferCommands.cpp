#include "TransferCommands.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CliRuntime.h"
#include "JsonText.h"
#include "engine/platform/Text.h"
#include "profiles/ProfileTransfer.h"
#include "storage/AtomicFile.h"
#include "storage/PathText.h"

namespace pindeckctl {
namespace {

namespace Transfer = Tambo::ProfileTransfer;

struct ExportOptions {
    std::vector<std::string> names;
    std::string to;
};

int RunExport(const ExportOptions& options, CliContext& cli) {
    // Profiles are only read and written out, never played.
    const auto runtime = OpenFileRuntime(cli, MessagesConsole(cli, false));
    if (!runtime) {
        return kOperationFailed;
    }
    runtime->State().LoadProfiles();  // a missing or damaged file leaves fewer names to export
    std::vector<std::u16string> names;
    for (const std::string& name : options.names) {
        names.push_back(Tambo::Utf8ToUtf16(name));
    }
    const Transfer::ExportResult exported = Transfer::ExportProfiles(runtime->Profiles(), names);
    if (!exported.ok()) {
        cli.err << "pindeckctl export: " << exported.error << "; nothing was written\n";
        return kOperationFailed;
    }
    const std::filesystem::path path = storage::PathFromUtf8(options.to);
    const storage::WriteResult written = storage::WriteFileAtomically(path, exported.text);
    if (!written.ok()) {
        cli.err << "pindeckctl export: cannot write " << storage::PathText(path) << ": "
                << written.reason << '\n';
        return kOperationFailed;
    }
    cli.out << "Exported " << names.size() << (names.size() == 1 ? " profile" : " profiles")
            << " to " << storage::PathText(path) << '\n';
    return kSuccess;
}

struct ImportOptions {
    std::string file;
    bool rename = false;
};

int RunImport(const ImportOptions& options, CliContext& cli) {
    const std::filesystem::path path = storage::PathFromUtf8(options.file);
    std::string text;
    if (!storage::ReadWholeFile(path, text)) {
        cli.err << "pindeckctl import: cannot read " << storage::PathText(path)
                << "; nothing was imported\n";
        return kOperationFailed;
    }
    // The imported commands are only rebuilt and written, never played.
    const auto runtime = OpenFileRuntime(cli, MessagesConsole(cli, false));
    if (!runtime) {
        return kOperationFailed;
    }
    Tambo::ProfileManager& manager = runtime->Profiles();
    std::error_code error;
    if (!runtime->State().LoadProfiles() && std::filesystem::exists(manager.FilePath(), error)) {
        // Writing now would leave out the profiles that could not be read.
        cli.err << "pindeckctl import: " << storage::PathText(manager.FilePath())
                << " could not be read, so nothing was imported (`pindeckctl profiles "
                   "--rewrite` keeps it aside and writes what could be read)\n";
        return kOperationFailed;
    }
    const Transfer::ImportResult imported = Transfer::ImportProfiles(
        manager, text,
        options.rename ? Transfer::NameClash::kRename : Transfer::NameClash::kRefuse);
    if (!imported.ok()) {
        cli.err << "pindeckctl import: " << imported.error;
        if (imported.failure == Transfer::ImportResult::Failure::kNameTaken) {
            cli.err << " (--rename imports it under a free name)";
        }
        cli.err << "; nothing was imported\n";
        return kOperationFailed;
    }
    if (!manager.WriteProfiles()) {
        return kOperationFailed;
    }
    const std::size_t count = imported.names.size();
    cli.out << "Imported " << count << (count == 1 ? " profile" : " profiles")
            << (count == 0 ? "\n" : ":\n");
    for (const std::u16string& name : imported.names) {
        cli.out << Tambo::Utf16ToUtf8(name) << '\n';
    }
    return kSuccess;
}

}  // namespace

void AddTransferCommands(CLI::App& app, CliContext& cli) {
    auto exportOptions = std::make_shared<ExportOptions>();
    CLI::App* exportCommand = app.add_subcommand(
        "export", "Write profiles to a file of their own, shaped like the profile file");
    exportCommand->add_option("NAME", exportOptions->names, "The profiles' exact names, in order")
        ->required();
    exportCommand->add_option("--to", exportOptions->to, "The file to write")->required();
    exportCommand->callback(
        [exportOptions, &cli] { cli.exitCode = RunExport(*exportOptions, cli); });

    auto importOptions = std::make_shared<ImportOptions>();
    CLI::App* importCommand = app.add_subcommand(
        "import",
        "Add the profiles of an exported file (or of a profile file) to profile_data.json");
    importCommand->add_option("FILE", importOptions->file, "The file to import")->required();
    importCommand->add_flag("--rename", importOptions->rename,
                            "Import a profile whose name is taken as \"Name (2)\" (the first free "
                            "number) instead of refusing");
    importCommand->callback(
        [importOptions, &cli] { cli.exitCode = RunImport(*importOptions, cli); });
}

}  // namespace pindeckctl
