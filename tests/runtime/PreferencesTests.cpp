// preferences.json: the defaults without a file, the exact file written, kept members, damaged
// files and values of the wrong type, and writes that fail.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "runtime/Preferences.h"

namespace {

using Pindeck::Preference;
using Pindeck::Preferences;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PreferencesTest : public ::testing::Test {
protected:
    std::unique_ptr<Preferences> Loaded() {
        auto preferences = std::make_unique<Preferences>(
            folder.Path(), storage::Console{out, err, [this](const storage::FileProblem& problem) {
                                                problems.push_back(problem);
                                            }});
        preferences->Load();
        return preferences;
    }

    std::vector<bool> Values(const Preferences& preferences) const {
        std::vector<bool> values;
        for (const Preference preference : Pindeck::kAllPreferences) {
            values.push_back(preferences.Get(preference));
        }
        return values;
    }

    // Everything in the folder, so a leftover temporary file would show.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    static constexpr const char* kFile = Preferences::kFileName;
    static inline const std::string kBad = std::string(kFile) + ".bad";
    test_support::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    std::vector<storage::FileProblem> problems;
};

TEST_F(PreferencesTest, WithoutAFileTheDefaultsHoldAndNothingIsWritten) {
    auto preferences = Loaded();
    // Controller on at start, keep running in the tray, notify profile changes.
    EXPECT_EQ(Values(*preferences), (std::vector<bool>{false, true, true}));
    EXPECT_THAT(FolderEntries(), IsEmpty());
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_THAT(err.str(), IsEmpty());
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(PreferencesTest, ASaveWritesEveryPreferenceSortedIndentedWithALineEnd) {
    auto preferences = Loaded();
    preferences->Set(Preference::ControllerOnAtStart, true);
    preferences->Set(Preference::KeepRunningInTray, false);
    ASSERT_TRUE(preferences->Save());
    EXPECT_EQ(folder.Read(kFile),
              "{\n"
              "    \"controller_on_at_start\": true,\n"
              "    \"keep_running_in_tray\": false,\n"
              "    \"notify_profile_changes\": true\n"
              "}\n");
    EXPECT_THAT(FolderEntries(), ElementsAre(kFile));

    for (const Preference preference : Pindeck::kAllPreferences) {
        SCOPED_TRACE(Preferences::Key(preference));
        preferences->Set(preference, !Preferences::Default(preference));
        ASSERT_TRUE(preferences->Save());
        EXPECT_EQ(Loaded()->Get(preference), !Preferences::Default(preference));
        preferences->Set(preference, Preferences::Default(preference));
        ASSERT_TRUE(preferences->Save());
        EXPECT_EQ(Loaded()->Get(preference), Preferences::Default(preference));
    }
    EXPECT_THAT(err.str(), IsEmpty());
}

TEST_F(PreferencesTest, MembersThePreferencesDoNotKnowAreKeptInKeyOrder) {
    folder.Write(kFile, R"({"window": {"w": 800, "a": [1, "two"]}, "keep_running_in_tray": false,)"
                        R"( "aaa": null, "zz": "\u00e9"})");
    auto preferences = Loaded();
    EXPECT_EQ(Values(*preferences), (std::vector<bool>{false, false, true}));
    preferences->Set(Preference::NotifyProfileChanges, false);
    ASSERT_TRUE(preferences->Save());
    EXPECT_EQ(folder.Read(kFile),
              "{\n"
              "    \"aaa\": null,\n"
              "    \"controller_on_at_start\": false,\n"
              "    \"keep_running_in_tray\": false,\n"
              "    \"notify_profile_changes\": false,\n"
              "    \"window\": {\n"
              "        \"a\": [\n"
              "            1,\n"
              "            \"two\"\n"
              "        ],\n"
              "        \"w\": 800\n"
              "    },\n"
              "    \"zz\": \"\xc3\xa9\"\n"
              "}\n");
    EXPECT_THAT(err.str(), IsEmpty());
}

TEST_F(PreferencesTest, AValueOfTheWrongTypeGivesThatMembersDefaultAndIsWrittenAsABoolean) {
    struct Case {
        const char* file;
        std::vector<bool> values;
    };
    const Case cases[] = {
        {R"({"controller_on_at_start": 1})", {false, true, true}},
        {R"({"controller_on_at_start": "true", "notify_profile_changes": false})",
         {false, true, false}},
        {R"({"keep_running_in_tray": "false"})", {false, true, true}},
        {R"({"keep_running_in_tray": 0, "controller_on_at_start": true})", {true, true, true}},
        {R"({"notify_profile_changes": null})", {false, true, true}},
        {R"({"notify_profile_changes": [false], "keep_running_in_tray": {}})", {false, true, true}},
        {R"({"Controller_On_At_Start": true})", {false, true, true}},  // names are exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Write(kFile, c.file);
        auto preferences = Loaded();
        EXPECT_EQ(Values(*preferences), c.values);
        ASSERT_TRUE(preferences->Save());
        const nlohmann::json written = nlohmann::json::parse(folder.Read(kFile));
        for (const Preference preference : Pindeck::kAllPreferences) {
            EXPECT_EQ(written.at(Preferences::Key(preference)), preferences->Get(preference));
        }
    }
    EXPECT_THAT(err.str(), IsEmpty());
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_THAT(FolderEntries(), ElementsAre(kFile));
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsBadReportedOnceAndTheDefaultsAreUsed) {
    const std::string files[] = {
        "",
        "{",
        R"({"controller_on_at_start": true,})",
        R"({"a" 1})",
        "\xff\xfe{}",
        R"({"controller_on_at_start": true} trailing)",
        R"([{"controller_on_at_start": true}])",
        R"("controller_on_at_start")",
        "null",
        "true",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        err.str("");
        problems.clear();
        std::filesystem::remove(folder.File(kBad));
        folder.Write(kFile, text);
        auto preferences = Loaded();
        EXPECT_EQ(Values(*preferences), (std::vector<bool>{false, true, true}));
        EXPECT_EQ(folder.Read(kBad), text);

        const std::string message = err.str();
        EXPECT_THAT(message, ::testing::StartsWith("The preferences file could not be read ("));
        EXPECT_THAT(message, ::testing::HasSubstr(kBad));
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
        EXPECT_THAT(message, ::testing::EndsWith("\n"));
        EXPECT_THAT(out.str(), IsEmpty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].fileName, kFile);
        EXPECT_EQ(std::filesystem::path(problems[0].keptAs), folder.File(kBad));
        EXPECT_THAT(problems[0].readerLine, ::testing::Not(IsEmpty()));
        EXPECT_THAT(message, ::testing::HasSubstr(problems[0].readerLine));

        // The next save replaces the damaged file and leaves the kept copy alone.
        preferences->Set(Preference::ControllerOnAtStart, true);
        ASSERT_TRUE(preferences->Save());
        EXPECT_TRUE(Loaded()->Get(Preference::ControllerOnAtStart));
        EXPECT_EQ(folder.Read(kBad), text);
    }
}

// What cannot be read and can be neither copied nor moved aside is never written over: a
// damaged file with a folder full of things in the way of its kept copy, and a folder in place
// of the file.
TEST_F(PreferencesTest, WhatCannotBeReadNorKeptIsNeverWrittenOver) {
    const std::filesystem::path file = folder.File(kFile);
    const std::function<void()> arrangements[] = {
        [&] {
            folder.Write(kFile, "{ damaged");
            std::filesystem::create_directory(folder.File(kBad));
            folder.Write(kBad + "/inside", "x");
        },
        [&] { std::filesystem::create_directory(file); },
    };
    for (const auto& arrange : arrangements) {
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(folder.File(kBad));
        err.str("");
        arrange();
        const bool wasFolder = std::filesystem::is_directory(file);
        auto preferences = Loaded();
        EXPECT_EQ(Values(*preferences), (std::vector<bool>{false, true, true}));
        EXPECT_THAT(problems, IsEmpty());
        EXPECT_THAT(err.str(), ::testing::HasSubstr("nor kept"));

        preferences->Set(Preference::KeepRunningInTray, false);
        std::string whyNot;
        EXPECT_FALSE(preferences->Save(whyNot));
        EXPECT_THAT(whyNot, ::testing::Not(IsEmpty()));
        if (wasFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(file));
        } else {
            EXPECT_EQ(folder.Read(kFile), "{ damaged");
        }
        EXPECT_FALSE(preferences->Get(Preference::KeepRunningInTray));  // in force until exit
    }
}

