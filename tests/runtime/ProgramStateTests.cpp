// The program state below the front ends: each change is one operation, told to observers as a
// typed event with its source; changing the profile lets go of everything the old one pressed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <variant>
#include <vector>

#include "ProgramEventLog.h"
#include "RuntimeFixture.h"
#include "WaitUntil.h"
#include "profiles/ProfileManager.h"
#include "runtime/ProgramState.h"

namespace {

using namespace std::chrono_literals;
using Pindeck::ActiveProfileChanged;
using Pindeck::ChangeSource;
using Pindeck::ControllerChanged;
using Pindeck::ControllerState;
using Pindeck::ProfilesChanged;
using Pindeck::ProgramEvent;
using Pindeck::ProgramState;
using test_support::kTwoProfiles;
using test_support::PlayingRuntimeTest;
using test_support::RuntimeTest;
using test_support::WaitUntil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using EventLog = test_support::ProgramEventLog;

const std::string kADown = "key vk=65 scan=30 flags=0";
const std::string kAUp = "key vk=65 scan=30 flags=2";
const std::string kShiftUp = "key vk=160 scan=42 flags=2";

// How often a record was sent, whether alone or in a group with others.
std::size_t Count(const std::vector<std::string>& lines, const std::string& record) {
    std::size_t count = 0;
    for (const std::string& line : lines) {
        for (auto at = line.find(record); at != std::string::npos; at = line.find(record, at + 1)) {
            ++count;
        }
    }
    return count;
}

// A choice of profile is made after the old profile let go: the key a live slot holds and the
// play in its pause are released and ended before observers hear of the new profile.
TEST_F(PlayingRuntimeTest, ChoosingAProfileFirstReleasesWhatTheOldOneHoldsAndEndsItsPlays) {
    Press(11);  // slot 0: A held for as long as the button is
    Press(9);   // slot 2: Left Shift down, then a five-second pause
    ASSERT_TRUE(WaitUntil([&] {
        return CountLines("pause 5000 ms") == 1 &&
               Count(test_support::EventLines(platform), kADown);
    }));
    std::vector<std::string> heardAt;
    const auto observing = runtime->State().Observe([&](const ProgramEvent& event) {
        if (std::holds_alternative<ActiveProfileChanged>(event)) {
            heardAt = test_support::EventLines(platform);
        }
    });

    EXPECT_TRUE(runtime->State().SelectProfile(u"Course", ChangeSource::kUser));
    EXPECT_EQ(runtime->Profiles().ActiveProfile()->Name(), u"Course");
    EXPECT_EQ(Count(heardAt, kAUp), 1u) << "the live slot's key, released first";
    EXPECT_EQ(Count(heardAt, kShiftUp), 1u) << "the play's key, released first";
    EXPECT_TRUE(runtime->Context()->WaitForPlaysToEnd(0ms)) << "the play ended in its pause";
    EXPECT_FALSE(runtime->Context()->HoldsInput());
    runtime->FlushSaves();
    EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"Course"})");
}

TEST_F(RuntimeTest, ChoicesAreToldWithTheirSourceAndAnUnknownNameChangesNothing) {
    folder.Write("profile_data.json", kTwoProfiles);
    auto runtime = MakeRuntime();
    EventLog log(runtime->State());
    runtime->LoadSavedState();
    ProgramState& state = runtime->State();

    EXPECT_TRUE(state.SelectProfile(u"Course", ChangeSource::kUser));
    EXPECT_TRUE(state.SelectProfile(u"Range", ChangeSource::kRule));
    EXPECT_FALSE(state.SelectProfile(u"range", ChangeSource::kUser));  // names are exact
    EXPECT_EQ(state.ActiveProfileName(), u"Range");
    const auto told = log.Of<ActiveProfileChanged>();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].name, u"Course");
    EXPECT_EQ(told[0].source, ChangeSource::kUser);
    EXPECT_EQ(told[1].name, u"Range");
    EXPECT_EQ(told[1].source, ChangeSource::kRule);
    ASSERT_EQ(log.Of<ProfilesChanged>().size(), 1u);
    EXPECT_EQ(log.Of<ProfilesChanged>()[0].change, ProfilesChanged::Change::kLoaded);
}

TEST_F(RuntimeTest, TheSessionsProfileIsToldAsTheProgramsOwnChoice) {
    folder.Write("profile_data.json", kTwoProfiles);
    folder.Write("user_session_data.json", R"({"selected_profile":"Course"})");
    auto runtime = MakeRuntime();
    EventLog log(runtime->State());
    runtime->LoadSavedState();
    const auto told = log.Of<ActiveProfileChanged>();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, u"Course");
    EXPECT_EQ(told[0].source, ChangeSource::kProgram);
}

TEST_F(RuntimeTest, DeletingTheActiveProfileLeavesNoneAndTellsBoth) {
    folder.Write("profile_data.json", kTwoProfiles);
    folder.Write("user_session_data.json", R"({"selected_profile":"Range"})");
    auto runtime = MakeRuntime();
    runtime->LoadSavedState();
    EventLog log(runtime->State());

    runtime->State().DeleteProfile(u"Range");
    EXPECT_EQ(runtime->Profiles().ActiveProfile(), nullptr);
    ASSERT_EQ(log.Of<ProfilesChanged>().size(), 1u);
    EXPECT_EQ(log.Of<ProfilesChanged>()[0].change, ProfilesChanged::Change::kDeleted);
    EXPECT_EQ(log.Of<ProfilesChanged>()[0].name, u"Range");
    ASSERT_EQ(log.Of<ActiveProfileChanged>().size(), 1u);
    EXPECT_EQ(log.Of<ActiveProfileChanged>()[0].name, u"");

    runtime->State().DeleteProfile(u"Course");  // not the active one: the active one stays none
    EXPECT_EQ(log.Of<ActiveProfileChanged>().size(), 1u);
}

