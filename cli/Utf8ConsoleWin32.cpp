#include <windows.h>

#include <shellapi.h>

#include "Utf8Console.h"

namespace pindeckctl {
namespace {

std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back();  // the terminating zero
    return result;
}

}  // namespace

Utf8Console::Utf8Console(int /*argc*/, char** /*argv*/) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) {
        arguments_.push_back(Utf8(wide[i]));
    }
    ::LocalFree(wide);
    for (const std::string& argument : arguments_) {
        pointers_.push_back(argument.c_str());
    }
    previousOutputCodePage_ = ::GetConsoleOutputCP();
    ::SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    if (previousOutputCodePage_ != 0) {
        ::SetConsoleOutputCP(previousOutputCodePage_);
    }
}

}  // namespace pindeckctl
