#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BuilderContext.h"
#include "Profile.h"
#include "engine/ActiveProfileSource.h"
#include "engine/CommandContext.h"
#include "engine/ProfileStore.h"
#include "storage/DataFile.h"

namespace Tambo {

namespace ProfileFile {
struct Parsed;
}

// Owns every profile, in list order (the order profile-switch commands count in), and which one
// is active; reads and writes profile_data.json.
//
// Thread safety: one lock guards the list and the active profile. Profiles are held as shared
// references and handed out as copies made under that lock, so removing or replacing a profile
// never frees one that the dispatcher or a playing command is still using. Lock order: the
// manager's lock may be held while a profile's own lock is taken (to compare names), never the
// other way round; a profile never calls into the manager.
class ProfileManager : public ProfileStore, public ActiveProfileSource {
public:
    static constexpr const char* kFileName = "profile_data.json";

    // Commands are rebuilt into `context`; the profile file lives in `folder`.
    ProfileManager(std::shared_ptr<CommandContext> context, std::filesystem::path folder,
                   storage::Console console = storage::Console::Standard());

    // Appends the profile when its name is free; otherwise changes nothing and returns false.
    bool AddProfile(ProfilePtr profile);
    // Appends the profile whatever its name (built-in presets are added this way).
    void AppendProfile(ProfilePtr profile);
    // Removes the first profile of that name; when it was the active one, none is active.
    void RemoveProfile(const std::u16string& name);
    // Makes the first profile of that name active; an unknown name leaves the active one.
    void SelectProfile(const std::u16string& name) override;
    bool IsNameFree(const std::u16string& name) const;

    std::vector<ProfilePtr> Profiles() const;
    ProfilePtr ActiveProfile() const;
    // Where the active profile is in Profiles(); -1 when none is active.
    int ActivePosition() const;
    std::shared_ptr<const PlayableProfile> ActivePlayable() const override {
        return ActiveProfile();
    }
    // The active profile's sequence for a slot; empty when no profile is active or the slot is.
    SequencePtr ActiveSlot(std::int32_t slot) const;

    std::size_t ProfileCount() const override;
    std::optional<std::u16string> ProfileNameAt(std::size_t position) const override;

    // Adds the profiles of the profile file. False when the file is missing or cannot be opened
    // (no message) or when reading stopped at an error (one line on standard output; the profiles
    // before the failing one stay). A file that is there but failed to load is kept beside itself
    // as profile_data.json.bad, so the next write never replaces it unseen.
    bool LoadProfiles();
    // The same, from the file as ProfileFile::Parse read it (perhaps on another thread, earlier).
    bool LoadProfiles(const ProfileFile::Parsed& file);
    // Replaces the profile file with all profiles, atomically. False after a message on standard
    // error when it could not.
    bool WriteProfiles();
    // WriteProfiles in two halves, for a write made elsewhere (a save worker): the file's text as
    // the profiles are now, and the report of the write's outcome, true when it was written.
    std::string PrepareWrite() const;
    bool ReportWrite(const storage::WriteResult& result) const;

    // A new sequence of the commands rebuilt from the codes; unrecognised codes are left out.
    // A malformed code throws MakeCommand's error.
    SequencePtr SequenceFromCodes(const std::string& name,
                                  const std::vector<std::string>& codes) const;

    std::filesystem::path FilePath() const { return file_->Path(); }
    const std::shared_ptr<const storage::DataFile>& File() const { return file_; }

    // ---- The authoring pages' working state (user-interface thread only) ----

    // A copy of the context; its working profile pointer does not own the profile.
    BuilderContext GetBuilderContext() const;
    // Takes the fields of the given context. The working profile pointer is not taken over: the
    // working profile changes only through the operations below, so a stale copy can never make
    // the context point at a profile it does not own.
    void SetBuilderContext(const BuilderContext& context);
    // Starts editing the active profile: the working profile becomes a deep copy of it (new
    // sequences over the same commands), box configuration, name and the catalogue positions of
    // its pictures are taken from it, mode 1, and the context remembers the profile. The slot
    // stays. Nothing when no profile is active.
    void BeginEditActive();
    // Starts a new profile for the box configuration: a new empty working profile with its slot
    // count, name empty, picture positions 0, mode 0. The slot stays.
    void BeginNewProfile(std::int32_t boxConfiguration);
    // Replaces the working profile by a new empty one for the box configuration (a change between
    // the 10- and 14-button models) and returns it; the other fields stay.
    Profile* ReplaceWorkingProfile(std::int32_t boxConfiguration);
    // Deletes the working profile; the context refers to none afterwards.
    void DiscardWorkingProfile();
    // Hands the working profile over (a new profile being saved); the context refers to none
    // afterwards.
    ProfilePtr TakeWorkingProfile();

    // ---- What the builder's commands mean (user-interface thread only) ----

    // How the builder leaves the profile it saves: its name, pictures and box model.
    struct ProfileLook {
        std::u16string name;
        std::u16string backgroundPath;
        std::u16string buttonPath;
        std::int32_t boxConfiguration = 0;
    };
    struct BuilderSave {
        bool added = false;  // added as a new profile (else written over the edited one)
        std::u16string name;
    };
    // Whether the working profile may be saved under this name: a name is needed, and a new
    // profile needs one no other profile has (exactly, case included), since adding it would
    // otherwise fail and drop the work.
    bool CanSaveBuilderWorkAs(const std::u16string& name) const;
    // Saves the working profile with this look. An edit is written into the profile it began
    // on, whichever profile is active now; should that profile be gone, the work is added as a
    // new profile instead of being lost. The working profile is used up. Empty when there was
    // no working profile or no name.
    std::optional<BuilderSave> SaveBuilderWork(const ProfileLook& look);
    // The builder's box model changes. Between or within the fourteen-button models the slot
    // count may change, so the working profile starts again, empty (true); between ten-button
    // models it stays (false).
    bool ChangeBuilderBoxConfiguration(std::int32_t boxConfiguration);

private:
    // Commands rebuilt during one load, by code: equal codes share one (immutable) command.
    using CommandCache = std::unordered_map<std::string, CommandPtr>;

    bool IsNameFreeLocked(const std::u16string& name) const;
    bool LoadDocumentProfiles(const nlohmann::json& document);
    // A file that failed to load: the message, and the file kept aside.
    void ReportUnreadable(const std::string& what);
    SequencePtr SequenceFromCodes(const std::string& name, const std::vector<std::string>& codes,
                                  CommandCache& cache) const;

    std::shared_ptr<CommandContext> context_;
    std::shared_ptr<const storage::DataFile> file_;

    mutable std::mutex mutex_;
    std::vector<ProfilePtr> profiles_;
    ProfilePtr active_;

    // The builder's context and the working profile it owns (builder_.workingProfile ==
    // working_.get() at all times). User-interface thread only.
    BuilderContext builder_;
    std::unique_ptr<Profile> working_;
};

}  // namespace Tambo
