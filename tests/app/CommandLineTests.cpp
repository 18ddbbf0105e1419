// pindeck's command line, read before any QApplication exists (there is none in this program):
// the options it knows, with Qt's own options and anything unknown beside them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Pindeck::CommandLine;
using Pindeck::ParseCommandLine;

CommandLine Parse(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"/opt/Pindeck Beta/bin/pindeck"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

enum class Asks { Run, Version, Help };

struct Case {
    std::vector<std::string> arguments;
    bool hidden;
    Asks asks;
};

TEST(CommandLineTest, ReadsItsOwnOptionsAndLeavesEverythingElse) {
    const Case cases[] = {
        {{}, false, Asks::Run},
        {{"--hidden"}, true, Asks::Run},
        {{"-hidden"}, true, Asks::Run},
        {{"--hidden", "--hidden"}, true, Asks::Run},
        {{"--version"}, false, Asks::Version},
        {{"--hidden", "--version"}, true, Asks::Version},
        {{"--help"}, false, Asks::Help},
        {{"-h"}, false, Asks::Help},
        {{"-?"}, false, Asks::Help},
        {{"--version", "--help"}, false, Asks::Help},
        // Qt's options, with their values, and options nobody knows.
        {{"-platform", "offscreen", "--hidden"}, true, Asks::Run},
        {{"--platform=xcb", "-reverse", "-qwindowgeometry", "640x480+0+0"}, false, Asks::Run},
        {{"-stylesheet", "dark.qss", "-platformpluginpath", "/x"}, false, Asks::Run},  // an h
        {{"--hiden"}, false, Asks::Run},
        {{"--hidden=no"}, true, Asks::Run},         // a value after a switch is ignored
        {{"hidden", "version"}, false, Asks::Run},  // words without a dash are not options
        {{"--", "--hidden"}, false, Asks::Run},     // nor is anything after --
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.hidden, c.hidden);
        switch (c.asks) {
            case Asks::Run:
                EXPECT_FALSE(line.output.has_value());
                break;
            case Asks::Version:
                EXPECT_EQ(line.output, std::string("pindeck ") + PINDECK_VERSION + "\n");
                break;
            case Asks::Help:
                ASSERT_TRUE(line.output.has_value());
                EXPECT_THAT(*line.output, ::testing::StartsWith("Usage: pindeck [options]\n"));
                EXPECT_THAT(*line.output, ::testing::HasSubstr("--hidden"));
                EXPECT_THAT(*line.output, ::testing::HasSubstr("--version"));
                EXPECT_THAT(*line.output, ::testing::EndsWith("\n"));
                break;
        }
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(CommandLineTest, AnEmptyArgumentListIsAPlainStart) {
    const CommandLine line = ParseCommandLine(0, nullptr);
    EXPECT_FALSE(line.hidden);
    EXPECT_FALSE(line.output.has_value());
}

}  // namespace
