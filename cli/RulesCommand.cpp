#include "RulesCommand.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "CliRuntime.h"
#include "JsonText.h"
#include "WholeNumber.h"
#include "engine/platform/Text.h"
#include "profiles/AppRulesFile.h"

namespace pindeckctl {
namespace {

using Tambo::AppRule;
using Tambo::AppRules;
using Tambo::Utf16ToUtf8;

// The rules of the data folder as one subcommand reads, changes and writes them.
struct RulesSession {
    std::unique_ptr<Pindeck::Runtime> runtime;
    std::unique_ptr<Tambo::AppRulesFile> file;
    AppRules rules;
    bool readFailed = false;  // the file could not be read and was set aside

    // The exit status of a subcommand that did its work: a file set aside is a failure to read.
    int Status() const { return readFailed ? kOperationFailed : kSuccess; }
};

// Empty after a message when the data folder cannot be had.
std::optional<RulesSession> OpenRules(CliContext& cli, bool json) {
    RulesSession session;
    session.runtime = OpenFileRuntime(cli, MessagesConsole(cli, json));
    if (!session.runtime) {
        return std::nullopt;
    }
    session.file = std::make_unique<Tambo::AppRulesFile>(session.runtime->DataFolder(),
                                                         MessagesConsole(cli, json));
    Tambo::AppRulesFile::Loaded loaded = session.file->Load();
    session.rules = std::move(loaded.rules);
    session.readFailed = loaded.status == Tambo::AppRulesFile::Loaded::Status::kSetAside;
    return session;
}

// An argument as UTF-8 fit for a message (invalid bytes shown as U+FFFD).
std::string Shown(const std::string& argument) {
    return JsonStringFromArgument(argument).get<std::string>();
}

// True when a profile has that name; otherwise false after a message.
bool CheckProfileExists(RulesSession& session, const std::string& argument, CliContext& cli) {
    session.runtime->State().LoadProfiles();  // a missing or damaged file leaves fewer names
    const std::u16string name = Tambo::Utf8ToUtf16(argument);
    for (const Tambo::ProfilePtr& profile : session.runtime->Profiles().Profiles()) {
        if (profile->Name() == name) {
            return true;
        }
    }
    cli.err << "pindeckctl rules: no profile is named \"" << Shown(argument)
            << "\"; the rules were not changed\n";
    return false;
}

// The 0-based index a 1-based number from 1 to `last` names; empty after a message otherwise.
std::optional<std::size_t> ParsePosition(const std::string& what, const std::string& argument,
                                         std::size_t last, CliContext& cli) {
    const std::optional<std::size_t> number = ParseWholeNumber<std::size_t>(argument);
    if (number && *number >= 1 && *number <= last) {
        return *number - 1;
    }
    cli.err << "pindeckctl rules: " << what << " must be ";
    if (last == 0) {
        cli.err << "a rule number, and there are no rules";
    } else if (last == 1) {
        cli.err << "1";
    } else {
        cli.err << "a number from 1 to " << last;
    }
    cli.err << ", not \"" << Shown(argument) << "\"; the rules were not changed\n";
    return std::nullopt;
}

std::string Describe(const AppRule& rule) {
    std::string text = Utf16ToUtf8(rule.executable);
    if (rule.windowClass) {
        text += " (class " + Utf16ToUtf8(*rule.windowClass) + ")";
    }
    if (rule.titleContains) {
        text += " (title contains \"" + Utf16ToUtf8(*rule.titleContains) + "\")";
    }
    text += " -> " + Utf16ToUtf8(rule.profile);
    return rule.bringToFront ? text + " (bring to front)" : text;
}

std::string DescribeFallback(const AppRules& rules) {
    return rules.fallback ? "switch to " + Utf16ToUtf8(*rules.fallback)
                          : std::string("keep the current profile");
}

// Writes the rules and prints the confirmation.
int Commit(RulesSession& session, const std::string& confirmation, CliContext& cli) {
    if (!session.file->Save(session.rules)) {
        return kOperationFailed;
    }
    cli.out << confirmation << '\n';
    return session.Status();
}

nlohmann::json OptionalJson(const std::optional<std::u16string>& text) {
    return text ? JsonString(*text) : nlohmann::json(nullptr);
}

nlohmann::json RulesJson(const AppRules& rules) {
    nlohmann::json list = nlohmann::json::array();
    for (const AppRule& rule : rules.rules) {
        list.push_back({{"executable", JsonString(rule.executable)},
                        {"window_class", OptionalJson(rule.windowClass)},
                        {"title_contains", OptionalJson(rule.titleContains)},
                        {"profile", JsonString(rule.profile)},
                        {"bring_to_front", rule.bringToFront}});
    }
    return {{"rules", std::move(list)}, {"fallback", OptionalJson(rules.fallback)}};
}

int RunList(bool json, CliContext& cli) {
    std::optional<RulesSession> session = OpenRules(cli, json);
    if (!session) {
        return kOperationFailed;
    }
    const AppRules& rules = session->rules;
    if (json) {
        cli.out << RulesJson(rules).dump() << '\n';
        return session->Status();
    }
    if (rules.rules.empty()) {
        cli.out << "No rules\n";
    }
    for (std::size_t i = 0; i < rules.rules.size(); ++i) {
        cli.out << i + 1 << "  " << Describe(rules.rules[i]) << '\n';
    }
    cli.out << "When no rule matches: " << DescribeFallback(rules) << '\n';
    return session->Status();
}

struct AddOptions {
    std::string executable;
    std::string windowClass;
    std::string title;
    std::string profile;
    std::string at;
    CLI::Option* windowClassOption = nullptr;
    CLI::Option* titleOption = nullptr;
    CLI::Option* atOption = nullptr;
    bool bringToFront = false;
};

int RunAdd(const AddOptions& options, CliContext& cli) {
    if (options.executable.empty()) {
        cli.err << "pindeckctl rules: --exe must name the program's executable file\n";
        return kRejectedValue;
    }
    std::optional<RulesSession> session = OpenRules(cli, false);
    if (!session) {
        return kOperationFailed;
    }
    std::vector<AppRule>& list = session->rules.rules;
    std::size_t at = list.size();
    if (options.atOption->count() > 0) {
        const auto position = ParsePosition("--at", options.at, list.size() + 1, cli);
        if (!position) {
            return kOperationFailed;
        }
        at = *position;
    }
    if (!CheckProfileExists(*session, options.profile, cli)) {
        return kOperationFailed;
    }
    AppRule rule;
    rule.executable = Tambo::Utf8ToUtf16(options.executable);
    rule.profile = Tambo::Utf8ToUtf16(options.profile);
    if (options.windowClassOption->count() > 0) {
        rule.windowClass = Tambo::Utf8ToUtf16(options.windowClass);
    }
    if (options.titleOption->count() > 0) {
        rule.titleContains = Tambo::Utf8ToUtf16(options.title);
    }
    rule.bringToFront = options.bringToFront;
    const std::string confirmation = "Added rule " + std::to_string(at + 1) + ": " + Describe(rule);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(rule));
    return Commit(*session, confirmation, cli);
}

int RunRemove(const std::string& numberArgument, CliContext& cli) {
    std::optional<RulesSession> session = OpenRules(cli, false);
    if (!session) {
        return kOperationFailed;
    }
    std::vector<AppRule>& list = session->rules.rules;
    const auto position = ParsePosition("N", numberArgument, list.size(), cli);
    if (!position) {
        return kOperationFailed;
    }
    const std::string confirmation =
        "Removed rule " + std::to_string(*position + 1) + ": " + Describe(list[*position]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*position));
    return Commit(*session, confirmation, cli);
}

