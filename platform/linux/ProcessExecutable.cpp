#include "ProcessExecutable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/Text.h"

namespace platform_linux {
namespace {

constexpr std::string_view kDeletedMark = " (deleted)";

std::string_view BaseName(std::string_view path, std::string_view separators) {
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

bool EndsWithExe(std::string_view name) {
    constexpr std::string_view kExe = ".exe";
    return name.size() > kExe.size() &&
           std::equal(kExe.begin(), kExe.end(), name.end() - kExe.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Wine and Proton run a Windows program in a loader of their own (wine, wine64, wine-preloader,
// wine64-preloader and the like), which keeps the program's path among its arguments.
bool IsWineLoader(std::string_view name) {
    return name.starts_with("wine");
}

// The process's command line, one entry per argument (empty for a zombie or a vanished process).
std::vector<std::string> ReadArguments(const std::string& cmdlinePath) {
    std::ifstream file(cmdlinePath, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return arguments;
}

}  // namespace

std::string ExecutableName(std::string_view exePath, const std::vector<std::string>& arguments) {
    if (exePath.ends_with(kDeletedMark)) {  // the file was replaced since the process started
        exePath.remove_suffix(kDeletedMark.size());
    }
    if (exePath.empty()) {
        // Another user's process hides its executable but not its command line; argv[0] may be a
        // Windows path there.
        return arguments.empty() ? std::string() : std::string(BaseName(arguments[0], "/\\"));
    }
    const std::string_view name = BaseName(exePath, "/");
    if (IsWineLoader(name)) {
        const auto program = std::find_if(arguments.begin(), arguments.end(),
                                          [](const std::string& a) { return EndsWithExe(a); });
        if (program != arguments.end()) {
            return std::string(BaseName(*program, "/\\"));
        }
    }
    return std::string(name);
}

std::u16string ExecutableOfProcess(std::uint32_t pid) {
    if (pid == 0) {
        return {};
    }
    const std::string folder = "/proc/" + std::to_string(pid);
    std::error_code error;
    const std::string exePath = std::filesystem::read_symlink(folder + "/exe", error).string();
    return Tambo::Utf8ToUtf16(ExecutableName(exePath, ReadArguments(folder + "/cmdline")));
}

}  // namespace platform_linux
