// The profile list, the active profile, and their safety under concurrent play.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "engine/MakeCommand.h"
#include "engine/platform/Text.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/ProfileManager.h"

namespace {

using Tambo::Profile;
using Tambo::ProfileManager;

class ProfileManagerTest : public ::testing::Test {
protected:
    platform_fake::RecordingPlatform platform;
    std::shared_ptr<Tambo::CommandContext> context = platform.MakeContext();
    std::shared_ptr<ProfileManager> manager =
        std::make_shared<ProfileManager>(context, std::filesystem::path());
};

TEST_F(ProfileManagerTest, NamesAreUniqueAndCaseSensitive) {
    EXPECT_TRUE(manager->AddProfile(std::make_shared<Profile>(u"Range", 10)));
    EXPECT_FALSE(manager->AddProfile(std::make_shared<Profile>(u"Range", 14)));
    EXPECT_TRUE(manager->AddProfile(std::make_shared<Profile>(u"range", 10)));
    EXPECT_TRUE(manager->AddProfile(std::make_shared<Profile>(u"Range ", 10)));
    EXPECT_FALSE(manager->IsNameFree(u"Range"));
    EXPECT_TRUE(manager->IsNameFree(u"RANGE"));
    EXPECT_EQ(manager->ProfileCount(), 3u);
}

TEST_F(ProfileManagerTest, TwoThreadsAddingTheSameNamesAddEachOnce) {
    std::atomic<int> added = 0;
    std::vector<std::jthread> adders;
    for (int t = 0; t < 2; ++t) {
        adders.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                const auto name = Tambo::Utf8ToUtf16("P" + std::to_string(i));
                added += manager->AddProfile(std::make_shared<Profile>(name, 10)) ? 1 : 0;
            }
        });
    }
    adders.clear();
    EXPECT_EQ(added, 500);
    EXPECT_EQ(manager->ProfileCount(), 500u);
}

TEST_F(ProfileManagerTest, SelectAndRemove) {
    for (const char16_t* name : {u"A", u"B", u"C"}) {
        manager->AddProfile(std::make_shared<Profile>(name, 10));
    }
    manager->SelectProfile(u"B");
    EXPECT_EQ(manager->ActiveProfile()->Name(), u"B");
    manager->SelectProfile(u"nobody");
    EXPECT_EQ(manager->ActiveProfile()->Name(), u"B");
    manager->RemoveProfile(u"A");
    EXPECT_EQ(manager->ProfileNameAt(0), u"B");
    EXPECT_EQ(manager->ActiveProfile()->Name(), u"B");
    manager->RemoveProfile(u"B");
    EXPECT_EQ(manager->ActiveProfile(), nullptr);
    EXPECT_EQ(manager->ProfileNameAt(0), u"C");
    EXPECT_EQ(manager->ProfileNameAt(1), std::nullopt);
}

TEST_F(ProfileManagerTest, ProfileSwitchCommandSwitchesThroughTheManager) {
    context->SetProfileStore(manager);
    manager->AddProfile(std::make_shared<Profile>(u"First", 10));
    manager->AddProfile(std::make_shared<Profile>(u"Second", 10));
    Tambo::MakeCommand(context, "PS 1")->Execute();
    EXPECT_EQ(manager->ActiveProfile()->Name(), u"Second");
    EXPECT_EQ(context->notifications.TryPop(), 0u);
}

TEST_F(ProfileManagerTest, SlotOperationsStayInsideTheProfile) {
    Profile profile(u"P", 10);
    auto sequence = manager->SequenceFromCodes("s", {"KC 65"});
    testing::internal::CaptureStderr();
    profile.AddActionToSlot(10, sequence);
    profile.AddActionToSlot(-1, sequence);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: Attempt to add action to slot greater than active slots."
              "ERROR: Attempt to add action to slot greater than active slots.");
    profile.AddActionToSlot(9, sequence);
    profile.SetSlotSequence(12, u"x", {});
    profile.ClearSlot(-3);
    EXPECT_EQ(profile.SlotCount(), 10u);
    EXPECT_EQ(profile.Slot(9), sequence);
    EXPECT_EQ(profile.Slot(10), nullptr);
}

