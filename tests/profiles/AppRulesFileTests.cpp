// app_rules.json: the exact file, what comes back, the members kept, and a file that cannot be
// read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "TempFolder.h"
#include "profiles/AppRulesFile.h"
#include "storage/PathText.h"

namespace {

using storage::FileProblem;
using Tambo::AppRule;
using Tambo::AppRules;
using Tambo::AppRulesFile;
using Status = Tambo::AppRulesFile::Loaded::Status;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AppRulesFileTest : public ::testing::Test {
protected:
    AppRulesFile File() {
        return AppRulesFile(folder.Path(), storage::Console{out, err, [this](const FileProblem& p) {
                                                                problems.push_back(p);
                                                            }});
    }

    static AppRule Rule(std::u16string executable, std::u16string profile) {
        AppRule rule;
        rule.executable = std::move(executable);
        rule.profile = std::move(profile);
        return rule;
    }

    test_support::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    std::vector<FileProblem> problems;
};

TEST_F(AppRulesFileTest, WritesTheExactFileAndReadsItBack) {
    AppRules rules;
    rules.rules = {Rule(u"xterm", u"Range Day"), Rule(u"GSPro.exe", u"Caf\u00e9 \"GS\"")};
    rules.rules[0].windowClass = u"XTerm";
    rules.rules[1].titleContains = u"Round \U0001F3CC";
    rules.fallback = u"Home";
    ASSERT_TRUE(File().Save(rules));
    EXPECT_EQ(folder.Read("app_rules.json"),
              "{\n"
              "    \"fallback\": \"Home\",\n"
              "    \"rules\": [\n"
              "        {\n"
              "            \"executable\": \"xterm\",\n"
              "            \"profile\": \"Range Day\",\n"
              "            \"title_contains\": null,\n"
              "            \"window_class\": \"XTerm\"\n"
              "        },\n"
              "        {\n"
              "            \"executable\": \"GSPro.exe\",\n"
              "            \"profile\": \"Caf\xc3\xa9 \\\"GS\\\"\",\n"
              "            \"title_contains\": \"Round \xf0\x9f\x8f\x8c\",\n"
              "            \"window_class\": null\n"
              "        }\n"
              "    ]\n"
              "}\n");

    const AppRulesFile::Loaded loaded = File().Load();
    EXPECT_EQ(loaded.status, Status::kRead);
    EXPECT_EQ(loaded.rules, rules);
    EXPECT_THAT(err.str(), IsEmpty());
}

TEST_F(AppRulesFileTest, NoRulesAndNoFallbackIsAFileToo) {
    ASSERT_TRUE(File().Save(AppRules{}));
    EXPECT_EQ(folder.Read("app_rules.json"),
              "{\n"
              "    \"fallback\": null,\n"
              "    \"rules\": []\n"
              "}\n");
    EXPECT_EQ(File().Load().rules, AppRules{});
}

TEST_F(AppRulesFileTest, AMissingFileIsNoRulesAndIsNotCreated) {
    const AppRulesFile::Loaded loaded = File().Load();
    EXPECT_EQ(loaded.status, Status::kMissing);
    EXPECT_EQ(loaded.rules, AppRules{});
    EXPECT_THAT(err.str(), IsEmpty());
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(AppRulesFileTest, AbsentAndNullNarrowingsReadAlike) {
    folder.Write("app_rules.json", R"({"rules": [
        {"executable": "a", "profile": "A"},
        {"executable": "b", "profile": "B", "window_class": null, "title_contains": null}]})");
    const AppRulesFile::Loaded loaded = File().Load();
    ASSERT_EQ(loaded.status, Status::kRead);
    ASSERT_EQ(loaded.rules.rules.size(), 2u);
    for (const AppRule& rule : loaded.rules.rules) {
        EXPECT_EQ(rule.windowClass, std::nullopt);
        EXPECT_EQ(rule.titleContains, std::nullopt);
    }
    EXPECT_EQ(loaded.rules.fallback, std::nullopt);
}

TEST_F(AppRulesFileTest, UnknownMembersTravelWithTheirRuleAndStayAtTheTop) {
    folder.Write("app_rules.json", R"({
        "version": 2, "rules": [
            {"executable": "a", "profile": "A", "note": "first", "when": {"days": [1, 2]}},
            {"executable": "b", "profile": "B", "window_class": "Bc", "enabled": false}],
        "fallback": null, "ui": {"sort": "name"}})");
    AppRules rules = File().Load().rules;
    // Edited as a front end would: a new rule in front, the two swapped, a fallback set.
    rules.rules.insert(rules.rules.begin(), Rule(u"c", u"C"));
    std::swap(rules.rules[1], rules.rules[2]);
    rules.fallback = u"A";
    ASSERT_TRUE(File().Save(rules));

    const nlohmann::json saved = nlohmann::json::parse(folder.Read("app_rules.json"));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({
        "version": 2, "ui": {"sort": "name"}, "fallback": "A", "rules": [
            {"executable": "c", "profile": "C", "window_class": null, "title_contains": null},
            {"executable": "b", "profile": "B", "window_class": "Bc", "title_contains": null,
             "enabled": false},
            {"executable": "a", "profile": "A", "window_class": null, "title_contains": null,
             "note": "first", "when": {"days": [1, 2]}}]})"));
    EXPECT_EQ(File().Load().rules, rules);
}

