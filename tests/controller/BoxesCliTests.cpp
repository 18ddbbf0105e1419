// pindeckctl boxes against SDL virtual joysticks of the test's own: the list for people and as
// JSON, choosing a controller by index and forgetting the choice, and what monitor says on
// standard error about the box it reads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "CliRunner.h"
#include "StreamingCli.h"
#include "TempFolder.h"
#include "VirtualBox.h"

namespace {

using nlohmann::json;
using test_support::CliResult;
using test_support::VirtualBox;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BoxesCli : public ::testing::Test {
protected:
    CliResult Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", folder.Path().string(), "boxes"});
        return test_support::RunCli(std::move(args));
    }

    json ListJson() const {
        const CliResult listed = Run({"--json"});
        EXPECT_EQ(listed.exitCode, 0) << listed.err;
        EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
        return json::parse(listed.out);
    }

    test_support::TempFolder folder;
};

// A gamepad plugged in before the box: both listed in SDL's order, the box is the one read.
TEST_F(BoxesCli, ListsTheControllersAndWhichIsRead) {
    VirtualBox pad("Xbox Pad", VirtualBox::Kind::kGamepad);
    VirtualBox box("Golf Button Box");
    const json listed = ListJson();
    ASSERT_EQ(listed["boxes"].size(), 2u);
    const json& first = listed["boxes"][0];
    EXPECT_EQ(first["index"], 0);
    EXPECT_EQ(first["name"], "Xbox Pad");
    EXPECT_EQ(first["gamepad"], true);
    EXPECT_EQ(first["buttons"], 15);
    EXPECT_EQ(first["axes"], 6);
    const json& second = listed["boxes"][1];
    EXPECT_EQ(second["index"], 1);
    EXPECT_EQ(second["name"], "Golf Button Box");
    EXPECT_EQ(second["gamepad"], false);
    EXPECT_EQ(second["buttons"], 32);
    EXPECT_EQ(second["axes"], 2);
    EXPECT_TRUE(std::regex_match(second["guid"].get<std::string>(), std::regex("[0-9a-f]{32}")))
        << second["guid"];
    EXPECT_TRUE(second["path"].is_null() || second["path"].is_string());
    // Every member, in this order, and nothing else.
    std::vector<std::string> keys;
    const auto ordered = nlohmann::ordered_json::parse(Run({"--json"}).out);
    for (const auto& [key, value] : ordered["boxes"][1].items()) {
        keys.push_back(key);
    }
    EXPECT_THAT(keys, ::testing::ElementsAre("index", "name", "guid", "path", "buttons", "axes",
                                             "gamepad"));
    // One compact line, members in that order.
    EXPECT_THAT(Run({"--json"}).out,
                ::testing::StartsWith(R"({"boxes":[{"index":0,"name":"Xbox Pad","guid":")"));
    EXPECT_THAT(Run({"--json"}).out,
                ::testing::EndsWith(R"("gamepad":false}],"chosen":null,"reading":1})"
                                    "\n"));
    EXPECT_TRUE(listed["chosen"].is_null());
    EXPECT_EQ(listed["reading"], 1);

    const CliResult plain = Run({});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out,
              "0: Xbox Pad, 15 buttons, 6 axes, gamepad\n"
              "1: Golf Button Box, 32 buttons, 2 axes  <- read as the box\n"
              "Reading the box: Golf Button Box (index 1).\n");
}

TEST_F(BoxesCli, ChooseStoresTheControllerAndForgetGoesBackToAutomatic) {
    VirtualBox pad("Xbox Pad", VirtualBox::Kind::kGamepad);
    VirtualBox box("Golf Button Box");
    CliResult result = Run({"--choose", "0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "The box is now Xbox Pad.\n");
    json listed = ListJson();
    EXPECT_EQ(listed["chosen"]["name"], "Xbox Pad");
    EXPECT_EQ(listed["chosen"]["guid"], listed["boxes"][0]["guid"]);
    EXPECT_EQ(listed["chosen"]["path"], listed["boxes"][0]["path"]);
    EXPECT_EQ(listed["reading"], 0);
    EXPECT_THAT(folder.Read("preferences.json"), HasSubstr("Xbox Pad"));

    // The chosen controller unplugged: nothing is read, and the texts name it.
    pad.Unplug();
    listed = ListJson();
    EXPECT_EQ(listed["boxes"].size(), 1u);
    EXPECT_TRUE(listed["reading"].is_null());
    EXPECT_EQ(listed["chosen"]["name"], "Xbox Pad");
    EXPECT_THAT(Run({}).out, HasSubstr("Xbox Pad is not plugged in"));

    result = Run({"--forget"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "The box is chosen automatically again.\n");
    listed = ListJson();
    EXPECT_TRUE(listed["chosen"].is_null());
    EXPECT_EQ(listed["reading"], 0);
}

TEST_F(BoxesCli, AnIndexOutsideTheListChangesNothing) {
    VirtualBox box("Golf Button Box");
    ASSERT_EQ(Run({"--choose", "0"}).exitCode, 0);
    const std::string stored = folder.Read("preferences.json");
    for (const char* index : {"1", "7"}) {
        SCOPED_TRACE(index);
        const CliResult result = Run({"--choose", index});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out, IsEmpty());
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_THAT(result.err, HasSubstr(index));
        EXPECT_EQ(folder.Read("preferences.json"), stored);
    }
    // Not a number, or both at once: a usage error.
    EXPECT_EQ(Run({"--choose", "x"}).exitCode, 64);
    EXPECT_EQ(Run({"--choose", "0", "--forget"}).exitCode, 64);
    EXPECT_EQ(folder.Read("preferences.json"), stored);
}

// monitor names the box it reads, and a chosen box that is not there, on standard error.
TEST_F(BoxesCli, MonitorSaysWhichBoxItReadsOrWaitsFor) {
    VirtualBox pad("Xbox Pad", VirtualBox::Kind::kGamepad);
    VirtualBox box("Golf Button Box");
    {
        test_support::StreamingCli monitor({"--data-dir", folder.Path().string(), "monitor"});
        ASSERT_TRUE(monitor.WaitForLine(
            "Controller connected; box model 0. Press its buttons (Ctrl+C ends)."))
            << monitor.Err();
        EXPECT_EQ(monitor.Stop(), 0);
        EXPECT_THAT(monitor.Err(), HasSubstr("Reading the box: Golf Button Box (index 1)."));
    }
    ASSERT_EQ(Run({"--choose", "1"}).exitCode, 0);
    box.Unplug();
    test_support::StreamingCli monitor({"--data-dir", folder.Path().string(), "monitor"});
    ASSERT_TRUE(monitor.WaitForLine("Waiting for a controller (a button box) to be connected..."))
        << monitor.Err();
    EXPECT_THAT(monitor.Err(), HasSubstr("Golf Button Box is not plugged in"));
    box.Plug();
    ASSERT_TRUE(
        monitor.WaitForLine("Controller connected; box model 0. Press its buttons (Ctrl+C ends)."))
        << monitor.Err();
    EXPECT_EQ(monitor.Stop(), 0);
}

}  // namespace
