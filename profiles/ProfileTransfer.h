#pragma once

// Profiles exported to a file of their own and imported from one. The file has the profile
// file's own shape, {"user_profiles": [...]}, so a profile file is an export of every profile.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ProfileManager.h"

namespace Tambo::ProfileTransfer {

struct ExportResult {
    std::string text;   // the file's text; empty on failure
    std::string error;  // why not (UTF-8); empty on success

    bool ok() const { return error.empty(); }
};

// The text of a file holding the named profiles in the given order: byte for byte what the
// profile file would hold for just those profiles. A name that is no profile (or is given twice)
// fails the whole export.
ExportResult ExportProfiles(const ProfileManager& manager,
                            const std::vector<std::u16string>& names);

// What to do with an imported profile whose name is taken, by a profile there already or by an
// earlier one in the same file.
enum class NameClash {
    kRefuse,  // the import fails
    kRename,  // imported as "Name (2)", or "Name (3)", ...: the first free one
};

struct ImportResult {
    enum class Failure { kNone, kBadFile, kNameTaken };

    // The profiles' names as imported, in the file's order, and the names the file gave them.
    std::vector<std::u16string> names;
    std::vector<std::u16string> namesInFile;
    Failure failure = Failure::kNone;
    // Why not (UTF-8): the JSON error, or which profile and which command code; empty on
    // success.
    std::string error;

    bool ok() const { return failure == Failure::kNone; }
};

// Reads every profile of the file and rebuilds every command code before anything changes; on
// any error nothing is added. Then appends the profiles to the manager (AddProfile), in the
// file's order. The profile file is not written here.
//
// The profiles are read as the profile file's reader reads them; stricter, an import refuses
// what that reader would silently drop: a command code it does not know, a slot number outside
// the profile, a profile without a name, a list that is not a list.
ImportResult ImportProfiles(ProfileManager& manager, std::string_view text, NameClash clash);

// What ImportProfiles would answer now, changing nothing: a window can check a file, and show
// the names a taken name would be imported under, before it asks.
ImportResult PreviewImport(const ProfileManager& manager, std::string_view text, NameClash clash);

// `name` when it is free, else "name (2)", "name (3)", ...: the first one `isTaken` refuses.
std::u16string FirstFreeName(const std::u16string& name,
                             const std::function<bool(const std::u16string&)>& isTaken);

}  // namespace Tambo::ProfileTransfer
