#pragma once

#include <filesystem>
#include <string>

// What creating the data folder takes on each system (DataFolderPosix.cpp, DataFolderWin32.cpp);
// EnsureDataFolder does the rest the same way everywhere.
namespace storage {

// Why there is no data folder when the system names none.
const char* UnknownDataFolderReason();

// Creates the folder itself (its parents exist), private to the user; true when it exists
// afterwards, whoever made it.
bool CreateOwnersFolder(const std::filesystem::path& folder, std::string& reason);

}  // namespace storage
