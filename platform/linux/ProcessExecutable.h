#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform_linux {

// The file name of the program process `pid` runs, as /proc tells it: the executable's name
// without its folder ("xterm"); for a Windows program under Wine or Proton, the .exe's name
// ("GSPro.exe") rather than the loader's. Empty when the process is gone or /proc says nothing.
std::u16string ExecutableOfProcess(std::uint32_t pid);

// The name ExecutableOfProcess reports for a process whose /proc/PID/exe links to `exePath` (empty
// when it cannot be read) and whose command line is `arguments` (argv[0] first).
std::string ExecutableName(std::string_view exePath, const std::vector<std::string>& arguments);

}  // namespace platform_linux