TEST_F(AppRulesFileTest, AFileThatCannotBeReadIsKeptReportedAndCountsAsNoRules) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not JSON", "rules: xterm"},
        {"cut short", R"({"rules": [{"executable": "a")"},
        {"text after the object", R"({"rules": []} x)"},
        {"not an object", R"([{"executable": "a", "profile": "A"}])"},
        {"rules not a list", R"({"rules": {"executable": "a", "profile": "A"}})"},
        {"rules null", R"({"rules": null})"},
        {"a rule not an object", R"({"rules": ["a"]})"},
        {"executable missing", R"({"rules": [{"profile": "A"}]})"},
        {"executable a number", R"({"rules": [{"executable": 1, "profile": "A"}]})"},
        {"profile missing", R"({"rules": [{"executable": "a"}]})"},
        {"profile null", R"({"rules": [{"executable": "a", "profile": null}]})"},
        {"class a number",
         R"({"rules": [{"executable": "a", "profile": "A", "window_class": 3}]})"},
        {"title a list",
         R"({"rules": [{"executable": "a", "profile": "A", "title_contains": ["x"]}]})"},
        {"fallback a number", R"({"rules": [], "fallback": 5})"},
        {"invalid UTF-8", "{\"rules\": [], \"fallback\": \"\xff\"}"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        folder.Write("app_rules.json", text);
        err.str("");
        problems.clear();
        const AppRulesFile::Loaded loaded = File().Load();
        EXPECT_EQ(loaded.status, Status::kSetAside);
        EXPECT_EQ(loaded.rules, AppRules{});
        EXPECT_EQ(folder.Read("app_rules.json.bad"), text);
        EXPECT_EQ(folder.Read("app_rules.json"), text);  // nothing is destroyed in place
        const std::string keptAs = storage::PathText(folder.File("app_rules.json.bad"));
        EXPECT_THAT(err.str(), HasSubstr("kept as " + keptAs + "\n"));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].fileName, "app_rules.json");
        EXPECT_EQ(problems[0].keptAs, keptAs);
        EXPECT_THAT(problems[0].readerLine, HasSubstr("app_rules.json"));
        EXPECT_THAT(err.str(), HasSubstr(problems[0].readerLine + "\n"));
    }
}

// "bring_to_front": written only for a rule that has it, so a file that never set it keeps its
// bytes; absent and false read alike; anything but true or false refuses the file.
TEST_F(AppRulesFileTest, TheBringToFrontFlagIsWrittenOnlyWhereItIsSet) {
    const std::string oldFile =
        "{\n"
        "    \"fallback\": null,\n"
        "    \"rules\": [\n"
        "        {\n"
        "            \"executable\": \"xterm\",\n"
        "            \"profile\": \"Range Day\",\n"
        "            \"title_contains\": null,\n"
        "            \"window_class\": null\n"
        "        }\n"
        "    ]\n"
        "}\n";
    folder.Write("app_rules.json", oldFile);
    AppRules rules = File().Load().rules;
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_FALSE(rules.rules[0].bringToFront);
    ASSERT_TRUE(File().Save(rules));
    EXPECT_EQ(folder.Read("app_rules.json"), oldFile) << "a file without the flag changed";

    rules.rules[0].bringToFront = true;
    ASSERT_TRUE(File().Save(rules));
    EXPECT_EQ(folder.Read("app_rules.json"),
              "{\n"
              "    \"fallback\": null,\n"
              "    \"rules\": [\n"
              "        {\n"
              "            \"bring_to_front\": true,\n"
              "            \"executable\": \"xterm\",\n"
              "            \"profile\": \"Range Day\",\n"
              "            \"title_contains\": null,\n"
              "            \"window_class\": null\n"
              "        }\n"
              "    ]\n"
              "}\n");
    EXPECT_EQ(File().Load().rules, rules);

    const struct {
        const char* member;
        std::optional<bool> reads;  // empty: the file is refused
    } cases[] = {
        {"", false},
        {R"(, "bring_to_front": false)", false},
        {R"(, "bring_to_front": true)", true},
        {R"(, "bring_to_front": "yes")", std::nullopt},
        {R"(, "bring_to_front": 1)", std::nullopt},
        {R"(, "bring_to_front": null)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        std::string error;
        const std::optional<AppRules> parsed = AppRulesFile::Parse(
            std::string(R"({"rules": [{"executable": "a", "profile": "A")") + c.member + "}]}",
            error);
        ASSERT_EQ(parsed.has_value(), c.reads.has_value()) << error;
        if (parsed) {
            EXPECT_EQ(parsed->rules[0].bringToFront, *c.reads);
            EXPECT_TRUE(parsed->rules[0].otherMembers.empty());
        } else {
            EXPECT_THAT(error, HasSubstr("rule 1: \"bring_to_front\" must be true or false"));
        }
    }
}

TEST_F(AppRulesFileTest, TheReasonNamesTheRuleAndTheMember) {
    std::string error;
    EXPECT_EQ(AppRulesFile::Parse(R"({"rules": [{"executable": "a", "profile": "A"},
                                                {"executable": "b", "profile": 2}]})",
                                  error),
              std::nullopt);
    EXPECT_THAT(error, HasSubstr("rule 2"));
    EXPECT_THAT(error, HasSubstr("\"profile\""));
}

TEST_F(AppRulesFileTest, AFailedSaveSaysSo) {
    const AppRulesFile file(folder.File("no such folder"), storage::Console{out, err});
    EXPECT_FALSE(file.Save(AppRules{}));
    EXPECT_THAT(err.str(), HasSubstr("app_rules.json"));
}

}  // namespace
