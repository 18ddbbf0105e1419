// The runtime: loading the saved state, first-time setup, saves that do not block, the
// controller switch, notices, and an orderly end that leaves nothing held down.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <sstream>
#include <thread>

#include "EventText.h"
#include "MessageStreams.h"
#include "RuntimeFixture.h"
#include "WaitUntil.h"
#include "profiles/ProfileFile.h"
#include "runtime/Runtime.h"

namespace {

using namespace std::chrono_literals;
using Pindeck::ActiveProfileChanged;
using Pindeck::ChangeSource;
using Pindeck::ProgramEvent;
using Pindeck::ProgramState;
using Pindeck::Runtime;
using test_support::EventLines;
using test_support::kTwoProfiles;
using test_support::PlayingRuntimeTest;
using test_support::RuntimeTest;
using test_support::WaitUntil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(RuntimeTest, FirstStartCreatesTheSettingsAndAsksForSetup) {
    auto runtime = MakeRuntime();
    const Runtime::LoadedState state = runtime->LoadSavedState();
    EXPECT_FALSE(state.profilesLoaded);
    EXPECT_FALSE(state.sessionLoaded);
    EXPECT_TRUE(runtime->NeedsFirstTimeSetup());
    EXPECT_TRUE(std::filesystem::exists(folder.File("config.json")));
    EXPECT_EQ(runtime->Context()->timings.pressReleaseMs, 50);  // the created file's value
    EXPECT_EQ(runtime->Profiles().ProfileCount(), 0u);
    EXPECT_EQ(runtime->Profiles().ActiveProfile(), nullptr);
    EXPECT_THAT(err.str(), IsEmpty());
}

TEST_F(RuntimeTest, SavedStateComesBackAsItWasLeft) {
    folder.Write("config.json", R"({"Time_Between_Actions_MS": 7, "Default_Box_Configuration": 4,
                                    "Send_Upkey_OnKeyRepeat": true})");
    folder.Write("keybind_data.json", R"({"0": [2, 3, 4, 5, 6, 7, 8, 9, 10, 11]})");
    folder.Write("profile_data.json", kTwoProfiles);
    folder.Write("user_session_data.json", R"({"selected_profile":"Course"})");
    auto runtime = MakeRuntime();
    const Runtime::LoadedState state = runtime->LoadSavedState();
    EXPECT_TRUE(state.profilesLoaded);
    EXPECT_TRUE(state.sessionLoaded);
    EXPECT_FALSE(runtime->NeedsFirstTimeSetup());
    EXPECT_EQ(runtime->Context()->timings.actionsMs, 7);
    EXPECT_EQ(runtime->Context()->timings.pressReleaseMs, 150);  // missing key: the default
    EXPECT_TRUE(runtime->Context()->timings.sendUpKeyOnKeyRepeat);
    EXPECT_EQ(runtime->Models().SlotForCode(0, 2), 0);  // the stored binding, not the built-in
    ASSERT_NE(runtime->Profiles().ActiveProfile(), nullptr);
    EXPECT_EQ(runtime->Profiles().ActiveProfile()->Name(), u"Course");
}

TEST_F(RuntimeTest, SessionNamingNoProfileLeavesNoneActive) {
    folder.Write("profile_data.json", kTwoProfiles);
    folder.Write("user_session_data.json", R"({"selected_profile":"Gone"})");
    auto runtime = MakeRuntime();
    EXPECT_TRUE(runtime->LoadSavedState().sessionLoaded);
    EXPECT_EQ(runtime->Profiles().ActiveProfile(), nullptr);
}

// The window reads the profile file ahead, on another thread, while it starts.
std::shared_future<Tambo::ProfileFile::Parsed> ReadAhead(const std::filesystem::path& folder) {
    return std::async(std::launch::async, [folder] {
        return Tambo::ProfileFile::Parse(
            *Tambo::ProfileFile::OpenDataFile(folder, storage::Console::Standard()));
    });
}

std::shared_future<Tambo::ProfileFile::Parsed> NoReadAhead() {
    return {};
}

