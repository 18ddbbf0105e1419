#include "ProfileManager.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "AppearanceCatalogue.h"
#include "ProfileFile.h"
#include "engine/BoxModelTable.h"
#include "engine/MakeCommand.h"
#include "engine/platform/Text.h"
#include "storage/AtomicFile.h"
#include "storage/PathText.h"

namespace Tambo {

using ProfileFile::Member;
using ProfileFile::ToInt32;

ProfileManager::ProfileManager(std::shared_ptr<CommandContext> context,
                               std::filesystem::path folder, storage::Console console)
    : context_(std::move(context)),
      file_(ProfileFile::OpenDataFile(std::move(folder), std::move(console))) {}

bool ProfileManager::AddProfile(ProfilePtr profile) {
    if (!profile) {
        return false;
    }
    const std::u16string name = profile->Name();
    // Checked and added under one lock, so two threads cannot both add the same name.
    std::lock_guard lock(mutex_);
    if (!IsNameFreeLocked(name)) {
        return false;
    }
    profiles_.push_back(std::move(profile));
    return true;
}

void ProfileManager::AppendProfile(ProfilePtr profile) {
    if (!profile) {
        return;
    }
    std::lock_guard lock(mutex_);
    profiles_.push_back(std::move(profile));
}

void ProfileManager::RemoveProfile(const std::u16string& name) {
    ProfilePtr removed;
    {
        std::lock_guard lock(mutex_);
        for (auto it = profiles_.begin(); it != profiles_.end(); ++it) {
            if ((*it)->Name() == name) {
                removed = *it;
                profiles_.erase(it);
                break;
            }
        }
        if (removed && removed == active_) {
            active_.reset();
        }
    }
    // `removed` is released here, outside the lock; a reader holding it keeps it alive.
}

void ProfileManager::SelectProfile(const std::u16string& name) {
    std::lock_guard lock(mutex_);
    for (const ProfilePtr& profile : profiles_) {
        if (profile->Name() == name) {
            active_ = profile;
            return;
        }
    }
}

bool ProfileManager::IsNameFree(const std::u16string& name) const {
    std::lock_guard lock(mutex_);
    return IsNameFreeLocked(name);
}

bool ProfileManager::IsNameFreeLocked(const std::u16string& name) const {
    return std::ranges::none_of(
        profiles_, [&name](const ProfilePtr& profile) { return profile->Name() == name; });
}

std::vector<ProfilePtr> ProfileManager::Profiles() const {
    std::lock_guard lock(mutex_);
    return profiles_;
}

ProfilePtr ProfileManager::ActiveProfile() const {
    std::lock_guard lock(mutex_);
    return active_;
}

int ProfileManager::ActivePosition() const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < profiles_.size(); ++i) {
        if (active_ && profiles_[i] == active_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SequencePtr ProfileManager::ActiveSlot(std::int32_t slot) const {
    const ProfilePtr active = ActiveProfile();
    return active ? active->Slot(slot) : nullptr;
}

std::size_t ProfileManager::ProfileCount() const {
    std::lock_guard lock(mutex_);
    return profiles_.size();
}

std::optional<std::u16string> ProfileManager::ProfileNameAt(std::size_t position) const {
    ProfilePtr profile;
    {
        std::lock_guard lock(mutex_);
        if (position >= profiles_.size()) {
            return std::nullopt;
        }
        profile = profiles_[position];
    }
    return profile->Name();
}

SequencePtr ProfileManager::SequenceFromCodes(const std::string& name,
                                              const std::vector<std::string>& codes) const {
    CommandCache unshared;
    return SequenceFromCodes(name, codes, unshared);
}

SequencePtr ProfileManager::SequenceFromCodes(const std::string& name,
                                              const std::vector<std::string>& codes,
                                              CommandCache& cache) const {
    std::vector<CommandPtr> commands;
    commands.reserve(codes.size());
    for (const std::string& code : codes) {
        auto cached = cache.find(code);
        if (cached == cache.end()) {
            cached = cache.emplace(code, MakeCommand(context_, code)).first;
        }
        if (cached->second) {
            commands.push_back(cached->second);
        }
    }
    return std::make_shared<Sequence>(Utf8ToUtf16(name), std::move(commands));
}

bool ProfileManager::LoadProfiles() {
    return LoadProfiles(ProfileFile::Parse(*file_));
}

bool ProfileManager::LoadProfiles(const ProfileFile::Parsed& file) {
    if (!file.opened) {
        // A file that is there but cannot be read must not be replaced unseen by the next write.
        if (file.exists) {
            file_->SetAside({});
        }
        return false;
    }
    if (!file.error.empty()) {
        ReportUnreadable(file.error);
        return false;
    }
    try {
        return LoadDocumentProfiles(file.document);
    } catch (const std::exception& exception) {
        ReportUnreadable(exception.what());
        return false;
    }
}

void ProfileManager::ReportUnreadable(const std::string& what) {
    file_->Messages().out << what << "\n";
    file_->SetAside(what);
}

bool ProfileManager::LoadDocumentProfiles(const nlohmann::json& document) {
    CommandCache commandCache;
    std::unordered_set<std::u16string> takenNames;
    for (const ProfilePtr& profile : Profiles()) {
        takenNames.insert(profile->Name());
    }
    for (const nlohmann::json& element : Member(document, "user_profiles")) {
        const nlohmann::json& sequences = Member(element, "sequences");
        auto profile = std::make_shared<Profile>(sequences.size());
        profile->SetName(Utf8ToUtf16(Member(element, "profile_name").get<std::string>()));
        profile->SetBoxConfiguration(ToInt32(Member(element, "box_configuration")));
        profile->SetBackgroundPath(
            Utf8ToUtf16(Member(element, "background_path").get<std::string>()));
        profile->SetButtonPath(Utf8ToUtf16(Member(element, "button_path").get<std::string>()));

        for (const nlohmann::json& entry : sequences) {
            const auto actions = Member(entry, "actions").get<std::vector<std::string>>();
            const std::int32_t slot = ToInt32(Member(entry, "sequence_id"));
            const auto name = Member(entry, "sequence_name").get<std::string>();
            if (slot < 0 || static_cast<std::size_t>(slot) >= profile->SlotCount()) {
                file_->Messages().out << "Skipped sequence_id " << slot << " of profile \""
                                      << Utf16ToUtf8(profile->Name()) << "\": the profile has "
                                      << profile->SlotCount() << " slots\n";
                continue;
            }
            SequencePtr sequence =
                actions.empty() ? nullptr : SequenceFromCodes(name, actions, commandCache);
            // A slot none of whose codes is recognised is as empty as one without codes.
            if (!sequence || sequence->commands.empty()) {
                profile->ClearSlot(slot);
            } else {
                profile->AddActionToSlot(slot, std::move(sequence));
            }
        }
        try {
            ProfileFile::ReadHoldSequences(element, *profile, [&](const std::string& code) {
                const SequencePtr single = SequenceFromCodes({}, {code}, commandCache);
                return single->commands.empty() ? nullptr : single->commands.front();
            });
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("Profile \"" + Utf16ToUtf8(profile->Name()) +
                                     "\": " + error.what());
        }
        // The first profile of a name wins; later ones are dropped.
        if (takenNames.insert(profile->Name()).second) {
            std::lock_guard lock(mutex_);
            profiles_.push_back(std::move(profile));
        }
    }
    return true;
}

bool ProfileManager::WriteProfiles() {
    return ReportWrite(file_->Write(PrepareWrite()));
}

std::string ProfileManager::PrepareWrite() const {
    return ProfileFile::ToText(Profiles());
}

bool ProfileManager::ReportWrite(const storage::WriteResult& result) const {
    if (result.status == storage::WriteResult::kOpenFailed) {
        file_->Messages().err << "Error opening file for writing.\n";
        return false;
    }
    if (!result.ok()) {
        file_->Messages().err << "Error writing file: " << result.reason << "\n";
        return false;
    }
    return true;
}

// ---- The builder's context ----

std::size_t BuilderSlotCount(std::int32_t boxConfiguration) {
    return static_cast<std::size_t>(BoxModelTable::ProfileSlotCount(boxConfiguration));
}

BuilderContext ProfileManager::GetBuilderContext() const {
    return builder_;
}

void ProfileManager::SetBuilderContext(const BuilderContext& context) {
    Profile* const working = builder_.workingProfile;
    builder_ = context;
    builder_.workingProfile = working;
}

void ProfileManager::BeginEditActive() {
    const ProfilePtr active = ActiveProfile();
    if (!active) {
        return;
    }
    const AppearanceCatalogue& catalogue = AppearanceCatalogue::Instance();
    working_ = std::make_unique<Profile>(*active);
    builder_.workingProfile = working_.get();
    builder_.boxConfiguration = active->BoxConfiguration();
    builder_.backgroundIndex =
        static_cast<std::int32_t>(catalogue.BackgroundIndex(active->BackgroundPath()));
    builder_.buttonStyleIndex =
        static_cast<std::int32_t>(catalogue.ButtonIndex(active->ButtonPath()));
    builder_.name = active->Name();
    builder_.mode = BuilderContext::kEditActiveProfile;
    builder_.editedProfile = active;
}

void ProfileManager::BeginNewProfile(std::int32_t boxConfiguration) {
    builder_.boxConfiguration = boxConfiguration;
    ReplaceWorkingProfile(boxConfiguration);
    builder_.buttonStyleIndex = 0;
    builder_.backgroundIndex = 0;
    builder_.name.clear();
    builder_.mode = BuilderContext::kNewProfile;
    builder_.editedProfile.reset();
}

Profile* ProfileManager::ReplaceWorkingProfile(std::int32_t boxConfiguration) {
    working_ = std::make_unique<Profile>(BuilderSlotCount(boxConfiguration));
    working_->SetBoxConfiguration(boxConfiguration);
    builder_.workingProfile = working_.get();
    return working_.get();
}

void ProfileManager::DiscardWorkingProfile() {
    working_.reset();
    builder_.workingProfile = nullptr;
}

ProfilePtr ProfileManager::TakeWorkingProfile() {
    builder_.workingProfile = nullptr;
    return ProfilePtr(std::move(working_));
}

// ---- What the builder's commands mean ----

bool ProfileManager::CanSaveBuilderWorkAs(const std::u16string& name) const {
    if (name.empty()) {
        return false;
    }
    return builder_.mode != BuilderContext::kNewProfile || IsNameFree(name);
}

std::optional<ProfileManager::BuilderSave> ProfileManager::SaveBuilderWork(
    const ProfileLook& look) {
    if (look.name.empty() || !working_) {
        return std::nullopt;
    }
    // Hold actions only on buttons the box model has: the file refuses any other.
    const BoxModelInfo* model = BoxModelTable::Find(look.boxConfiguration);
    std::map<std::int32_t, SequencePtr> holds = working_->HoldSequences();
    std::erase_if(holds,
                  [model](const auto& hold) { return !model || hold.first >= model->buttonCount; });
    const auto apply = [&look, &holds](Profile& profile) {
        profile.SetName(look.name);
        profile.SetBackgroundPath(look.backgroundPath);
        profile.SetButtonPath(look.buttonPath);
        profile.SetBoxConfiguration(look.boxConfiguration);
        profile.SetHoldSequences(holds);
    };
    // The edited profile counts only while it is still in the list: a deleted one may live on a
    // moment longer in a play that holds it.
    const ProfilePtr edited = builder_.editedProfile.lock();
    const std::vector<ProfilePtr> listed = Profiles();
    const bool stillListed =
        edited && std::find(listed.begin(), listed.end(), edited) != listed.end();
    if (builder_.mode == BuilderContext::kEditActiveProfile && stillListed) {
        apply(*edited);
        edited->SetSequences(working_->Sequences());
        DiscardWorkingProfile();
        return BuilderSave{false, look.name};
    }
    ProfilePtr created = TakeWorkingProfile();
    apply(*created);
    AddProfile(std::move(created));
    return BuilderSave{true, look.name};
}

bool ProfileManager::ChangeBuilderBoxConfiguration(std::int32_t boxConfiguration) {
    const std::int32_t previous = builder_.boxConfiguration;
    builder_.boxConfiguration = boxConfiguration;
    if (!BoxModelTable::IsFourteenButtonModel(boxConfiguration) &&
        !BoxModelTable::IsFourteenButtonModel(previous)) {
        return false;
    }
    ReplaceWorkingProfile(boxConfiguration);
    return true;
}

}  // namespace Tambo