TEST_F(PreferencesTest, AFailedWriteSaysWhyAndKeepsTheValue) {
    Preferences preferences(folder.File("missing-folder"), storage::Console{out, err});
    preferences.Load();
    preferences.Set(Preference::NotifyProfileChanges, false);
    std::string whyNot;
    EXPECT_FALSE(preferences.Save(whyNot));
    EXPECT_THAT(whyNot, ::testing::Not(IsEmpty()));
    EXPECT_THAT(err.str(), ::testing::StartsWith("Error writing the preferences file "));
    EXPECT_THAT(err.str(), ::testing::HasSubstr(whyNot));
    EXPECT_FALSE(preferences.Get(Preference::NotifyProfileChanges));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing-folder")));
}

// The file's text once it can be opened: Windows refuses to open a file for the moment another
// thread's save renames the new file over it (Linux never does), and an open that failed reads as
// nothing.
std::string ReadOnceOpen(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        std::ifstream stream(file, std::ios::binary);
        if (stream) {
            std::ostringstream text;
            text << stream.rdbuf();
            return text.str();
        }
        std::this_thread::yield();
    }
    return {};
}

// Saves from two threads at once: each file written is whole, and the last one holds both
// threads' last values. (ThreadSanitizer runs this suite too.)
TEST_F(PreferencesTest, ThreadsMaySetAndSaveAtTheSameTime) {
    auto preferences = Loaded();
    const auto toggle = [&](Preference preference) {
        for (int i = 0; i < 40; ++i) {
            preferences->Set(preference, i % 2 == 0);
            EXPECT_TRUE(preferences->Save());
            EXPECT_TRUE(nlohmann::json::accept(ReadOnceOpen(folder.File(kFile))));
        }
    };
    std::thread first(toggle, Preference::ControllerOnAtStart);
    std::thread second(toggle, Preference::NotifyProfileChanges);
    first.join();
    second.join();
    const nlohmann::json written = nlohmann::json::parse(folder.Read(kFile));
    EXPECT_EQ(written, preferences->Document());
    EXPECT_EQ(written.at("controller_on_at_start"), false);
    EXPECT_EQ(written.at("notify_profile_changes"), false);
}

}  // namespace
