#include "ProfileTransfer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "ProfileFile.h"
#include "engine/platform/Text.h"

namespace Tambo::ProfileTransfer {
namespace {

using ProfileFile::Member;
using ProfileFile::ToInt32;

// Why the file cannot be imported, in words for the user.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text in double quotes, with quotes and control characters escaped as JSON does.
std::string Quoted(const std::string& utf8) {
    return nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Quoted(const std::u16string& text) {
    return Quoted(Utf16ToUtf8(text));
}

// One command code rebuilt as the profile file's reader rebuilds it (through the manager's
// command context). A code it would throw on or silently drop is an error naming the code.
CommandPtr RebuildCommand(const ProfileManager& manager, const std::string& code,
                          const std::string& where) {
    SequencePtr single;
    try {
        single = manager.SequenceFromCodes(std::string(), {code});
    } catch (const std::exception& exception) {
        throw ImportError(where + ": the command code " + Quoted(code) + " is not valid (" +
                          exception.what() + ")");
    }
    if (single->commands.empty()) {
        throw ImportError(where + ": the command code " + Quoted(code) +
                          " is not a command this program knows");
    }
    return single->commands.front();
}

void ReadSlot(const ProfileManager& manager, const nlohmann::json& entry, Profile& profile,
              const std::string& where) {
    const auto codes = Member(entry, "actions").get<std::vector<std::string>>();
    const std::int32_t slot = ToInt32(Member(entry, "sequence_id"));
    const auto name = Member(entry, "sequence_name").get<std::string>();
    if (slot < 0 || static_cast<std::size_t>(slot) >= profile.SlotCount()) {
        throw ImportError(where + ": sequence_id " + std::to_string(slot) + " is outside its " +
                          std::to_string(profile.SlotCount()) + " slots");
    }
    std::vector<CommandPtr> commands;
    const std::string slotWhere = where + ", sequence_id " + std::to_string(slot);
    for (const std::string& code : codes) {
        commands.push_back(RebuildCommand(manager, code, slotWhere));
    }
    if (commands.empty()) {
        profile.ClearSlot(slot);
    } else {
        profile.AddActionToSlot(slot,
                                std::make_shared<Sequence>(Utf8ToUtf16(name), std::move(commands)));
    }
}

std::u16string ReadName(const nlohmann::json& element, const std::string& position) {
    if (!element.is_object()) {
        throw ImportError(position + " is not an object");
    }
    std::u16string name;
    try {
        name = Utf8ToUtf16(Member(element, "profile_name").get<std::string>());
    } catch (const nlohmann::json::exception& exception) {
        throw ImportError(position + ": \"profile_name\": " + exception.what());
    }
    if (name.empty()) {
        throw ImportError(position + " has no name");
    }
    return name;
}

// One profile, its members read as the profile file's reader reads them.
ProfilePtr ReadProfile(const ProfileManager& manager, const nlohmann::json& element,
                       std::size_t index) {
    const std::u16string name =
        ReadName(element, "Profile number " + std::to_string(index + 1) + " in the file");
    const std::string where = "Profile " + Quoted(name);
    try {
        const nlohmann::json& slots = Member(element, "sequences");
        if (!slots.is_array() && !slots.is_null()) {
            throw ImportError(where + ": \"sequences\" is not a list");
        }
        auto profile = std::make_shared<Profile>(name, slots.size());
        profile->SetBoxConfiguration(ToInt32(Member(element, "box_configuration")));
        profile->SetBackgroundPath(
            Utf8ToUtf16(Member(element, "background_path").get<std::string>()));
        profile->SetButtonPath(Utf8ToUtf16(Member(element, "button_path").get<std::string>()));
        for (const nlohmann::json& entry : slots) {
            ReadSlot(manager, entry, *profile, where);
        }
        try {
            ProfileFile::ReadHoldSequences(element, *profile, [&](const std::string& code) {
                return RebuildCommand(manager, code, where + ", hold_sequences");
            });
        } catch (const ImportError&) {
            throw;
        } catch (const std::runtime_error& error) {
            throw ImportError(where + ": " + error.what());
        }
        return profile;
    } catch (const nlohmann::json::exception& exception) {
        throw ImportError(where + ": " + exception.what());
    }
}

std::vector<ProfilePtr> ReadProfiles(const ProfileManager& manager, std::string_view text) {
    nlohmann::json document;
    try {
        std::istringstream stream{std::string(text)};
        stream >> document;  // one value; text after it is ignored, as the profile file's reader
    } catch (const nlohmann::json::exception& exception) {
        throw ImportError(std::string("The file is not JSON: ") + exception.what());
    }
    const char* const notAProfileFile =
        "The file is not a profile file: it has no \"user_profiles\" list";
    if (!document.is_object()) {
        throw ImportError(notAProfileFile);
    }
    const auto list = document.find("user_profiles");
    if (list == document.end() || !list->is_array()) {
        throw ImportError(notAProfileFile);
    }
    std::vector<ProfilePtr> profiles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        profiles.push_back(ReadProfile(manager, (*list)[i], i));
    }
    return profiles;
}

ImportResult Failed(ImportResult::Failure failure, std::string error) {
    ImportResult result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

// Gives each profile whose name is taken a free one (or fails). Names that are free are kept
// first, so a renamed profile never takes a name that another profile in the file brings.
ImportResult AssignNames(const std::vector<ProfilePtr>& profiles,
                         const std::unordered_set<std::u16string>& existing, NameClash clash) {
    ImportResult result;
    std::unordered_set<std::u16string> taken = existing;
    std::vector<std::size_t> clashing;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const std::u16string name = profiles[i]->Name();
        result.namesInFile.push_back(name);
        if (!taken.insert(name).second) {
            clashing.push_back(i);
        }
    }
    for (const std::size_t i : clashing) {
        const std::u16string& name = result.namesInFile[i];
        if (clash == NameClash::kRefuse) {
            return Failed(ImportResult::Failure::kNameTaken,
                          existing.contains(name)
                              ? "A profile named " + Quoted(name) + " exists already"
                              : "The file holds more than one profile named " + Quoted(name));
        }
        const std::u16string free =
            FirstFreeName(name, [&taken](const std::u16string& n) { return taken.contains(n); });
        taken.insert(free);
        profiles[i]->SetName(free);
    }
    for (const ProfilePtr& profile : profiles) {
        result.names.push_back(profile->Name());
    }
    return result;
}

// Every profile of the file read and named as it would be imported; nothing changes.
ImportResult PrepareImport(const ProfileManager& manager, std::string_view text, NameClash clash,
                           std::vector<ProfilePtr>& profiles) {
    try {
        profiles = ReadProfiles(manager, text);
    } catch (const std::exception& exception) {
        return Failed(ImportResult::Failure::kBadFile, exception.what());
    }
    std::unordered_set<std::u16string> existing;
    for (const ProfilePtr& profile : manager.Profiles()) {
        existing.insert(profile->Name());
    }
    return AssignNames(profiles, existing, clash);
}

}  // namespace

ExportResult ExportProfiles(const ProfileManager& manager,
                            const std::vector<std::u16string>& names) {
    const std::vector<ProfilePtr> all = manager.Profiles();
    std::vector<ProfilePtr> chosen;
    std::unordered_set<std::u16string> seen;
    for (const std::u16string& name : names) {
        if (!seen.insert(name).second) {
            return {{}, "The profile " + Quoted(name) + " is named twice"};
        }
        const auto found = std::ranges::find_if(
            all, [&name](const ProfilePtr& profile) { return profile->Name() == name; });
        if (found == all.end()) {
            return {{}, "No profile is named " + Quoted(name)};
        }
        chosen.push_back(*found);
    }
    return {ProfileFile::ToText(chosen), {}};
}

ImportResult ImportProfiles(ProfileManager& manager, std::string_view text, NameClash clash) {
    std::vector<ProfilePtr> profiles;
    ImportResult result = PrepareImport(manager, text, clash, profiles);
    if (!result.ok()) {
        return result;
    }
    std::vector<std::u16string> added;
    for (const ProfilePtr& profile : profiles) {
        // Only another thread adding the same name in the meantime can refuse it: undo.
        if (!manager.AddProfile(profile)) {
            for (const std::u16string& name : added) {
                manager.RemoveProfile(name);
            }
            return Failed(ImportResult::Failure::kNameTaken,
                          "A profile named " + Quoted(profile->Name()) + " exists already");
        }
        added.push_back(profile->Name());
    }
    return result;
}

ImportResult PreviewImport(const ProfileManager& manager, std::string_view text, NameClash clash) {
    std::vector<ProfilePtr> profiles;
    return PrepareImport(manager, text, clash, profiles);
}

std::u16string FirstFreeName(const std::u16string& name,
                             const std::function<bool(const std::u16string&)>& isTaken) {
    if (!isTaken(name)) {
        return name;
    }
    for (std::int64_t number = 2;; ++number) {
        std::u16string candidate = name + u" (" + DecimalText(number) + u")";
        if (!isTaken(candidate)) {
            return candidate;
        }
    }
}

}  // namespace Tambo::ProfileTransfer
