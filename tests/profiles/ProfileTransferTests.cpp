// Profile export and import: the exported bytes, all-or-nothing imports, and names that are taken.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "TempFolder.h"
#include "engine/platform/Text.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileTransfer.h"

namespace {

namespace Transfer = Tambo::ProfileTransfer;
using Failure = Transfer::ImportResult::Failure;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Transfer::NameClash;

class ProfileTransferTest : public ::testing::Test {
protected:
    std::shared_ptr<Tambo::ProfileManager> NewManager(const std::filesystem::path& where) {
        return std::make_shared<Tambo::ProfileManager>(context, where, storage::Console{out, err});
    }

    // A profile with two filled slots, so commands, names and slot positions all travel.
    Tambo::ProfilePtr AddSample(Tambo::ProfileManager& to, const std::u16string& name,
                                std::int32_t box) {
        auto profile = std::make_shared<Tambo::Profile>(name, box >= 4 ? 14 : 10);
        profile->SetBoxConfiguration(box);
        profile->SetBackgroundPath(u"ms-appx:///Assets/background_red.png");
        profile->AddActionToSlot(0, to.SequenceFromCodes("Mulligan", {"DU 162 77", "SL 250"}));
        profile->AddActionToSlot(box >= 4 ? 13 : 9,
                                 to.SequenceFromCodes("Aim \"left\"", {"MT 1 2 3 4", "KC 37"}));
        EXPECT_TRUE(to.AddProfile(profile));
        return profile;
    }

    std::vector<std::u16string> Names(const Tambo::ProfileManager& of) const {
        std::vector<std::u16string> names;
        for (const auto& profile : of.Profiles()) {
            names.push_back(profile->Name());
        }
        return names;
    }

    // A file in the exported shape, one profile per (name, codes of slot 0).
    static std::string FileOf(const std::vector<std::pair<std::string, std::string>>& profiles) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [name, codes] : profiles) {
            list.push_back({{"profile_name", name},
                            {"box_configuration", 0},
                            {"background_path", ""},
                            {"button_path", ""},
                            {"sequences",
                             {{{"sequence_id", 0},
                               {"sequence_name", "s"},
                               {"actions", nlohmann::json::parse(codes)}}}}});
        }
        return nlohmann::json{{"user_profiles", list}}.dump(2);
    }

    test_support::TempFolder folder;
    platform_fake::RecordingPlatform platform;
    std::shared_ptr<Tambo::CommandContext> context = platform.MakeContext();
    std::ostringstream out;
    std::ostringstream err;
    std::shared_ptr<Tambo::ProfileManager> manager = NewManager(folder.Path());
};

TEST_F(ProfileTransferTest, ExportIsWhatTheProfileFileHoldsForThoseProfilesInTheGivenOrder) {
    AddSample(*manager, u"Range Day", 0);
    AddSample(*manager, u"Caf\u00e9 \U0001F3CC", 4);
    AddSample(*manager, u"Not exported", 1);

    const auto exported =
        Transfer::ExportProfiles(*manager, {u"Caf\u00e9 \U0001F3CC", u"Range Day"});
    ASSERT_TRUE(exported.ok()) << exported.error;

    // The same two profiles, in that order, as the only ones of a profile file.
    test_support::TempFolder other;
    auto only = NewManager(other.Path());
    only->AddProfile(manager->Profiles()[1]);
    only->AddProfile(manager->Profiles()[0]);
    ASSERT_TRUE(only->WriteProfiles());
    EXPECT_EQ(exported.text, other.Read("profile_data.json"));
}

TEST_F(ProfileTransferTest, AnUnknownOrRepeatedNameExportsNothing) {
    AddSample(*manager, u"Range Day", 0);
    const std::pair<std::vector<std::u16string>, std::string> cases[] = {
        {{u"Range Day", u"range day"}, "No profile is named \"range day\""},
        {{u"Nobody"}, "No profile is named \"Nobody\""},
        {{u"Range Day", u"Range Day"}, "\"Range Day\" is named twice"},
    };
    for (const auto& [names, message] : cases) {
        const auto exported = Transfer::ExportProfiles(*manager, names);
        EXPECT_FALSE(exported.ok());
        EXPECT_THAT(exported.error, HasSubstr(message));
        EXPECT_THAT(exported.text, IsEmpty());
    }
}