std::vector<std::u16string> ProfileNames(Runtime& runtime) {
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < runtime.Profiles().ProfileCount(); ++i) {
        names.push_back(*runtime.Profiles().ProfileNameAt(i));
    }
    return names;
}

TEST_F(RuntimeTest, TheFirstLoadTakesTheFileReadAheadAndLaterLoadsReadTheFile) {
    folder.Write("profile_data.json", kTwoProfiles);
    auto readAhead = ReadAhead(folder.Path());
    readAhead.wait();
    folder.Write("profile_data.json", R"({"user_profiles": [{"profile_name": "Later",
        "box_configuration": 0, "background_path": "", "button_path": "", "sequences": []}]})");
    Runtime runtime({.play = platform.Services(),
                     .joystick = joystick,
                     .dataFolder = folder.Path(),
                     .console = storage::Console{out, err},
                     .profileFileReadAhead = readAhead});
    EXPECT_TRUE(runtime.LoadSavedState().profilesLoaded);
    EXPECT_THAT(ProfileNames(runtime), ElementsAre(u"Range", u"Course"));
    EXPECT_TRUE(runtime.LoadProfiles());
    EXPECT_THAT(ProfileNames(runtime), ElementsAre(u"Range", u"Course", u"Later"));
}

// Whatever the file holds, a load from the file read ahead says and keeps what a load that reads
// the file does: the same profiles, the same message, the same original kept before a write.
TEST_F(RuntimeTest, AFileReadAheadLoadsAndFailsAsTheFileDoes) {
    const std::string oneProfile = R"({"user_profiles": [{"profile_name": "Only",
        "box_configuration": 0, "background_path": "", "button_path": "", "sequences": []}]})";
    const struct {
        const char* what;
        std::optional<std::string> text;  // empty: no file; "/": a folder in its place
    } cases[] = {
        {"no file", std::nullopt},
        {"a folder in its place", "/"},
        {"a profile", oneProfile},
        {"text after the document", oneProfile + " and more"},
        {"broken JSON", R"({"user_profiles": [)"},
        {"a member of the wrong type", R"({"user_profiles": [{"profile_name": 5}]})"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct Outcome {
            bool loaded;
            std::vector<std::u16string> names;
            std::string out;
            bool keptBeforeWrite;
        };
        const auto load = [&](bool ahead) {
            test_support::TempFolder data;
            const std::filesystem::path file = data.File("profile_data.json");
            if (c.text == "/") {
                std::filesystem::create_directory(file);
            } else if (c.text) {
                data.Write("profile_data.json", *c.text);
            }
            std::ostringstream loadOut;
            Runtime runtime(
                {.play = platform.Services(),
                 .joystick = joystick,
                 .dataFolder = data.Path(),
                 .console = storage::Console{loadOut, err},
                 .profileFileReadAhead = ahead ? ReadAhead(data.Path()) : NoReadAhead()});
            Outcome outcome{runtime.LoadProfiles(), ProfileNames(runtime), loadOut.str(), false};
            if (c.text != "/") {
                runtime.Profiles().WriteProfiles();
                outcome.keptBeforeWrite =
                    std::filesystem::exists(data.File("profile_data.json.bad"));
            }
            return outcome;
        };
        const Outcome read = load(false);
        const Outcome readAhead = load(true);
        EXPECT_EQ(readAhead.loaded, read.loaded);
        EXPECT_EQ(readAhead.names, read.names);
        EXPECT_EQ(readAhead.out, read.out);
        EXPECT_EQ(readAhead.keptBeforeWrite, read.keptBeforeWrite);
    }
}

