#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace storage {

// A path as UTF-8 text for messages and output, whatever the system's own encoding of paths
// (UTF-16 on Windows, where path::string() would go through the ANSI code page and lose or
// refuse letters outside it).
std::string PathText(const std::filesystem::path& path);

// The path UTF-8 text names (a command-line argument, a setting).
std::filesystem::path PathFromUtf8(std::string_view text);

}  // namespace storage
