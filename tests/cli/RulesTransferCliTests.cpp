// pindeckctl rules, export and import.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TempFolder.h"

namespace {

using nlohmann::json;
using test_support::CliResult;
using test_support::RunCli;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string ProfileJson(const std::string& name, const std::string& code) {
    return R"({"profile_name": ")" + name +
           R"(", "box_configuration": 0, "background_path": "", "button_path": "",
               "sequences": [{"sequence_id": 0, "sequence_name": "s", "actions": [")" +
           code + R"("]}]})";
}

// A 10-button profile whose slot 0 types A and whose `holdSlot` has a hold action.
std::string ProfileWithHold(const std::string& name, int holdSlot, const std::string& holdCode) {
    return R"({"profile_name": ")" + name +
           R"(", "box_configuration": 0, "background_path": "", "button_path": "",
               "hold_sequences": [{"sequence_id": )" +
           std::to_string(holdSlot) + R"(, "sequence_name": "h", "actions": [")" + holdCode +
           R"("]}], "sequences": [{"sequence_id": 0, "sequence_name": "s", "actions": ["KC 65"]}]})";
}

const std::string kCafe = "Caf\xc3\xa9";

// A data folder with three profiles, the way every test starts.
class DataFolderCli : public ::testing::Test {
protected:
    DataFolderCli() {
        folder.Write("profile_data.json", R"({"user_profiles": [)" +
                                              ProfileJson("Range Day", "KC 65") + ", " +
                                              ProfileJson("GS Pro", "DU 162 77") + ", " +
                                              ProfileJson(kCafe, "SC") + "]}");
    }

    CliResult Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", folder.Path().string()});
        return RunCli(std::move(args));
    }

    // Every file of the folder with its content, to show that nothing changed.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            files[name] = folder.Read(name);
        }
        return files;
    }

    json RulesJson() const {
        const CliResult listed = Run({"rules", "list", "--json"});
        EXPECT_EQ(listed.exitCode, 0) << listed.err;
        EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
        return json::parse(listed.out);
    }

    test_support::TempFolder folder;
};

// ---- rules ----

