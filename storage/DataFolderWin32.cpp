#include <shlobj.h>
#include <windows.h>

#include "DataFolder.h"
#include "DataFolderCreation.h"
#include "PathText.h"
#include "Win32ErrorText.h"

namespace storage {

std::filesystem::path DefaultDataFolder() {
    PWSTR localAppData = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &localAppData))) {
        folder = std::filesystem::path(localAppData) / L"Pindeck";
    }
    ::CoTaskMemFree(localAppData);
    return folder;
}

const char* UnknownDataFolderReason() {
    return "no data folder: the local application data folder is unknown";
}

bool CreateOwnersFolder(const std::filesystem::path& folder, std::string& reason) {
    std::error_code error;
    // A folder's path must leave room for a file name (CreateDirectoryW stops at MAX_PATH - 12).
    if (std::filesystem::absolute(folder, error).native().size() > MAX_PATH - 12) {
        reason =
            "cannot create " + PathText(folder) + ": " + Win32ErrorText(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    // Inside the user's profile the new folder inherits an access list that admits the user,
    // the system and administrators only.
    if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
        const DWORD failure = ::GetLastError();
        if (!std::filesystem::is_directory(folder, error)) {
            reason = "cannot create " + PathText(folder) + ": " + Win32ErrorText(failure);
            return false;
        }
    }
    return true;
}

}  // namespace storage