TEST_F(ProfileTransferTest, AnImportedExportWritesTheSameBytes) {
    AddSample(*manager, u"Range Day", 0);
    AddSample(*manager, u"Dex \"14\"", 5);
    const std::string text = Transfer::ExportProfiles(*manager, {u"Range Day", u"Dex \"14\""}).text;

    test_support::TempFolder other;
    auto importer = NewManager(other.Path());
    const auto imported = Transfer::ImportProfiles(*importer, text, NameClash::kRefuse);
    ASSERT_TRUE(imported.ok()) << imported.error;
    EXPECT_THAT(imported.names, ElementsAre(u"Range Day", u"Dex \"14\""));
    EXPECT_EQ(imported.namesInFile, imported.names);
    ASSERT_TRUE(importer->WriteProfiles());
    EXPECT_EQ(other.Read("profile_data.json"), text);
    EXPECT_EQ(importer->Profiles()[1]->Slot(13)->name, u"Aim \"left\"");
    EXPECT_EQ(importer->Profiles()[1]->BoxConfiguration(), 5);
}

TEST_F(ProfileTransferTest, ABadFileChangesNothingAndSaysWhereItIsBad) {
    AddSample(*manager, u"Mine", 0);
    const std::string good = R"({"profile_name": "Good", "box_configuration": 0,
        "background_path": "", "button_path": "",
        "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"}]})";
    const auto withSecond = [&good](const std::string& second) {
        return R"({"user_profiles": [)" + good + ", " + second + "]}";
    };
    const std::string slotOf = R"({"profile_name": "Bad", "box_configuration": 0,
        "background_path": "", "button_path": "", "sequences": [)";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {withSecond(slotOf + R"({"actions": ["SC", "KC x"], "sequence_id": 0,
                                  "sequence_name": ""}]})"),
         {"\"Bad\"", "\"KC x\"", "invalid stoi argument"}},
        {withSecond(slotOf + R"({"actions": ["KC 300"], "sequence_id": 0,
                                  "sequence_name": ""}]})"),
         {"\"Bad\"", "\"KC 300\"", "out of range"}},
        {withSecond(slotOf + R"({"actions": ["MC 1 2"], "sequence_id": 0,
                                  "sequence_name": ""}]})"),
         {"\"Bad\"", "\"MC 1 2\""}},
        {withSecond(slotOf + R"({"actions": ["ZZ 1"], "sequence_id": 0,
                                  "sequence_name": ""}]})"),
         {"\"Bad\"", "\"ZZ 1\"", "not a command this program knows"}},
        {withSecond(slotOf + R"({"actions": ["KC 65"], "sequence_id": 1,
                                  "sequence_name": ""}]})"),
         {"\"Bad\"", "sequence_id 1", "1 slots"}},
        {withSecond(slotOf + R"({"actions": "KC 65", "sequence_id": 0,
                                  "sequence_name": ""}]})"),
         {"\"Bad\"", "type must be array"}},
        {withSecond(R"({"profile_name": "Bad", "box_configuration": "0", "background_path": "",
                        "button_path": "", "sequences": []})"),
         {"\"Bad\"", "type must be number"}},
        {withSecond(R"({"box_configuration": 0, "sequences": []})"),
         {"Profile number 2", "profile_name"}},
        {withSecond(R"({"profile_name": "", "box_configuration": 0, "background_path": "",
                        "button_path": "", "sequences": []})"),
         {"Profile number 2", "no name"}},
        {withSecond("[]"), {"Profile number 2", "not an object"}},
        {R"({"user_profiles": [)" + good, {"not JSON", "parse error"}},
        {"", {"not JSON"}},
        {R"([{"user_profiles": []}])", {"no \"user_profiles\" list"}},
        {R"({"user_profiles": {"a": 1}})", {"no \"user_profiles\" list"}},
        {R"({"profiles": []})", {"no \"user_profiles\" list"}},
    };
    const std::string before = Tambo::ProfileFile::ToText(manager->Profiles());
    for (const auto& [text, parts] : cases) {
        SCOPED_TRACE(text);
        for (const NameClash clash : {NameClash::kRefuse, NameClash::kRename}) {
            const auto imported = Transfer::ImportProfiles(*manager, text, clash);
            EXPECT_EQ(imported.failure, Failure::kBadFile);
            for (const std::string& part : parts) {
                EXPECT_THAT(imported.error, HasSubstr(part));
            }
            EXPECT_THAT(imported.names, IsEmpty());
        }
        EXPECT_EQ(Tambo::ProfileFile::ToText(manager->Profiles()), before);
    }
    EXPECT_FALSE(std::filesystem::exists(manager->FilePath()));
}

