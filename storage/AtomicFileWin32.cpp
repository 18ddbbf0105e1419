#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "AtomicFile.h"
#include "Win32ErrorText.h"

namespace storage {
namespace {

// A file that another program holds open without letting it be replaced (an editor, a virus
// scanner, a backup tool) usually lets go within moments: the replace is tried this many times,
// waiting 10, 20, 40, 80 and 160 ms between tries, before the write is reported as failed.
constexpr int kReplaceAttempts = 6;
constexpr DWORD kFirstRetryDelayMs = 10;

bool HeldByAnotherProgram(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// Creates a new temporary file beside `path`, open for writing and shared with nobody.
HANDLE CreateTemporaryFile(const std::filesystem::path& path, std::filesystem::path& temporary,
                           DWORD& error) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(L".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring unique = std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(::GetTickCount64()) + L"-" +
                                    std::to_wstring(counter++);
        temporary = folder / (L"." + path.filename().native() + L".tmp-" + unique);
        // Longer paths need the \\?\ form, which not every program (nor Explorer) can open:
        // they are refused here, before anything is created.
        std::error_code ignored;
        if (std::filesystem::absolute(temporary, ignored).native().size() >= MAX_PATH) {
            error = ERROR_FILENAME_EXCED_RANGE;
            return INVALID_HANDLE_VALUE;
        }
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return INVALID_HANDLE_VALUE;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// Writes everything and flushes it to the disk; 0 or the error.
DWORD WriteAndFlush(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, content.data(), chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        content.remove_prefix(written);
    }
    return ::FlushFileBuffers(file) ? 0 : ::GetLastError();
}

// Renames the temporary file over the old one in one step (write-through, so the rename itself
// is on the disk when this returns), retrying while another program holds the old file.
DWORD ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    DWORD delayMs = kFirstRetryDelayMs;
    DWORD error = 0;
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), path.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return 0;
        }
        error = ::GetLastError();
        if (!HeldByAnotherProgram(error) || attempt == kReplaceAttempts) {
            return error;
        }
        ::Sleep(delayMs);
        delayMs *= 2;
    }
}

}  // namespace

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temporary;
    DWORD error = 0;
    const HANDLE file = CreateTemporaryFile(path, temporary, error);
    if (file == INVALID_HANDLE_VALUE) {
        return {WriteResult::kOpenFailed, Win32ErrorText(error)};
    }
    error = WriteAndFlush(file, content);
    if (!::CloseHandle(file) && error == 0) {
        error = ::GetLastError();
    }
    if (error == 0) {
        error = ReplaceWith(temporary, path);
    }
    if (error != 0) {
        ::DeleteFileW(temporary.c_str());
        return {WriteResult::kWriteFailed, Win32ErrorText(error)};
    }
    return {};
}

}  // namespace storage
