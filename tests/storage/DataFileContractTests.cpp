// Every data file keeps the same promises, whatever document it holds: a missing file is no
// problem; a file that cannot be used (empty, not JSON, the wrong shape) is kept aside as
// NAME.bad, said on the error stream and reported, never written over unseen; a folder in its
// place is left alone; a full disk or a kill in the middle of a write leaves the old file whole.
// Each case runs for all six documents (settings, profiles, key bindings, session, preferences,
// automatic-profile rules), each driven as the program drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "engine/BoxModels.h"
#include "engine/platform/Text.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/AppRulesFile.h"
#include "profiles/KeyBindingStore.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileManager.h"
#include "profiles/SessionDocument.h"
#include "profiles/SettingsDocument.h"
#include "runtime/Preferences.h"

namespace {

namespace fs = std::filesystem;

// What a document's reader and writer said and reported.
struct Messages {
    std::ostringstream out;
    std::ostringstream err;
    std::vector<storage::FileProblem> problems;

    storage::Console Console() {
        return storage::Console{
            out, err, [this](const storage::FileProblem& problem) { problems.push_back(problem); }};
    }
};

// A long text, so that writing a file takes long enough for a kill to land in the middle.
std::string Padding() {
    return std::string(40000, 'x');
}

// One document of the data folder, driven the way the program drives it.
struct Document {
    const char* fileName;
    // A file the document reads without complaint (with a long member it keeps).
    std::function<std::string()> validText;
    // Reads the file, as the program does at start.
    std::function<void(const fs::path& folder, storage::Console console)> load;
    // Reads it, makes a change (one of two, by `variant`) and writes it: true when written.
    std::function<bool(const fs::path& folder, storage::Console console, int variant)> change;
};

std::ostream& operator<<(std::ostream& stream, const Document& document) {
    return stream << document.fileName;
}

std::string ProfilesText() {
    platform_fake::RecordingPlatform platform;
    std::vector<Tambo::ProfilePtr> profiles;
    for (int i = 0; i < 80; ++i) {
        auto profile = std::make_shared<Tambo::Profile>(
            Tambo::Utf8ToUtf16("Profile #" + std::to_string(i)), 14);
        profiles.push_back(profile);
    }
    return Tambo::ProfileFile::ToText(profiles);
}

bool ChangeProfiles(const fs::path& folder, storage::Console console, int variant) {
    platform_fake::RecordingPlatform platform;
    Tambo::ProfileManager manager(platform.MakeContext(), folder, console);
    manager.LoadProfiles();
    manager.RemoveProfile(u"Extra");
    if (variant == 1) {
        manager.AddProfile(std::make_shared<Tambo::Profile>(u"Extra", 10));
    }
    return manager.WriteProfiles();
}

const Document kDocuments[] = {
    {
        "config.json",
        [] { return R"({"ControllerExclusive": true, "Padding": ")" + Padding() + "\"}"; },
        [](const fs::path& folder, storage::Console console) {
            Tambo::SettingsDocument(folder, console).LoadSettings();
        },
        [](const fs::path& folder, storage::Console console, int variant) {
            Tambo::SettingsDocument settings(folder, console);
            settings.LoadSettings();
            settings.Assign(Tambo::SettingsKeys::kDefaultBoxConfiguration, variant);
            return settings.SaveSettings();
        },
    },
    {
        "profile_data.json",
        ProfilesText,
        [](const fs::path& folder, storage::Console console) {
            platform_fake::RecordingPlatform platform;
            Tambo::ProfileManager(platform.MakeContext(), folder, console).LoadProfiles();
        },
        ChangeProfiles,
    },
    {
        "keybind_data.json",
        [] { return R"({"0": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9], "padding": ")" + Padding() + "\"}"; },
        [](const fs::path& folder, storage::Console console) {
            Tambo::KeyBindingStore(folder, console).LoadBindings();
        },
        [](const fs::path& folder, storage::Console console, int variant) {
            Tambo::KeyBindingStore store(folder, console);
            Tambo::BoxModels models;
            Tambo::BuildBoxModels(models, store);
            std::vector<std::int32_t> codes(14, 38);
            codes[0] = variant;
            return store.UpdateBindings(models, 4, codes);
        },
    },
    {
        "user_session_data.json",
        [] { return R"({"selected_profile": "A", "padding": ")" + Padding() + "\"}"; },
        [](const fs::path& folder, storage::Console console) {
            Tambo::SessionDocument(folder, console).LoadSession();
        },
        [](const fs::path& folder, storage::Console console, int variant) {
            Tambo::SessionDocument session(folder, console);
            session.LoadSession();
            session.SetSelectedProfileName(variant == 0 ? u"Range" : u"Course \u00e9");
            session.SaveSession();
            return session.Flush();
        },
    },
    {
        "preferences.json",
        [] { return R"({"keep_running_in_tray": false, "padding": ")" + Padding() + "\"}"; },
        [](const fs::path& folder, storage::Console console) {
            Pindeck::Preferences(folder, console).Load();
        },
        [](const fs::path& folder, storage::Console console, int variant) {
            Pindeck::Preferences preferences(folder, console);
            preferences.Load();
            preferences.Set(Pindeck::Preference::ControllerOnAtStart, variant == 1);
            return preferences.Save();
        },
    },
    {
        "app_rules.json",
        [] { return R"({"fallback": null, "rules": [], "padding": ")" + Padding() + "\"}"; },
        [](const fs::path& folder, storage::Console console) {
            Tambo::AppRulesFile(folder, console).Load();
        },
        [](const fs::path& folder, storage::Console console, int variant) {
            Tambo::AppRulesFile file(folder, console);
            Tambo::AppRules rules = file.Load().rules;
            rules.fallback = variant == 1 ? std::optional<std::u16string>(u"Range") : std::nullopt;
            return file.Save(rules);
        },
    },
};