TEST_F(ProfileManagerTest, DeepCopySharesCommandsButNotSequences) {
    Profile original(u"P", 10);
    original.AddActionToSlot(2, manager->SequenceFromCodes("s", {"KC 65", "SC"}));
    Profile copy(original);
    ASSERT_TRUE(copy.Slot(2));
    EXPECT_NE(copy.Slot(2), original.Slot(2));
    EXPECT_EQ(copy.Slot(2)->commands, original.Slot(2)->commands);
    EXPECT_EQ(copy.Slot(0), nullptr);
    copy.ClearSlot(2);
    EXPECT_TRUE(original.Slot(2));
}

// Switches, edits and deletes profiles while other threads play profile switches and read the
// active profile's slots, as the user interface, the dispatcher and sequence threads do.
TEST_F(ProfileManagerTest, ConcurrentEditsNeverFreeWhatPlayersUse) {
    context->SetProfileStore(manager);
    for (int i = 0; i < 8; ++i) {
        auto profile = std::make_shared<Profile>(Tambo::Utf8ToUtf16("P" + std::to_string(i)), 10);
        profile->AddActionToSlot(0, manager->SequenceFromCodes("s", {"KC 65", "PS 3"}));
        manager->AddProfile(profile);
    }
    std::atomic<bool> stop{false};
    std::atomic<int> plays{0};
    std::vector<std::thread> players;
    for (int t = 0; t < 3; ++t) {
        players.emplace_back([&, t] {
            const auto switchCommand = Tambo::MakeCommand(context, "PS " + std::to_string(t));
            while (!stop) {
                switchCommand->Execute();
                if (const Tambo::SequencePtr slot = manager->ActiveSlot(0)) {
                    slot->PlayNow();
                    ++plays;
                }
                while (context->notifications.TryPop()) {
                }
            }
        });
    }
    std::mt19937 random(7);
    // Edits go on until the players have played a good many times among them.
    for (int round = 0; round < 2000 || (plays < 300 && round < 2000000); ++round) {
        const auto name = Tambo::Utf8ToUtf16("P" + std::to_string(random() % 12));
        switch (random() % 4) {
            case 0:
                manager->RemoveProfile(name);
                break;
            case 1: {
                auto profile = std::make_shared<Profile>(name, 10);
                profile->AddActionToSlot(0, manager->SequenceFromCodes("n", {"PS 1", "KC 66"}));
                manager->AddProfile(profile);
                break;
            }
            case 2:
                if (const auto active = manager->ActiveProfile()) {
                    active->AddActionToSlot(0, manager->SequenceFromCodes("e", {"SL 0"}));
                    active->ClearSlot(1);
                }
                break;
            default:
                manager->SelectProfile(name);
        }
    }
    stop = true;
    for (auto& player : players) {
        player.join();
    }
    // The players really played alongside the edits.
    EXPECT_FALSE(platform.Events().empty());
    // What is left is a consistent list: each name once, all of them names the edits used, and
    // the active profile (if any) one of the listed ones, with a playable slot 0 when it has one.
    std::set<std::u16string> names;
    for (const Tambo::ProfilePtr& profile : manager->Profiles()) {
        EXPECT_TRUE(names.insert(profile->Name()).second) << "a name twice";
        EXPECT_EQ(profile->Name().substr(0, 1), u"P");
    }
    EXPECT_LE(names.size(), 12u);
    if (const Tambo::ProfilePtr active = manager->ActiveProfile()) {
        const auto listed = manager->Profiles();
        EXPECT_NE(std::find(listed.begin(), listed.end(), active), listed.end());
        if (const Tambo::SequencePtr slot = manager->ActiveSlot(0)) {
            EXPECT_FALSE(slot->commands.empty());
        }
    }
}

}  // namespace

