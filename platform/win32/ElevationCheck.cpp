#include "ElevationCheck.h"

#include <optional>

#include <windows.h>

namespace platform_win32 {
namespace {

// Whether the token of `process` is elevated; empty, with the reason in GetLastError(), when it
// cannot be read.
std::optional<bool> TokenElevated(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return std::nullopt;
    }
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const BOOL read =
        ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    const DWORD error = ::GetLastError();
    ::CloseHandle(token);
    if (!read) {
        ::SetLastError(error);
        return std::nullopt;
    }
    return elevation.TokenIsElevated != 0;
}

// A process that is not elevated is denied a look at an elevated one: the denial tells.
bool DenialMeansElevated(DWORD error) {
    return error == ERROR_ACCESS_DENIED && !IsThisProcessElevated();
}

}  // namespace

bool IsThisProcessElevated() {
    return TokenElevated(::GetCurrentProcess()).value_or(false);
}

bool IsProcessElevated(std::uint32_t pid) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return DenialMeansElevated(::GetLastError());
    }
    const std::optional<bool> elevated = TokenElevated(process);
    const DWORD error = ::GetLastError();
    ::CloseHandle(process);
    return elevated ? *elevated : DenialMeansElevated(error);
}

}  // namespace platform_win32