class DataFileContract : public ::testing::TestWithParam<Document> {
protected:
    const Document& document() const { return GetParam(); }
    std::string Name() const { return document().fileName; }

    test_support::TempFolder folder;
};

TEST_P(DataFileContract, AMissingFileIsNoProblem) {
    Messages messages;
    document().load(folder.Path(), messages.Console());
    EXPECT_TRUE(messages.problems.empty());
    EXPECT_EQ(messages.err.str(), "");
    EXPECT_FALSE(fs::exists(folder.File(Name() + ".bad")));

    ASSERT_TRUE(document().change(folder.Path(), messages.Console(), 1)) << messages.err.str();
    Messages again;
    document().load(folder.Path(), again.Console());
    EXPECT_TRUE(again.problems.empty()) << "the written file does not read back";
    EXPECT_EQ(again.err.str(), "");
}

// The contents a document cannot use.
const std::map<std::string, std::string> kUnusable = {
    {"empty", ""},
    {"not JSON", "{\"profile\": oops"},
    {"the wrong shape", "[1, 2, 3]"},
};

TEST_P(DataFileContract, AnUnusableFileIsKeptAsideReportedAndNeverWrittenOverUnseen) {
    for (const auto& [what, content] : kUnusable) {
        SCOPED_TRACE(what);
        test_support::TempFolder fresh;
        fresh.Write(Name(), content);
        Messages messages;
        document().load(fresh.Path(), messages.Console());

        const fs::path kept = fresh.File(Name() + ".bad");
        ASSERT_TRUE(fs::exists(kept)) << messages.err.str();
        EXPECT_EQ(fresh.Read(Name() + ".bad"), content);
        ASSERT_EQ(messages.problems.size(), 1u);
        EXPECT_EQ(messages.problems[0].fileName, Name());
        EXPECT_EQ(fs::path(messages.problems[0].keptAs), kept);
        EXPECT_NE(messages.err.str().find(messages.problems[0].keptAs), std::string::npos)
            << "the error stream does not name the kept file: " << messages.err.str();

        // The document goes on: a change writes a file of its own that reads back cleanly, and
        // the kept one stays as it was.
        Messages changing;
        ASSERT_TRUE(document().change(fresh.Path(), changing.Console(), 1)) << changing.err.str();
        Messages again;
        document().load(fresh.Path(), again.Console());
        EXPECT_TRUE(again.problems.empty()) << again.err.str();
        EXPECT_EQ(fresh.Read(Name() + ".bad"), content);
    }
}

TEST_P(DataFileContract, AFolderInTheFilesPlaceIsLeftAlone) {
    fs::create_directory(folder.File(Name()));
    std::ofstream(folder.File(Name()) / "inside") << "kept";
    Messages messages;
    document().load(folder.Path(), messages.Console());
    EXPECT_FALSE(document().change(folder.Path(), messages.Console(), 1));
    EXPECT_NE(messages.out.str() + messages.err.str(), "") << "the failed write was not said";
    EXPECT_TRUE(fs::is_directory(folder.File(Name())));
    EXPECT_EQ(folder.Read(Name() + "/inside"), "kept");
}

