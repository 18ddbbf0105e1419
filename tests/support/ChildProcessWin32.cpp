#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "ChildProcess.h"

namespace test_support {
namespace {

// What TerminateProcess makes the child's exit code, so a kill is told from an ordinary end.
constexpr UINT kKilledExitCode = 0xDEAD;

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());  // the arguments are ASCII
}

// Quotes an argument for the command line CommandLineToArgvW reads back.
std::wstring Quoted(const std::wstring& argument) {
    return L"\"" + argument + L"\"";
}

class Win32ChildProcess final : public ChildProcess {
public:
    explicit Win32ChildProcess(HANDLE process) : process_(process) {}

    ~Win32ChildProcess() override {
        if (process_) {
            KillAndWait();
        }
    }

    bool KillAndWait() override {
        ::TerminateProcess(process_, kKilledExitCode);
        ::WaitForSingleObject(process_, INFINITE);
        DWORD exitCode = 0;
        ::GetExitCodeProcess(process_, &exitCode);
        ::CloseHandle(process_);
        process_ = nullptr;
        return exitCode == kKilledExitCode;
    }

private:
    HANDLE process_;
};

}  // namespace

std::unique_ptr<ChildProcess> StartThisProgram(const std::vector<std::string>& arguments) {
    wchar_t program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = Quoted(program);
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(Wide(argument));
    }
    // Under Wine a start now and then fails with ERROR_INTERNAL_ERROR: the new process ended in
    // Wine's own start-up, before any code of ours ran (2 starts in about 2,400 under a build's
    // load). Such a start is made again, and said; any other failure is the test's.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        // No handles are inherited, so the child's output goes nowhere.
        if (::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &process)) {
            ::CloseHandle(process.hThread);
            return std::make_unique<Win32ChildProcess>(process.hProcess);
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kAttempts) {
            throw std::runtime_error("cannot start the test program again (Windows error " +
                                     std::to_string(error) + ")");
        }
        std::fprintf(stderr,
                     "starting the test program again failed in Wine's start-up "
                     "(ERROR_INTERNAL_ERROR); starting it once more\n");
    }
}

}  // namespace test_support
