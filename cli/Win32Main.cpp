// pindeckctl.exe: Pindeck without a window, for diagnostics, headless play and scripting.

#include <windows.h>

#include <shellapi.h>

#include <iostream>
#include <stop_token>
#include <string>
#include <vector>

#include "Pindeckctl.h"

namespace {

std::stop_source* stopOnConsoleEvent = nullptr;

// Ctrl+C, Ctrl+Break and closing the console window ask the program to stop, as SIGINT and
// SIGTERM do on Linux. The system calls this on a thread of its own.
BOOL WINAPI OnConsoleEvent(DWORD /*event*/) {
    if (stopOnConsoleEvent) {
        stopOnConsoleEvent->request_stop();
    }
    return TRUE;
}

std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) {
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    }
    return result;
}

// The arguments in UTF-8, as on Linux: the narrow argv of Windows is in the ANSI code page, which
// cannot hold every letter of a folder or profile name.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) {
        arguments.push_back(Utf8(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace

int main() {
    std::vector<std::string> arguments = Utf8Arguments();
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    // Output is UTF-8, as on Linux; a console shows it as such.
    const UINT consoleCodePage = ::GetConsoleOutputCP();
    ::SetConsoleOutputCP(CP_UTF8);

    std::stop_source stopSource;
    stopOnConsoleEvent = &stopSource;
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    const int status = pindeckctl::Run(static_cast<int>(argv.size()), argv.data(), std::cout,
                                       std::cerr, stopSource.get_token());
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    stopOnConsoleEvent = nullptr;
    if (consoleCodePage != 0) {
        ::SetConsoleOutputCP(consoleCodePage);
    }
    return status;
}