TEST_F(RuntimeTest, TheBuildersSaveIsToldAsAnAdditionOrAnEditAndWritesTheProfileFile) {
    folder.Write("profile_data.json", kTwoProfiles);
    folder.Write("user_session_data.json", R"({"selected_profile":"Range"})");
    auto runtime = MakeRuntime();
    runtime->LoadSavedState();
    EventLog log(runtime->State());
    Tambo::ProfileManager& profiles = runtime->Profiles();

    profiles.BeginNewProfile(0);
    ASSERT_TRUE(runtime->State().SaveBuilderWork({u"New", u"", u"", 0}));
    profiles.BeginEditActive();
    ASSERT_TRUE(runtime->State().SaveBuilderWork({u"Range 2", u"", u"", 0}));

    const auto told = log.Of<ProfilesChanged>();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].change, ProfilesChanged::Change::kAdded);
    EXPECT_EQ(told[0].name, u"New");
    EXPECT_EQ(told[1].change, ProfilesChanged::Change::kEdited);
    EXPECT_EQ(told[1].name, u"Range 2");
    // Each change is written, the outcome told on the save thread (a newer save of the file may
    // replace one that had not started: at least the last is told).
    ASSERT_TRUE(log.WaitFor<Pindeck::ProfilesSaved>(1, 20s));
    runtime->FlushSaves();
    EXPECT_TRUE(log.Of<Pindeck::ProfilesSaved>().back().saved);
    EXPECT_THAT(folder.Read("profile_data.json"), HasSubstr("\"profile_name\": \"Range 2\""));
    EXPECT_THAT(folder.Read("profile_data.json"), HasSubstr("\"profile_name\": \"New\""));
}

// A profile switch played from the box reaches the program state's observers by itself: no
// window, no page, nothing that polls.
TEST_F(PlayingRuntimeTest, AProfileSwitchPressedOnTheBoxReachesAnObserverAtOnce) {
    EventLog log(runtime->State());
    Press(10);  // slot 1: go to profile 1
    ASSERT_TRUE(log.WaitFor<ActiveProfileChanged>(1, 20s));
    const auto told = log.Of<ActiveProfileChanged>();
    EXPECT_EQ(told[0].name, u"Course");
    EXPECT_EQ(told[0].source, ChangeSource::kBox);
    EXPECT_EQ(runtime->Profiles().ActiveProfile()->Name(), u"Course");
    runtime->FlushSaves();
    EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"Course"})");
}

// The controller's states as the switch shows them: off, on, and on with the box unplugged
// (polling goes on, so the box is picked up again when it is back).
TEST_F(PlayingRuntimeTest, TheBoxUnpluggedAndBackIsToldAsTheBoxsWithoutStoppingPolling) {
    EventLog log(runtime->State());
    joystick->SetPresent(false);
    ASSERT_TRUE(WaitUntil([&] { return !log.Of<ControllerChanged>().empty(); }));
    EXPECT_EQ(runtime->State().Controller(), ControllerState::kBoxMissing);
    EXPECT_TRUE(runtime->Emissary().Device().Polling());
    joystick->SetPresent(true);
    ASSERT_TRUE(WaitUntil([&] { return log.Of<ControllerChanged>().size() == 2; }));
    runtime->State().SwitchControllerOff(ChangeSource::kUser);

    const auto told = log.Of<ControllerChanged>();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].state, ControllerState::kBoxMissing);
    EXPECT_EQ(told[0].source, ChangeSource::kBox);
    EXPECT_EQ(told[1].state, ControllerState::kOn);
    EXPECT_EQ(told[1].source, ChangeSource::kBox);
    EXPECT_EQ(told[2].state, ControllerState::kOff);
    EXPECT_EQ(told[2].source, ChangeSource::kUser);
    EXPECT_EQ(runtime->State().Controller(), ControllerState::kOff);
}

// A damaged data file is told by its fields (which file, where it was kept, what the reader
// said), not as a line of text to search.
TEST_F(RuntimeTest, ADamagedDataFileIsToldByItsFields) {
    folder.Write("config.json", "{ not json");
    folder.Write("keybind_data.json", "[1,");
    auto runtime = MakeRuntime();
    EventLog log(runtime->State());
    runtime->LoadSavedState();

    const auto told = log.Of<storage::FileProblem>();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].fileName, "config.json");
    EXPECT_EQ(told[0].keptAs, folder.File("config.json.bad").string());
    EXPECT_THAT(told[0].readerLine, HasSubstr("parse error"));
    EXPECT_EQ(told[1].fileName, "keybind_data.json");
    EXPECT_EQ(told[1].keptAs, folder.File("keybind_data.json.bad").string());
    EXPECT_THAT(told[1].readerLine, HasSubstr("parse error"));
}

TEST_F(RuntimeTest, AnObserverThatLeftIsToldNothingMore) {
    folder.Write("profile_data.json", kTwoProfiles);
    auto runtime = MakeRuntime();
    runtime->LoadSavedState();
    std::size_t calls = 0;
    {
        const auto observing = runtime->State().Observe([&calls](const ProgramEvent&) { ++calls; });
        runtime->State().SelectProfile(u"Range", ChangeSource::kUser);
    }
    runtime->State().SelectProfile(u"Course", ChangeSource::kUser);
    EXPECT_EQ(calls, 1u);
}

}  // namespace