TEST_F(RuntimeTest, FirstTimeSetupStoresTheBoxAndAddsItsPresetsWithoutChoosingOne) {
    auto runtime = MakeRuntime();
    runtime->LoadSavedState();
    EXPECT_TRUE(runtime->CompleteFirstTimeSetup(4));
    EXPECT_FALSE(runtime->NeedsFirstTimeSetup());
    EXPECT_THAT(folder.Read("config.json"), HasSubstr("\"Default_Box_Configuration\": 4"));
    std::vector<std::u16string> names;
    for (const auto& profile : runtime->Profiles().Profiles()) {
        names.push_back(profile->Name());
    }
    EXPECT_THAT(names, ElementsAre(u"Tav-14 Base", u"Dex-14 Base", u"24-7 Rera TGC-2019",
                                   u"DOZ TGC-2019", u"ZED TGC-2019", u"ZED GSPRO"));
    EXPECT_EQ(runtime->Profiles().ActiveProfile(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.File("profile_data.json")));  // the caller saves
}

TEST_F(RuntimeTest, AProfileSaveWritesTheProfilesAsTheyWereWhenItWasAskedFor) {
    folder.Write("profile_data.json", kTwoProfiles);
    auto runtime = MakeRuntime();
    runtime->State().LoadProfiles();
    const std::string expected = Tambo::ProfileFile::ToText(runtime->Profiles().Profiles());
    std::promise<Runtime::SaveOutcome> outcome;
    runtime->SaveProfiles([&outcome](const Runtime::SaveOutcome& o) { outcome.set_value(o); });
    runtime->Profiles().RemoveProfile(u"Range");  // after the save was asked for
    auto reported = outcome.get_future();
    ASSERT_EQ(reported.wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(reported.get().saved);
    EXPECT_EQ(folder.Read("profile_data.json"), expected);
}

TEST_F(RuntimeTest, AFailedSaveReportsWhyAndLeavesTheMessageOnTheErrorStream) {
    folder.Write("not-a-folder", "");
    auto runtime = MakeRuntime(folder.File("not-a-folder"));
    std::promise<Runtime::SaveOutcome> outcome;
    runtime->SaveProfiles([&outcome](const Runtime::SaveOutcome& o) { outcome.set_value(o); });
    auto reported = outcome.get_future();
    ASSERT_EQ(reported.wait_for(20s), std::future_status::ready);
    const Runtime::SaveOutcome result = reported.get();
    EXPECT_FALSE(result.saved);
    EXPECT_THAT(result.error, ::testing::Not(IsEmpty()));
    runtime->FlushSaves();
    EXPECT_THAT(err.str(), ::testing::AnyOf(HasSubstr("Error opening file for writing."),
                                            HasSubstr("Error writing file: ")));
}

TEST_F(RuntimeTest, RememberedProfileIsWrittenCompactly) {
    auto runtime = MakeRuntime();
    runtime->Session().SetSelectedProfileName(u"GS Pro");
    runtime->SaveSession();
    runtime->FlushSaves();
    EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"GS Pro"})");
}

TEST_F(RuntimeTest, ControllerSwitchConnectsPollsAndLetsGo) {
    joystick->SetPresent(false);
    auto runtime = MakeRuntime();
    ProgramState& state = runtime->State();
    EXPECT_EQ(state.SwitchControllerOn(ChangeSource::kUser), ProgramState::SwitchOutcome::kOff);
    EXPECT_FALSE(runtime->Emissary().BoxConnected());

    joystick->SetPresent(true);
    EXPECT_EQ(state.SwitchControllerOn(ChangeSource::kUser), ProgramState::SwitchOutcome::kOn);
    EXPECT_TRUE(runtime->Emissary().BoxConnected());
    EXPECT_TRUE(runtime->Emissary().Device().Polling());
    EXPECT_EQ(state.SwitchControllerOn(ChangeSource::kUser),
              ProgramState::SwitchOutcome::kAlreadyOn);

    state.SwitchControllerOff(ChangeSource::kUser);
    EXPECT_FALSE(runtime->Emissary().BoxConnected());
    EXPECT_FALSE(runtime->Emissary().Device().Polling());
    EXPECT_FALSE(runtime->Emissary().Device().Acquired());
}