int RunMove(const std::string& fromArgument, const std::string& toArgument, CliContext& cli) {
    std::optional<RulesSession> session = OpenRules(cli, false);
    if (!session) {
        return kOperationFailed;
    }
    std::vector<AppRule>& list = session->rules.rules;
    const auto from = ParsePosition("N", fromArgument, list.size(), cli);
    if (!from) {
        return kOperationFailed;
    }
    const auto to = ParsePosition("M", toArgument, list.size(), cli);
    if (!to) {
        return kOperationFailed;
    }
    AppRule rule = std::move(list[*from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*from));
    const std::string confirmation = "Moved rule " + std::to_string(*from + 1) + " to " +
                                     std::to_string(*to + 1) + ": " + Describe(rule);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(*to), std::move(rule));
    return Commit(*session, confirmation, cli);
}

struct EditOptions {
    std::string number;
    bool bringToFront = false;
    bool noBringToFront = false;
};

int RunEdit(const EditOptions& options, CliContext& cli) {
    if (options.bringToFront == options.noBringToFront) {
        cli.err << "pindeckctl rules edit: give either --bring-to-front or --no-bring-to-front\n";
        return kUsageError;
    }
    std::optional<RulesSession> session = OpenRules(cli, false);
    if (!session) {
        return kOperationFailed;
    }
    std::vector<AppRule>& list = session->rules.rules;
    const auto position = ParsePosition("N", options.number, list.size(), cli);
    if (!position) {
        return kOperationFailed;
    }
    AppRule& rule = list[*position];
    rule.bringToFront = options.bringToFront;
    return Commit(*session, "Changed rule " + std::to_string(*position + 1) + ": " + Describe(rule),
                  cli);
}

struct FallbackOptions {
    std::string profile;
    bool keep = false;
    CLI::Option* profileOption = nullptr;
};

