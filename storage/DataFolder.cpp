#include "DataFolder.h"

#include <system_error>

#include "DataFolderCreation.h"
#include "PathText.h"

namespace storage {

bool EnsureDataFolder(const std::filesystem::path& folder, std::string& reason) {
    if (folder.empty()) {
        reason = UnknownDataFolderReason();
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    if (std::filesystem::exists(folder, error)) {
        reason = PathText(folder) + " exists but is not a folder";
        return false;
    }
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    return CreateOwnersFolder(folder, reason);
}

}  // namespace storage
