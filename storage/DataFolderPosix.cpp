#include "DataFolder.h"

#include <sys/stat.h>
#include <cstdlib>
#include <system_error>

#include "DataFolderCreation.h"
#include "PathText.h"

namespace storage {

std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "Pindeck";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "Pindeck";
    }
    return {};
}

const char* UnknownDataFolderReason() {
    return "no data folder: neither XDG_DATA_HOME nor HOME is set";
}

bool CreateOwnersFolder(const std::filesystem::path& folder, std::string& reason) {
    std::error_code error;
    if (::mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, error)) {
        reason = "cannot create " + PathText(folder) + ": " +
                 std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

}  // namespace storage