TEST_F(DataFolderCli, NoRulesFileListsNoRulesAndKeepsTheProfile) {
    const CliResult listed = Run({"rules", "list"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, "No rules\nWhen no rule matches: keep the current profile\n");
    EXPECT_THAT(listed.err, IsEmpty());
    EXPECT_EQ(RulesJson(), json::parse(R"({"rules": [], "fallback": null})"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("app_rules.json")));
}

TEST_F(DataFolderCli, AddedRulesListInOrderForPeopleAndAsJson) {
    CliResult added = Run({"rules", "add", "--exe", "xterm", "--profile", "Range Day"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "Added rule 1: xterm -> Range Day\n");
    added = Run({"rules", "add", "--exe", "GSPro.exe", "--title", "Round \"1\"", "--profile",
                 "GS Pro", "--at", "1"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "Added rule 1: GSPro.exe (title contains \"Round \"1\"\") -> GS Pro\n");
    // Position count + 1 appends.
    added = Run({"rules", "add", "--exe", "xterm", "--class", "XTerm", "--title", "vim",
                 "--profile", kCafe, "--at", "3"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    ASSERT_EQ(Run({"rules", "fallback", "GS Pro"}).exitCode, 0);

    const CliResult listed = Run({"rules", "list"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out,
              "1  GSPro.exe (title contains \"Round \"1\"\") -> GS Pro\n"
              "2  xterm -> Range Day\n"
              "3  xterm (class XTerm) (title contains \"vim\") -> " +
                  kCafe +
                  "\n"
                  "When no rule matches: switch to GS Pro\n");
    EXPECT_EQ(RulesJson(), json::parse(R"({"rules": [
        {"executable": "GSPro.exe", "window_class": null, "title_contains": "Round \"1\"",
         "profile": "GS Pro", "bring_to_front": false},
        {"executable": "xterm", "window_class": null, "title_contains": null,
         "profile": "Range Day", "bring_to_front": false},
        {"executable": "xterm", "window_class": "XTerm", "title_contains": "vim",
         "profile": ")" + kCafe + R"(", "bring_to_front": false}],
        "fallback": "GS Pro"})"));
}

TEST_F(DataFolderCli, RemoveMoveAndFallbackChangeTheFile) {
    for (const std::string exe : {"a", "b", "c", "d"}) {
        ASSERT_EQ(Run({"rules", "add", "--exe", exe, "--profile", "GS Pro"}).exitCode, 0);
    }
    const auto executables = [this] {
        std::vector<std::string> names;
        const json rules = RulesJson();
        for (const json& rule : rules["rules"]) {
            names.push_back(rule["executable"]);
        }
        return names;
    };
    CliResult changed = Run({"rules", "move", "1", "4"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "Moved rule 1 to 4: a -> GS Pro\n");
    EXPECT_THAT(executables(), ElementsAre("b", "c", "d", "a"));
    ASSERT_EQ(Run({"rules", "move", "3", "2"}).exitCode, 0);
    EXPECT_THAT(executables(), ElementsAre("b", "d", "c", "a"));
    ASSERT_EQ(Run({"rules", "move", "2", "2"}).exitCode, 0);
    EXPECT_THAT(executables(), ElementsAre("b", "d", "c", "a"));

    changed = Run({"rules", "remove", "2"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "Removed rule 2: d -> GS Pro\n");
    EXPECT_THAT(executables(), ElementsAre("b", "c", "a"));

    changed = Run({"rules", "fallback", kCafe});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "When no rule matches: switch to " + kCafe + "\n");
    EXPECT_EQ(RulesJson()["fallback"], kCafe);
    changed = Run({"rules", "fallback", "--keep"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "When no rule matches: keep the current profile\n");
    EXPECT_EQ(RulesJson()["fallback"], nullptr);
    EXPECT_EQ(folder.Read("app_rules.json").back(), '\n');
}

TEST_F(DataFolderCli, RefusedChangesExitWithAMessageAndWriteNothing) {
    ASSERT_EQ(Run({"rules", "add", "--exe", "a", "--profile", "GS Pro"}).exitCode, 0);
    ASSERT_EQ(Run({"rules", "add", "--exe", "b", "--profile", "GS Pro"}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"add", "--exe", "x", "--profile", "gs pro"}, 1, "no profile is named \"gs pro\""},
        {{"add", "--exe", "x", "--profile", "Nobody", "--at", "1"}, 1, "Nobody"},
        {{"add", "--exe", "x", "--profile", "GS Pro", "--at", "0"}, 1, "from 1 to 3"},
        {{"add", "--exe", "x", "--profile", "GS Pro", "--at", "4"}, 1, "from 1 to 3"},
        {{"add", "--exe", "x", "--profile", "GS Pro", "--at", "x"}, 1, "--at"},
        {{"add", "--exe", "", "--profile", "GS Pro"}, 2, "--exe"},
        {{"remove", "0"}, 1, "from 1 to 2"},
        {{"remove", "3"}, 1, "from 1 to 2"},
        {{"remove", "-1"}, 1, "from 1 to 2"},
        {{"move", "3", "1"}, 1, "N must be a number from 1 to 2"},
        {{"move", "1", "3"}, 1, "M must be a number from 1 to 2"},
        {{"move", "1", "0"}, 1, "M must be"},
        {{"fallback", "Nobody"}, 1, "no profile is named \"Nobody\""},
        {{"fallback"}, 64, "PROFILE or --keep"},
        {{"fallback", "GS Pro", "--keep"}, 64, "excludes"},
        {{"add", "--exe", "x"}, 64, "--profile"},
        {{"add", "--profile", "GS Pro"}, 64, "--exe"},
        {{"remove"}, 64, "N"},
        {{"move", "1"}, 64, "M"},
        {{}, 64, "subcommand"},
    };
    const auto before = Snapshot();
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "rules");
        const CliResult result = Run(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_THAT(result.out, IsEmpty());
        EXPECT_EQ(Snapshot(), before);
    }
    // With no rules at all, every number is out of range.
    test_support::TempFolder empty;
    const CliResult result = RunCli({"--data-dir", empty.Path().string(), "rules", "remove", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("there are no rules"));
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

TEST_F(DataFolderCli, EditsKeepMembersThisProgramDoesNotKnow) {
    folder.Write("app_rules.json", R"({"rules": [
        {"executable": "a", "profile": "GS Pro", "note": "mine"}], "fallback": null,
        "layout": [1, 2]})");
    ASSERT_EQ(Run({"rules", "add", "--exe", "b", "--profile", "Range Day", "--at", "1"}).exitCode,
              0);
    const json saved = json::parse(folder.Read("app_rules.json"));
    EXPECT_EQ(saved["layout"], json::parse("[1, 2]"));
    EXPECT_EQ(saved["rules"][1]["note"], "mine");
    EXPECT_FALSE(saved["rules"][0].contains("note"));
    // The list shows exactly the rules' own members.
    EXPECT_EQ(RulesJson()["rules"][1],
              json::parse(R"({"executable": "a", "window_class": null, "title_contains": null,
                              "profile": "GS Pro", "bring_to_front": false})"));
}

TEST_F(DataFolderCli, BringToFrontIsSetWhenAddedAndChangedByEdit) {
    CliResult changed =
        Run({"rules", "add", "--exe", "GSPro.exe", "--profile", "GS Pro", "--bring-to-front"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "Added rule 1: GSPro.exe -> GS Pro (bring to front)\n");
    ASSERT_EQ(Run({"rules", "add", "--exe", "xterm", "--profile", "Range Day"}).exitCode, 0);
    const auto flags = [this] {
        std::vector<bool> values;
        const json listed = RulesJson();
        for (const json& rule : listed["rules"]) {
            values.push_back(rule["bring_to_front"].get<bool>());
        }
        return values;
    };
    EXPECT_THAT(flags(), ElementsAre(true, false));
    EXPECT_EQ(json::parse(folder.Read("app_rules.json"))["rules"][0]["bring_to_front"], true);
    EXPECT_FALSE(json::parse(folder.Read("app_rules.json"))["rules"][1].contains("bring_to_front"))
        << "a rule without the flag is written as before";

    changed = Run({"rules", "edit", "2", "--bring-to-front"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "Changed rule 2: xterm -> Range Day (bring to front)\n");
    changed = Run({"rules", "edit", "1", "--no-bring-to-front"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.out, "Changed rule 1: GSPro.exe -> GS Pro\n");
    EXPECT_THAT(flags(), ElementsAre(false, true));
    const CliResult listed = Run({"rules", "list"});
    EXPECT_EQ(listed.out,
              "1  GSPro.exe -> GS Pro\n"
              "2  xterm -> Range Day (bring to front)\n"
              "When no rule matches: keep the current profile\n");

    const auto before = Snapshot();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } refused[] = {
        {{"rules", "edit", "1"}, 64, "--bring-to-front"},
        {{"rules", "edit", "1", "--bring-to-front", "--no-bring-to-front"}, 64, "excludes"},
        {{"rules", "edit", "3", "--bring-to-front"}, 1, "from 1 to 2"},
        {{"rules", "edit", "--bring-to-front"}, 64, "N"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CliResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_THAT(result.out, IsEmpty());
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(DataFolderCli, AnUnreadableRulesFileIsKeptAndCountsAsNoRules) {
    folder.Write("app_rules.json", R"({"rules": [{"executable": 7}]})");
    const CliResult listed = Run({"rules", "list", "--json"});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(json::parse(listed.out), json::parse(R"({"rules": [], "fallback": null})"));
    EXPECT_THAT(listed.err, HasSubstr("app_rules.json.bad"));
    EXPECT_EQ(folder.Read("app_rules.json.bad"), R"({"rules": [{"executable": 7}]})");
}

TEST(RulesCli, HelpListsTheNewSubcommands) {
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* name : {"rules", "export", "import"}) {
        EXPECT_THAT(help.out, HasSubstr(std::string("\n  ") + name + " ")) << name;
    }
    const CliResult rulesHelp = RunCli({"rules", "--help"});
    EXPECT_EQ(rulesHelp.exitCode, 0);
    for (const char* name : {"list", "add", "edit", "remove", "move", "fallback"}) {
        EXPECT_THAT(rulesHelp.out, HasSubstr(std::string("\n  ") + name + " ")) << name;
    }
}

// ---- export and import ----

TEST_F(DataFolderCli, ExportWritesWhatTheProfileFileHoldsForThoseProfiles) {
    ASSERT_EQ(Run({"profiles", "--rewrite"}).exitCode, 0);  // the file as the program writes it
    const std::string exported = folder.File("all.json").string();
    CliResult result = Run({"export", "Range Day", "GS Pro", kCafe, "--to", exported});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Exported 3 profiles"));
    EXPECT_EQ(folder.Read("all.json"), folder.Read("profile_data.json"));

    result = Run({"export", kCafe, "Range Day", "--to", folder.File("two.json").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json all = json::parse(folder.Read("all.json"))["user_profiles"];
    EXPECT_EQ(json::parse(folder.Read("two.json")), json({{"user_profiles", {all[2], all[0]}}}));
}

TEST_F(DataFolderCli, ExportOfAnUnknownNameWritesNothing) {
    const auto before = Snapshot();
    const CliResult result =
        Run({"export", "Range Day", "Nobody", "--to", folder.File("out.json").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("\"Nobody\""));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Run({"export", "Range Day"}).exitCode, 64);
    EXPECT_EQ(Run({"export", "--to", folder.File("out.json").string()}).exitCode, 64);
}

TEST_F(DataFolderCli, ImportAddsTheProfilesAndRenamesOnlyWhenAsked) {
    const std::string exported = folder.File("export.json").string();
    ASSERT_EQ(Run({"export", "GS Pro", kCafe, "--to", exported}).exitCode, 0);

    // Into an empty data folder: the profile file is created.
    test_support::TempFolder other;
    const std::string otherDir = other.Path().string();
    CliResult result = RunCli({"--data-dir", otherDir, "import", exported});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Imported 2 profiles:\nGS Pro\n" + kCafe + "\n");
    const std::string written = other.Read("profile_data.json");
    EXPECT_EQ(written, folder.Read("export.json"));

    // The names are taken now: refused, nothing written.
    result = RunCli({"--data-dir", otherDir, "import", exported});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("\"GS Pro\" exists already"));
    EXPECT_THAT(result.err, HasSubstr("--rename"));
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_EQ(other.Read("profile_data.json"), written);

    result = RunCli({"--data-dir", otherDir, "import", exported, "--rename"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Imported 2 profiles:\nGS Pro (2)\n" + kCafe + " (2)\n");
    result = RunCli({"--data-dir", otherDir, "import", "--rename", exported});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Imported 2 profiles:\nGS Pro (3)\n" + kCafe + " (3)\n");
    const auto listed = RunCli({"--data-dir", otherDir, "profiles", "--json"});
    std::vector<std::string> names;
    const json file = json::parse(listed.out);
    for (const json& profile : file["user_profiles"]) {
        names.push_back(profile["profile_name"]);
    }
    EXPECT_THAT(names, ElementsAre("GS Pro", kCafe, "GS Pro (2)", kCafe + " (2)", "GS Pro (3)",
                                   kCafe + " (3)"));
}

TEST_F(DataFolderCli, ABadImportFileChangesNothing) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"{\"user_profiles\": [", {"not JSON"}},
        {R"({"user_profiles": [)" + ProfileJson("New", "KC 65") + ", " +
             ProfileJson("Broken", "KC x") + "]}",
         {"\"Broken\"", "\"KC x\""}},
        {R"({"user_profiles": [)" + ProfileJson("New", "QQ 1") + "]}", {"\"New\"", "\"QQ 1\""}},
        {R"({"user_profiles": [)" + ProfileJson("New", "KC 65") + ", " +
             ProfileJson("New", "KC 66") + "]}",
         {"more than one profile named \"New\""}},
        {R"({"user_profiles": [)" + ProfileWithHold("New", 10, "KC 66") + "]}",
         {"\"New\"", "sequence_id 10", "not a button of its box model"}},
        {R"({"user_profiles": [)" + ProfileWithHold("New", 1, "QQ 1") + "]}",
         {"\"New\"", "hold_sequences", "\"QQ 1\""}},
    };
    for (const auto& [text, parts] : cases) {
        SCOPED_TRACE(text);
        folder.Write("import.json", text);
        const auto before = Snapshot();
        const CliResult result = Run({"import", folder.File("import.json").string()});
        EXPECT_EQ(result.exitCode, 1);
        for (const std::string& part : parts) {
            EXPECT_THAT(result.err, HasSubstr(part));
        }
        EXPECT_THAT(result.out, IsEmpty());
        EXPECT_EQ(Snapshot(), before);
    }
    const CliResult missing = Run({"import", folder.File("no such file.json").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("no such file.json"));
    EXPECT_EQ(Run({"import"}).exitCode, 64);
}

TEST_F(DataFolderCli, HoldActionsTravelThroughExportImportAndTheJsonList) {
    // Profiles without hold actions list no member for them.
    const json plain = json::parse(Run({"profiles", "--json"}).out)["user_profiles"][0];
    EXPECT_FALSE(plain.contains("hold_sequences")) << plain.dump();

    folder.Write("profile_data.json",
                 R"({"user_profiles": [)" + ProfileWithHold("Holds", 4, "DU 162 82") + "]}");
    const std::string exported = folder.File("export.json").string();
    ASSERT_EQ(Run({"export", "Holds", "--to", exported}).exitCode, 0);
    test_support::TempFolder other;
    const CliResult imported = RunCli({"--data-dir", other.Path().string(), "import", exported});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const CliResult listed = RunCli({"--data-dir", other.Path().string(), "profiles", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(json::parse(listed.out)["user_profiles"][0]["hold_sequences"],
              json::parse(R"([{"actions": ["DU 162 82"], "sequence_id": 4,
                               "sequence_name": "h"}])"));
}

TEST_F(DataFolderCli, ImportLeavesADamagedProfileFileAlone) {
    const std::string exported = folder.File("export.json").string();
    ASSERT_EQ(Run({"export", "GS Pro", "--to", exported}).exitCode, 0);
    test_support::TempFolder other;
    other.Write("profile_data.json", "{\"user_profiles\": [");
    const CliResult result = RunCli({"--data-dir", other.Path().string(), "import", exported});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("could not be read"));
    EXPECT_EQ(other.Read("profile_data.json"), "{\"user_profiles\": [");
    // Found damaged, it was kept aside as every damaged data file is; it is not replaced.
    EXPECT_EQ(other.Read("profile_data.json.bad"), "{\"user_profiles\": [");
}

}  // namespace