namespace {

using Tambo::BuilderContext;

class BuilderContextTest : public ProfileManagerTest {};

TEST_F(BuilderContextTest, EditingTheActiveProfileWorksOnADeepCopyAndRemembersTheProfile) {
    auto active = std::make_shared<Profile>(u"E6", 10);
    active->SetBoxConfiguration(2);
    active->SetBackgroundPath(u"ms-appx:///Assets/e6bg.png");
    active->SetButtonPath(u"ms-appx:///Assets/Black-Button.png");
    active->AddActionToSlot(3, manager->SequenceFromCodes("flag", {"KC 70"}));
    manager->AddProfile(active);

    BuilderContext untouched = manager->GetBuilderContext();
    untouched.slot = 5;
    manager->SetBuilderContext(untouched);
    manager->BeginEditActive();  // no active profile yet: nothing changes
    EXPECT_EQ(manager->GetBuilderContext().workingProfile, nullptr);
    EXPECT_EQ(manager->GetBuilderContext().mode, BuilderContext::kNewProfile);

    manager->SelectProfile(u"E6");
    manager->BeginEditActive();
    const BuilderContext context = manager->GetBuilderContext();
    ASSERT_NE(context.workingProfile, nullptr);
    EXPECT_NE(context.workingProfile, active.get());
    EXPECT_EQ(context.mode, BuilderContext::kEditActiveProfile);
    EXPECT_EQ(context.name, u"E6");
    EXPECT_EQ(context.boxConfiguration, 2);
    EXPECT_EQ(context.backgroundIndex, 6);
    EXPECT_EQ(context.buttonStyleIndex, 1);
    EXPECT_EQ(context.slot, 5);  // the slot stays
    EXPECT_EQ(context.editedProfile.lock(), active);
    EXPECT_NE(context.workingProfile->Slot(3), active->Slot(3));
    EXPECT_EQ(context.workingProfile->Slot(3)->commands, active->Slot(3)->commands);
}

TEST_F(BuilderContextTest, ANewProfileHasTheSlotCountOfItsBox) {
    for (const auto& [box, slots] : {std::pair{0, 10u}, {3, 10u}, {4, 14u}, {5, 14u}, {9, 10u}}) {
        manager->BeginNewProfile(box);
        const BuilderContext context = manager->GetBuilderContext();
        ASSERT_NE(context.workingProfile, nullptr);
        EXPECT_EQ(context.workingProfile->SlotCount(), slots) << "box " << box;
        EXPECT_EQ(context.workingProfile->BoxConfiguration(), box);
        EXPECT_EQ(context.boxConfiguration, box);
        EXPECT_EQ(context.mode, BuilderContext::kNewProfile);
        EXPECT_TRUE(context.name.empty());
        EXPECT_TRUE(context.editedProfile.expired());
    }
}

TEST_F(BuilderContextTest, OnlyTheContextsOwnOperationsChangeItsWorkingProfile) {
    manager->BeginNewProfile(0);
    Profile* const working = manager->GetBuilderContext().workingProfile;
    Profile stranger(u"x", 10);
    BuilderContext copy = manager->GetBuilderContext();
    copy.workingProfile = &stranger;
    copy.name = u"typed";
    manager->SetBuilderContext(copy);
    EXPECT_EQ(manager->GetBuilderContext().workingProfile, working);
    EXPECT_EQ(manager->GetBuilderContext().name, u"typed");

    Profile* const replaced = manager->ReplaceWorkingProfile(5);
    EXPECT_EQ(replaced->SlotCount(), 14u);
    EXPECT_EQ(manager->GetBuilderContext().workingProfile, replaced);
    EXPECT_EQ(manager->GetBuilderContext().name, u"typed");

    const Tambo::ProfilePtr taken = manager->TakeWorkingProfile();
    EXPECT_EQ(taken.get(), replaced);
    EXPECT_EQ(manager->GetBuilderContext().workingProfile, nullptr);
    manager->BeginNewProfile(1);
    manager->DiscardWorkingProfile();
    EXPECT_EQ(manager->GetBuilderContext().workingProfile, nullptr);
}

// What a save of the builder means: an edit is written into the profile it began on, whichever
// profile is active by then; should that profile be gone, the work is kept as a new profile.
TEST_F(BuilderContextTest, ASaveWritesTheEditedProfileOrAddsTheWorkAsNew) {
    auto range = std::make_shared<Profile>(u"Range", 10);
    manager->AddProfile(range);
    manager->AddProfile(std::make_shared<Profile>(u"Course", 10));
    manager->SelectProfile(u"Range");
    const ProfileManager::ProfileLook look{u"Range 2", u"ms-appx:///Assets/e6bg.png",
                                           u"ms-appx:///Assets/Black-Button.png", 1};

    manager->BeginEditActive();
    manager->SelectProfile(u"Course");  // the box switched profiles meanwhile
    const auto edited = manager->SaveBuilderWork(look);
    ASSERT_TRUE(edited);
    EXPECT_FALSE(edited->added);
    EXPECT_EQ(range->Name(), u"Range 2");
    EXPECT_EQ(range->BoxConfiguration(), 1);
    EXPECT_EQ(range->BackgroundPath(), u"ms-appx:///Assets/e6bg.png");
    EXPECT_EQ(manager->ProfileCount(), 2u);
    EXPECT_EQ(manager->GetBuilderContext().workingProfile, nullptr);

    manager->SelectProfile(u"Range 2");
    manager->BeginEditActive();
    manager->RemoveProfile(u"Range 2");
    const auto kept = manager->SaveBuilderWork({u"Kept", u"", u"", 0});
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->added);
    EXPECT_FALSE(manager->IsNameFree(u"Kept"));

