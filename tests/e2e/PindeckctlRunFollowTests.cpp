// `pindeckctl run --follow` on a desktop of the test's own (Xvfb, openbox, xterm and xcalc), run
// in-process as the CLI tests run it: the automatic-profile rules switch as programs come to the
// front, each switch printed and saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "ScopedEnvironment.h"
#include "StreamingCli.h"
#include "TempFolder.h"
#include "XtermAndXcalcTest.h"

namespace {

using test_support::RunCli;

constexpr const char* kProfiles = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"}]},
    {"profile_name": "Course", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 66"], "sequence_id": 0, "sequence_name": "b"}]}]})";
constexpr const char* kRules = R"({"fallback": null, "rules": [
    {"executable": "xterm", "profile": "Range"},
    {"executable": "xcalc", "profile": "Gone"},
    {"executable": "xcalc", "profile": "Course"}]})";

class PindeckctlRunFollowTest : public e2e::XtermAndXcalcTest {
protected:
    void SetUp() override {
        XtermAndXcalcTest::SetUp();
        if (SetUpStopped()) {
            return;
        }
        environment = std::make_unique<e2e::ScopedEnvironment>("DISPLAY", desktop->Name().c_str());
        folder.Write("profile_data.json", kProfiles);
        folder.Write("app_rules.json", kRules);
    }

    std::unique_ptr<e2e::ScopedEnvironment> environment;
    test_support::TempFolder folder;
};

TEST_F(PindeckctlRunFollowTest, PrintsAndSavesEverySwitchTheRulesMake) {
    const struct {
        const char* name;
        bool json;
        std::string missing;
        std::string toRange;
        std::string toCourse;
    } cases[] = {
        {"people", false,
         R"(Rule 2 (xcalc) names the profile "Gone", which does not exist; it is skipped.)",
         "Active profile: Range (rule 1, xterm in front)",
         "Active profile: Course (rule 3, xcalc in front)"},
        {"JSON", true,
         R"({"rule_profile_missing":{"rule":2,"executable":"xcalc","profile":"Gone"}})",
         R"({"switch":{"profile":"Range","rule":1,"executable":"xterm","window_class":"XTerm",)"
         R"("title":"Pindeck xterm"}})",
         R"({"switch":{"profile":"Course","rule":3,"executable":"xcalc","window_class":"XCalc",)"
         R"("title":"Pindeck xcalc"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run starts with xcalc in front and "Course" active: the first switch is xterm's.
        desktop->Activate(xcalc.window);
        ASSERT_TRUE(desktop->WaitUntilActive(xcalc.window));
        folder.Write("user_session_data.json", R"({"selected_profile":"Course"})");
        std::vector<std::string> arguments{"--data-dir", folder.Path().string(), "run", "--follow"};
        if (c.json) {
            arguments.push_back("--json");
        }
        test_support::StreamingCli cli(arguments);
        ASSERT_TRUE(cli.WaitForLine(
            "Following the program in front: 3 rules; when none matches, keep the current "
            "profile"))
            << cli.Err();

        // xcalc in front at the start: rule 2 is passed over (and told), rule 3 names the
        // profile already active.
        ASSERT_TRUE(cli.WaitForLine(c.missing)) << cli.Err();

        desktop->Activate(xterm.window);
        ASSERT_TRUE(cli.WaitForLine(c.toRange)) << cli.Err();
        desktop->Activate(xcalc.window);
        ASSERT_TRUE(cli.WaitForLine(c.toCourse)) << cli.Err();
        const std::vector<std::string> lines = cli.Out();
        EXPECT_EQ(cli.Stop(), 0);
        EXPECT_EQ(std::ranges::count(lines, c.missing), 1) << "told once";
        EXPECT_EQ(std::ranges::count(lines, c.toRange), 1);
        EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"Course"})");
    }
}

}  // namespace

TEST(PindeckctlRunFollowWithoutDisplay, SaysInOneLineThatNoWindowCanBeWatchedAndExitsThree) {
    const e2e::ScopedEnvironment environment("DISPLAY", nullptr);
    test_support::TempFolder folder;
    const auto result =
        RunCli({"--data-dir", folder.Path().string(), "run", "--follow", "--dry-run"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err,
              "pindeckctl run: no X display (DISPLAY is not set); the window in front cannot be "
              "watched\n");
    EXPECT_EQ(result.out, "");
}

TEST(PindeckctlRunFollowHelp, IsListedInRunsHelp) {
    const auto result = RunCli({"run", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--follow"), std::string::npos) << result.out;
}
