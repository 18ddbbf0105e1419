// The sink that says when what is played stops reaching the window in front, and when it
// reaches it again, while every record still goes out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/ReachReportingSink.h"
#include "platform/fake/RecordingPlatform.h"

namespace {

using Tambo::platform::InputRecord;
using Tambo::platform::KeyboardRecord;

TEST(ReachReportingSink, TellsEachChangeOfReachAndSendsEverything) {
    const std::optional<std::string> reaches;
    const std::optional<std::string> wayland = "a Wayland window is in front";
    const std::optional<std::string> other = "another reason";
    const struct {
        const char* name;
        std::vector<std::optional<std::string>> answers;  // one per send
        std::vector<std::optional<std::string>> told;
    } cases[] = {
        {"always reaching: nothing to tell", {reaches, reaches}, {}},
        {"missing from the first send on, told once", {wayland, wayland}, {wayland}},
        {"missing, then reaching again",
         {reaches, wayland, wayland, reaches, wayland},
         {wayland, reaches, wayland}},
        {"a new reason is a change", {wayland, other}, {wayland, other}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform_fake::RecordingPlatform platform;
        std::size_t asked = 0;
        std::vector<std::optional<std::string>> told;
        const auto sink = platform_desktop::MakeReachReportingSink(
            platform.Services().inputSink, [&] { return c.answers.at(asked++); },
            [&](const std::optional<std::string>& why) { told.push_back(why); });
        const std::vector<InputRecord> key = {KeyboardRecord{65, 0, 0}};
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            sink->Send(key);
        }
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(platform.Events().size(), c.answers.size()) << "every send goes out";
    }
}

}  // namespace
