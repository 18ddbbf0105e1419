// Data files survive a kill at any moment: a child process rewrites every data file in a loop
// and is killed (SIGKILL on Linux, TerminateProcess on Windows) at random moments; each file must
// then hold the old or a new content, whole.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "engine/SettingsDocument.h"
#include "engine/Text.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/KeyBindingStore.h"
#include "profiles/ProfileManager.h"
#include "profiles/SessionDocument.h"

namespace {

// Writes one of two variants of every data file into a folder, through the program's writers.
class DataWriters {
public:
    explicit DataWriters(const std::filesystem::path& folder)
        : settings_(folder, Tambo::Console{sink_, sink_}),
          bindings_(folder, Tambo::Console{sink_, sink_}),
          session_(folder, Tambo::Console{sink_, sink_}) {
        for (int variant = 0; variant < 2; ++variant) {
            managers_[variant] = std::make_shared<Tambo::ProfileManager>(
                context_, folder, Tambo::Console{sink_, sink_});
            for (int i = 0; i < 40 + variant * 25; ++i) {
                auto profile = std::make_shared<Tambo::Profile>(
                    Tambo::Utf8ToUtf16("v" + std::to_string(variant) + " #" + std::to_string(i)),
                    14);
                profile->AddActionToSlot(i % 14, managers_[variant]->SequenceFromCodes(
                                                     "s", {"KC 65", "SL 500", "DU 162 77"}));
                managers_[variant]->AddProfile(profile);
            }
        }
    }

    void Write(int variant) {
        managers_[variant]->WriteProfiles();
        settings_.Assign("Default_Box_Configuration", variant);
        settings_.Assign("Padding", std::string(2000 + 3000 * variant, 'x'));
        settings_.SaveSettings();
        std::vector<std::int32_t> codes(14, 38);
        codes[0] = variant;
        bindings_.UpdateBindings(models_, 4, codes);
        session_.SetSelectedProfileName(variant == 0 ? u"v0 #1" : u"v1 #\u00e9 longer name");
        session_.SaveSession();
        session_.Flush();
    }

private:
    std::ostringstream sink_;
    platform_fake::RecordingPlatform platform_;
    std::shared_ptr<Tambo::CommandContext> context_ = platform_.MakeContext();
    std::shared_ptr<Tambo::ProfileManager> managers_[2];
    Tambo::SettingsDocument settings_;
    Tambo::KeyBindingStore bindings_;
    Tambo::BoxModels models_;
    Tambo::SessionDocument session_;
};

const char* const kDataFiles[] = {"profile_data.json", "config.json", "keybind_data.json",
                                  "user_session_data.json"};

// The child is this program again, running only the helper test below; these name its folder
// and the file it creates once it is writing.
constexpr const char* kFolderVariable = "PINDECK_REWRITE_FOLDER";
constexpr const char* kStartedVariable = "PINDECK_REWRITE_STARTED";

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

// Waits, with a generous deadline, until the child says it is writing.
bool WaitUntilExists(const std::filesystem::path& path) {
    return test_support::WaitUntil([&] { return std::filesystem::exists(path); },
                                   std::chrono::seconds(60));
}

// Run only as the child of the test below, which kills it.
TEST(CrashSafetyChild, DISABLED_RewritesEveryDataFileUntilKilled) {
    const char* folder = std::getenv(kFolderVariable);
    const char* started = std::getenv(kStartedVariable);
    ASSERT_TRUE(folder && started);
    DataWriters writers{std::filesystem::path(folder)};
    std::ofstream{std::filesystem::path(started)};
    for (int i = 0;; ++i) {
        writers.Write(i % 2);
    }
}

TEST(CrashSafety, EveryDataFileIsWholeAfterAKillAtAnyMoment) {
    // The contents each file may legitimately hold: variant 0 and variant 1.
    std::map<std::string, std::set<std::string>> allowed;
    for (int variant = 0; variant < 2; ++variant) {
        test_support::TempFolder reference;
        DataWriters(reference.Path()).Write(variant);
        for (const char* file : kDataFiles) {
            allowed[file].insert(reference.Read(file));
        }
    }
    test_support::TempFolder folder;
    test_support::TempFolder signals;
    DataWriters(folder.Path()).Write(0);
    const std::filesystem::path started = signals.File("started");
    SetVariable(kFolderVariable, folder.Path().string());
    SetVariable(kStartedVariable, started.string());

    std::mt19937 random(12345);
    int killedWhileWriting = 0;
    for (int round = 0; round < 200; ++round) {
        std::filesystem::remove(started);
        auto child = test_support::StartThisProgram(
            {"--gtest_filter=CrashSafetyChild.*", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(WaitUntilExists(started)) << "the child never started writing";
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        killedWhileWriting += child->KillAndWait() ? 1 : 0;
        for (const char* file : kDataFiles) {
            ASSERT_EQ(allowed[file].count(folder.Read(file)), 1u)
                << file << " is neither old nor new after kill " << round;
        }
    }
    EXPECT_EQ(killedWhileWriting, 200);
    // The test has power only if kills landed in the middle of writes: such a kill leaves its
    // temporary file behind (and, with writes that are not atomic, a torn data file).
    std::size_t interruptedWrites = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        interruptedWrites += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    EXPECT_GT(interruptedWrites, 0u);
}

}  // namespace
