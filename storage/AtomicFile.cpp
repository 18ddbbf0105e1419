#include "AtomicFile.h"

#include <fstream>
#include <sstream>

// What is the same on every system; WriteFileAtomically is in AtomicFilePosix.cpp and
// AtomicFileWin32.cpp.

namespace storage {

bool ReadWholeFile(const std::filesystem::path& path, std::string& content) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return false;
    }
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    if (stream.bad()) {
        return false;
    }
    content = buffer.str();
    return true;
}

bool KeepBeside(const std::filesystem::path& path, std::string_view suffix,
                std::filesystem::path& keptPath) {
    keptPath = path;
    keptPath += std::string(suffix);
    std::string content;
    if (ReadWholeFile(path, content) && WriteFileAtomically(keptPath, content).ok()) {
        return true;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::filesystem::rename(path, keptPath, error);
    return !error;
}

}  // namespace storage
