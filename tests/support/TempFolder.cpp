#include "TempFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test_support {

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("pindeck-test-" + std::to_string(random()));
        // create_directory is true only for the caller that made the folder.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
    std::ofstream stream(File(name), std::ios::binary | std::ios::trunc);
    stream << content;
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream stream(File(name), std::ios::binary);
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

}  // namespace test_support
