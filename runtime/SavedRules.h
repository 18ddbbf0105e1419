#pragma once

#include <filesystem>
#include <mutex>

#include "profiles/AppRules.h"
#include "storage/Console.h"

namespace Pindeck {

// The automatic-profile rules as app_rules.json holds them, kept in memory for the rules follower
// (which asks at every decision) and read again when the file was saved. Any thread.
class SavedRules {
public:
    SavedRules(std::filesystem::path folder, storage::Console console);

    // Reads the file again (a missing or unreadable file means no rules).
    void Reload();
    Tambo::AppRules Get() const;

private:
    const std::filesystem::path folder_;
    const storage::Console console_;
    mutable std::mutex mutex_;
    Tambo::AppRules rules_;  // guarded by mutex_
};

}  // namespace Pindeck