TEST_F(ProfileTransferTest, TakenNamesAreRefusedOrRenamedToTheFirstFreeNumber) {
    struct Case {
        const char* what;
        std::vector<std::u16string> existing;
        std::vector<std::string> inFile;
        std::vector<std::u16string> renamed;  // as imported with kRename
        std::string refusal;                  // what kRefuse says; empty when nothing clashes
    };
    const Case cases[] = {
        {"no clash", {u"Other"}, {"Range Day"}, {u"Range Day"}, ""},
        {"taken",
         {u"Range Day"},
         {"Range Day"},
         {u"Range Day (2)"},
         "A profile named \"Range Day\" exists already"},
        {"taken and (2) taken",
         {u"Range Day", u"Range Day (2)"},
         {"Range Day"},
         {u"Range Day (3)"},
         "\"Range Day\" exists already"},
        {"two alike in the file",
         {},
         {"A", "A", "A"},
         {u"A", u"A (2)", u"A (3)"},
         "The file holds more than one profile named \"A\""},
        {"the file brings the (2) itself",
         {u"A"},
         {"A", "A (2)"},
         {u"A (3)", u"A (2)"},
         "\"A\" exists already"},
        {"names differ only in case", {u"a"}, {"A"}, {u"A"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> profiles;
        for (const std::string& name : c.inFile) {
            profiles.emplace_back(name, R"(["KC 65"])");
        }
        const std::string text = FileOf(profiles);
        for (const NameClash clash : {NameClash::kRefuse, NameClash::kRename}) {
            test_support::TempFolder where;
            auto target = NewManager(where.Path());
            for (const std::u16string& name : c.existing) {
                target->AddProfile(std::make_shared<Tambo::Profile>(name, 10));
            }
            const auto preview = Transfer::PreviewImport(*target, text, clash);
            EXPECT_EQ(Names(*target), c.existing) << "a preview changes nothing";
            const auto imported = Transfer::ImportProfiles(*target, text, clash);
            EXPECT_EQ(preview.failure, imported.failure);
            EXPECT_EQ(preview.error, imported.error);
            EXPECT_EQ(preview.names, imported.names);
            std::vector<std::u16string> expected = c.existing;
            if (clash == NameClash::kRefuse && !c.refusal.empty()) {
                EXPECT_EQ(imported.failure, Failure::kNameTaken);
                EXPECT_THAT(imported.error, HasSubstr(c.refusal));
            } else {
                ASSERT_TRUE(imported.ok()) << imported.error;
                EXPECT_EQ(imported.names, c.renamed);
                EXPECT_EQ(imported.namesInFile.size(), c.inFile.size());
                expected.insert(expected.end(), c.renamed.begin(), c.renamed.end());
            }
            EXPECT_EQ(Names(*target), expected);
        }
    }
}

TEST_F(ProfileTransferTest, FirstFreeNameCountsFromTwo) {
    const std::set<std::u16string> taken = {u"X", u"X (2)", u"X (3)", u"X (5)"};
    const auto isTaken = [&taken](const std::u16string& name) { return taken.contains(name); };
    EXPECT_EQ(Transfer::FirstFreeName(u"Y", isTaken), u"Y");
    EXPECT_EQ(Transfer::FirstFreeName(u"X", isTaken), u"X (4)");
    EXPECT_EQ(Transfer::FirstFreeName(u"X (2)", isTaken), u"X (2) (2)");
}

}  // namespace