    EXPECT_FALSE(manager->SaveBuilderWork({u"Nothing to save", u"", u"", 0}));
}

TEST_F(BuilderContextTest, ANewProfileMaySaveOnlyUnderAFreeNameAnEditUnderItsOwn) {
    manager->AddProfile(std::make_shared<Profile>(u"Range", 10));
    manager->BeginNewProfile(0);
    EXPECT_FALSE(manager->CanSaveBuilderWorkAs(u""));
    EXPECT_FALSE(manager->CanSaveBuilderWorkAs(u"Range"));
    EXPECT_TRUE(manager->CanSaveBuilderWorkAs(u"range"));
    manager->SelectProfile(u"Range");
    manager->BeginEditActive();
    EXPECT_TRUE(manager->CanSaveBuilderWorkAs(u"Range"));
    EXPECT_FALSE(manager->CanSaveBuilderWorkAs(u""));
}

// Between ten-button models the work stays; to, from or between fourteen-button models the
// slot count may change and the working profile starts again, empty.
TEST_F(BuilderContextTest, ChangingTheBoxModelKeepsOrRestartsTheWorkByFamily) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
        bool restarts;
        std::size_t slots;
    };
    for (const Case& c : {Case{0, 3, false, 10}, Case{1, 4, true, 14}, Case{4, 5, true, 14},
                          Case{5, 2, true, 10}, Case{2, 7, false, 10}}) {
        manager->BeginNewProfile(c.from);
        Profile* const before = manager->GetBuilderContext().workingProfile;
        before->AddActionToSlot(0, manager->SequenceFromCodes("a", {"KC 65"}));
        EXPECT_EQ(manager->ChangeBuilderBoxConfiguration(c.to), c.restarts) << c.from << c.to;
        const BuilderContext context = manager->GetBuilderContext();
        EXPECT_EQ(context.boxConfiguration, c.to);
        EXPECT_EQ(context.workingProfile->SlotCount(), c.slots) << c.from << " to " << c.to;
        EXPECT_EQ(context.workingProfile->Slot(0) == nullptr, c.restarts) << c.from << c.to;
    }
}

}  // namespace
