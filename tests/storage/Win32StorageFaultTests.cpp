// What can go wrong with data files on Windows only: a file another program holds open while it
// is replaced, paths beyond MAX_PATH, a folder that cannot be made, and names outside ASCII.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "TempFolder.h"
#include "storage/AtomicFile.h"
#include "storage/DataFolder.h"
#include "storage/PathText.h"

#include <windows.h>

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(storage::PathText(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Opens the file the way an editor or a scanner might: readable by others, but not to be
// replaced or deleted while it is open.
HANDLE Hold(const std::filesystem::path& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(Win32StorageFaults, FileHeldByAnotherProgramIsReportedAndKept) {
    test_support::TempFolder folder;
    folder.Write("config.json", "old");
    const HANDLE held = Hold(folder.File("config.json"));
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const storage::WriteResult result =
        storage::WriteFileAtomically(folder.File("config.json"), "new");
    ::CloseHandle(held);
    EXPECT_EQ(result.status, storage::WriteResult::kWriteFailed);
    EXPECT_THAT(result.reason,
                ::testing::AnyOf("The file is in use by another program (sharing violation)",
                                 "Permission denied"));
    EXPECT_EQ(folder.Read("config.json"), "old");
    EXPECT_THAT(Names(folder.Path()), ElementsAre("config.json")) << "no temporary file is left";
}

// The write keeps trying for a moment: a file let go meanwhile is replaced after all.
TEST(Win32StorageFaults, FileLetGoWhileTheWriteRetriesIsReplaced) {
    test_support::TempFolder folder;
    folder.Write("profile_data.json", "old");
    const HANDLE held = Hold(folder.File("profile_data.json"));
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto write = std::async(std::launch::async, [&] {
        return storage::WriteFileAtomically(folder.File("profile_data.json"), "new");
    });
    // Let go once the new content is in place beside it, so the replace meets the held file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Names(folder.Path()).size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::CloseHandle(held);
    const storage::WriteResult result = write.get();
    EXPECT_TRUE(result.ok()) << result.reason;
    EXPECT_EQ(folder.Read("profile_data.json"), "new");
}

TEST(Win32StorageFaults, PathBeyondMaxPathIsReportedAndTheOldFileKept) {
    test_support::TempFolder folder;
    const std::filesystem::path path = folder.Path() / std::string(240, 'x');
    // The old file, made through the \\?\ form that lifts the limit.
    const std::filesystem::path longForm = L"\\\\?\\" + std::filesystem::absolute(path).native();
    { std::ofstream(longForm, std::ios::binary) << "old"; }
    const storage::WriteResult result = storage::WriteFileAtomically(path, "new");
    EXPECT_EQ(result.status, storage::WriteResult::kOpenFailed);
    EXPECT_EQ(result.reason, "File name too long");
    std::string content;
    ASSERT_TRUE(storage::ReadWholeFile(longForm, content));
    EXPECT_EQ(content, "old");
}

TEST(Win32StorageFaults, DataFolderThatCannotBeCreatedIsReported) {
    test_support::TempFolder folder;
    folder.Write("a-file", "");
    struct Case {
        std::filesystem::path folder;
        std::string reasonStart;
    };
    const Case cases[] = {
        {folder.File("a-file"), storage::PathText(folder.File("a-file")) + " exists but is not"},
        {folder.File("a-file") / "Pindeck", "cannot create "},
        {folder.Path() / std::string(250, 'y'), "cannot create "},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(storage::EnsureDataFolder(c.folder, reason)) << storage::PathText(c.folder);
        EXPECT_THAT(reason, StartsWith(c.reasonStart));
    }
    std::string reason;
    storage::EnsureDataFolder(folder.Path() / std::string(250, 'y'), reason);
    EXPECT_THAT(reason, ::testing::EndsWith(": File name too long"));
}

// A user name outside ASCII puts such letters into the data folder's path.
TEST(Win32StorageFaults, FolderNamesOutsideAsciiWorkAsWideStrings) {
    test_support::TempFolder folder;
    const std::filesystem::path data = folder.Path() / L"J\u00f6rg \u4e2d\u6587" / L"Pindeck";
    std::string reason;
    ASSERT_TRUE(storage::EnsureDataFolder(data, reason)) << reason;
    ASSERT_TRUE(storage::WriteFileAtomically(data / "config.json", "{}\n").ok());
    std::string content;
    ASSERT_TRUE(storage::ReadWholeFile(data / "config.json", content));
    EXPECT_EQ(content, "{}\n");
    EXPECT_THAT(storage::PathText(data),
                ::testing::HasSubstr("J\xc3\xb6rg \xe4\xb8\xad\xe6\x96\x87"));
    EXPECT_EQ(storage::PathFromUtf8(storage::PathText(data)), data);
}

TEST(Win32StorageFaults, DefaultDataFolderIsPindeckInLocalAppData) {
    const wchar_t* localAppData = ::_wgetenv(L"LOCALAPPDATA");
    ASSERT_TRUE(localAppData);
    EXPECT_EQ(storage::DefaultDataFolder(), std::filesystem::path(localAppData) / L"Pindeck");
}

}  // namespace