TEST_P(DataFileContract, AFullDiskLeavesTheOldFileWholeAndSaysSo) {
    if (!test_support::FileSizeLimit::kAvailable) {
        GTEST_SKIP() << "no stand-in for a full disk on this system";
    }
    const std::string original = document().validText();
    folder.Write(Name(), original);
    Messages messages;
    bool written = true;
    {
        test_support::FileSizeLimit full(16);
        written = document().change(folder.Path(), messages.Console(), 1);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(messages.out.str() + messages.err.str(), "") << "the failed write was not said";
    EXPECT_EQ(folder.Read(Name()), original);
}

// ---- A kill at any moment ----

// The child is this program again, running only the helper test below; these name the document,
// its folder and the file it creates once it is writing.
constexpr const char* kDocumentVariable = "PINDECK_REWRITE_DOCUMENT";
constexpr const char* kFolderVariable = "PINDECK_REWRITE_FOLDER";
constexpr const char* kStartedVariable = "PINDECK_REWRITE_STARTED";

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

const Document* DocumentNamed(const std::string& name) {
    for (const Document& document : kDocuments) {
        if (name == document.fileName) {
            return &document;
        }
    }
    return nullptr;
}

int ReadNumber(const fs::path& file) {
    int number = 0;
    std::ifstream{file} >> number;
    return number;
}

// Run only as the child of the test below, which kills it.
TEST(DataFileRewriter, DISABLED_RewritesOneDocumentUntilKilled) {
    const char* name = std::getenv(kDocumentVariable);
    const char* folder = std::getenv(kFolderVariable);
    const char* started = std::getenv(kStartedVariable);
    ASSERT_TRUE(name && folder && started);
    const Document* document = DocumentNamed(name);
    ASSERT_NE(document, nullptr);
    std::ostringstream sink;
    // One change first, timed, so the killer knows how long a round of the loop takes; the file
    // appears whole (written aside, then renamed) only after the time is in it.
    const auto before = std::chrono::steady_clock::now();
    document->change(fs::path(folder), storage::Console{sink, sink}, 1);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - before);
    const fs::path note = fs::path(started).concat(".part");
    std::ofstream{note} << took.count();
    fs::rename(note, started);
    for (int i = 0;; ++i) {
        document->change(fs::path(folder), storage::Console{sink, sink}, i % 2);
    }
}

TEST_P(DataFileContract, AKillInTheMiddleOfAWriteLeavesTheOldFileOrTheNewOneWhole) {
    // The two contents the file may hold: after a change of either variant.
    std::set<std::string> allowed;
    for (int variant = 0; variant < 2; ++variant) {
        test_support::TempFolder reference;
        reference.Write(Name(), document().validText());
        std::ostringstream sink;
        ASSERT_TRUE(document().change(reference.Path(), storage::Console{sink, sink}, variant));
        allowed.insert(reference.Read(Name()));
    }
    folder.Write(Name(), document().validText());
    std::ostringstream sink;
    ASSERT_TRUE(document().change(folder.Path(), storage::Console{sink, sink}, 0));
    test_support::TempFolder signals;
    const fs::path started = signals.File("started");
    SetVariable(kDocumentVariable, Name());
    SetVariable(kFolderVariable, folder.Path().string());
    SetVariable(kStartedVariable, started.string());

    // The test has power only if kills land in the middle of writes: such a kill leaves its
    // temporary file behind (and, with writes that are not atomic, a torn data file). Where a
    // write is a small part of the child's loop (a large file to parse, a slow sanitized build)
    // that takes more rounds, so it kills until a few have landed.
    const auto interruptedWrites = [&] {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            count += entry.path().filename().string().find(".tmp-") != std::string::npos;
        }
        return count;
    };
    constexpr std::size_t kWantedInterruptions = 3;
    constexpr int kMaxRounds = 600;
    std::mt19937 random(12345);
    for (int round = 0; round < kMaxRounds && interruptedWrites() < kWantedInterruptions; ++round) {
        fs::remove(started);
        auto child = test_support::StartThisProgram(
            {"--gtest_filter=DataFileRewriter.*", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(
            test_support::WaitUntil([&] { return fs::exists(started); }, std::chrono::seconds(60)))
            << "the child never started writing";
        // A random moment within the child's first two rounds of the loop, however long a
        // round takes on this machine (a loaded CI machine takes many times longer).
        const int roundMicroseconds = std::max(1, ReadNumber(started));
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, 2 * roundMicroseconds)(random)));
        ASSERT_TRUE(child->KillAndWait());
        ASSERT_EQ(allowed.count(folder.Read(Name())), 1u)
            << Name() << " is neither old nor new after kill " << round;
    }
    EXPECT_GE(interruptedWrites(), kWantedInterruptions);
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, DataFileContract, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<Document>& info) {
                             std::string name = info.param.fileName;
                             for (char& c : name) {
                                 if (c == '.') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