int RunFallback(const FallbackOptions& options, CliContext& cli) {
    const bool hasProfile = options.profileOption->count() > 0;
    if (hasProfile == options.keep) {
        cli.err << "pindeckctl rules fallback: give either PROFILE or --keep\n";
        return kUsageError;
    }
    std::optional<RulesSession> session = OpenRules(cli, false);
    if (!session) {
        return kOperationFailed;
    }
    if (hasProfile) {
        if (!CheckProfileExists(*session, options.profile, cli)) {
            return kOperationFailed;
        }
        session->rules.fallback = Tambo::Utf8ToUtf16(options.profile);
    } else {
        session->rules.fallback.reset();
    }
    return Commit(*session, "When no rule matches: " + DescribeFallback(session->rules), cli);
}

void AddListCommand(CLI::App& rules, CliContext& cli) {
    auto json = std::make_shared<bool>(false);
    CLI::App* list = rules.add_subcommand(
        "list", "List the rules in the order they are tried, then what happens when none matches");
    list->add_flag("--json", *json,
                   "One JSON object: {\"rules\": [{\"executable\", \"window_class\", "
                   "\"title_contains\", \"profile\", \"bring_to_front\"}...], \"fallback\": "
                   "null or a profile}");
    list->callback([json, &cli] { cli.exitCode = RunList(*json, cli); });
}

void AddAddCommand(CLI::App& rules, CliContext& cli) {
    auto options = std::make_shared<AddOptions>();
    CLI::App* add = rules.add_subcommand("add", "Add a rule");
    add->add_option("--exe", options->executable,
                    "The program's executable file name (ASCII letters in any case)")
        ->required();
    options->windowClassOption =
        add->add_option("--class", options->windowClass, "Only windows of this exact class");
    options->titleOption = add->add_option(
        "--title", options->title, "Only windows whose title contains this (any letter case)");
    add->add_option("--profile", options->profile, "The profile to switch to")->required();
    options->atOption = add->add_option(
        "--at", options->at, "Insert as rule N (1 to the number of rules + 1); default: last");
    add->add_flag("--bring-to-front", options->bringToFront,
                  "Before a press of the profile plays, bring the program's window to the front");
    add->callback([options, &cli] { cli.exitCode = RunAdd(*options, cli); });
}

void AddRemoveCommand(CLI::App& rules, CliContext& cli) {
    auto number = std::make_shared<std::string>();
    CLI::App* remove = rules.add_subcommand("remove", "Remove rule N");
    remove->add_option("N", *number, "The rule's number, from 1")->required();
    remove->callback([number, &cli] { cli.exitCode = RunRemove(*number, cli); });
}

void AddMoveCommand(CLI::App& rules, CliContext& cli) {
    auto from = std::make_shared<std::string>();
    auto to = std::make_shared<std::string>();
    CLI::App* move = rules.add_subcommand("move", "Move rule N so that it becomes rule M");
    move->add_option("N", *from, "The rule's number, from 1")->required();
    move->add_option("M", *to, "Its new number, from 1")->required();
    move->callback([from, to, &cli] { cli.exitCode = RunMove(*from, *to, cli); });
}

void AddEditCommand(CLI::App& rules, CliContext& cli) {
    auto options = std::make_shared<EditOptions>();
    CLI::App* edit = rules.add_subcommand("edit", "Change rule N");
    edit->add_option("N", options->number, "The rule's number, from 1")->required();
    auto* on = edit->add_flag(
        "--bring-to-front", options->bringToFront,
        "Before a press of the profile plays, bring the program's window to the front");
    edit->add_flag("--no-bring-to-front", options->noBringToFront,
                   "Play the profile's presses into whatever window is in front")
        ->excludes(on);
    edit->callback([options, &cli] { cli.exitCode = RunEdit(*options, cli); });
}

void AddFallbackCommand(CLI::App& rules, CliContext& cli) {
    auto options = std::make_shared<FallbackOptions>();
    CLI::App* fallback =
        rules.add_subcommand("fallback", "Choose what happens when no rule matches");
    options->profileOption =
        fallback->add_option("PROFILE", options->profile, "Switch to this profile");
    fallback->add_flag("--keep", options->keep, "Keep the current profile")
        ->excludes(options->profileOption);
    fallback->callback([options, &cli] { cli.exitCode = RunFallback(*options, cli); });
}

}  // namespace

void AddRulesCommand(CLI::App& app, CliContext& cli) {
    CLI::App* rules = app.add_subcommand(
        "rules", "The automatic-profile rules: which profile the program in front switches to");
    rules->require_subcommand(1);
    AddListCommand(*rules, cli);
    AddAddCommand(*rules, cli);
    AddRemoveCommand(*rules, cli);
    AddMoveCommand(*rules, cli);
    AddEditCommand(*rules, cli);
    AddFallbackCommand(*rules, cli);
}

}  // namespace pindeckctl