TEST_F(RuntimeTest, ConnectionsAfterStartUpReadExclusiveFromTheSettings) {
    folder.Write("config.json", R"({"ControllerExclusive": false})");
    auto runtime = MakeRuntime();
    EXPECT_EQ(joystick->LastExclusive(), true);  // the start-up attempt sees the default
    runtime->LoadSettings();
    runtime->Emissary().Device().Disconnect();
    runtime->State().SwitchControllerOn(ChangeSource::kUser);
    EXPECT_EQ(joystick->LastExclusive(), false);
}

TEST_F(PlayingRuntimeTest, ShutdownEndsARunningPlayInItsPauseAndReleasesWhatItHolds) {
    Press(9);  // slot 2: Left Shift down, a five-second pause, Left Shift up
    ASSERT_TRUE(WaitUntil([&] { return CountLines("pause 5000 ms") == 1; }));
    EXPECT_TRUE(runtime->Shutdown());  // the play ended at its pause
    EXPECT_THAT(EventLines(platform),
                ElementsAre("send key vk=160 scan=42 flags=1", "pause 0 ms", "pause 5000 ms",
                            "send key vk=160 scan=42 flags=2"));
    EXPECT_FALSE(runtime->Emissary().Device().Polling());
}

TEST_F(PlayingRuntimeTest, ShutdownReleasesAKeyALiveSlotHoldsDown) {
    Press(11);  // slot 0: A held down for as long as the button is
    ASSERT_TRUE(WaitUntil([&] { return CountLines("send key vk=65 scan=30 flags=0") >= 1; }));
    runtime->Shutdown();
    EXPECT_EQ(CountLines("send key vk=65 scan=30 flags=2"), 1u);
    EXPECT_FALSE(runtime->Context()->HoldsInput());
}

TEST_F(PlayingRuntimeTest, PausedDispatchLeavesTheEventsToAnotherConsumer) {
    runtime->SetDispatchPaused(true);
    EXPECT_TRUE(runtime->DispatchPaused());
    Press(11);
    const Tambo::platform::StopSignal neverStopped;
    const std::vector<Tambo::ControllerEvent> taken =
        runtime->Queue().WaitAndTake(Tambo::EventQueue::Consumer::kCapture, neverStopped,
                                     std::chrono::steady_clock::now() + 20s);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front().code, 11u);
    EXPECT_EQ(CountLines("send key vk=65 scan=30 flags=0"), 0u);
}

TEST_F(RuntimeTest, DeleteAllDataRemovesTheFilesAndSaysWhichItCouldNot) {
    auto runtime = MakeRuntime();
    runtime->LoadSavedState();
    folder.Write("profile_data.json", "{}");
    folder.Write("user_session_data.json", "{}");
    // A folder in the place of a file cannot be removed as one.
    std::filesystem::create_directories(folder.File("keybind_data.json") / "inside");
    const std::vector<std::string> failures = runtime->DeleteAllData();
    EXPECT_FALSE(std::filesystem::exists(folder.File("profile_data.json")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("config.json")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("user_session_data.json")));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("keybind_data.json"));
}

TEST(MessageStreams, EachCompleteLineReachesTheSinkOnItsStreamAndThreadsKeepTheirOwnLines) {
    using Stream = Pindeck::MessageStreams::Stream;
    std::vector<std::pair<Stream, std::string>> lines;
    {
        Pindeck::MessageStreams streams(
            [&](Stream stream, const std::string& line) { lines.emplace_back(stream, line); });
        const storage::Console console = streams.GetConsole();
        console.out << "first " << 1 << "\n";
        console.err << "half";
        // Another thread's message in the middle of this thread's line.
        std::jthread([&console] { console.err << "saver's line\n"; }).join();
        console.err << " and half\n";
        console.out << "unfinished";
    }
    EXPECT_THAT(lines, ElementsAre(std::pair(Stream::kOut, std::string("first 1")),
                                   std::pair(Stream::kErr, std::string("saver's line")),
                                   std::pair(Stream::kErr, std::string("half and half")),
                                   std::pair(Stream::kOut, std::string("unfinished"))));
}

}  // namespace
