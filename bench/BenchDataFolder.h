#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

// A data folder of the benchmark's own in the temporary folder ("NAME-PID"), removed at the end.
class BenchDataFolder {
public:
    explicit BenchDataFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchDataFolder() { std::filesystem::remove_all(path); }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    const std::filesystem::path path;
};

}  // namespace bench
