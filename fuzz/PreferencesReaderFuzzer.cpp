// Any preferences file loads without harm: an object keeps every member that is not a
// preference, anything else is kept aside byte for byte with the defaults in force, and what a
// save writes loads back the same.

#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "runtime/Preferences.h"

namespace {

nlohmann::json WithoutPreferences(nlohmann::json document) {
    for (const Pindeck::Preference preference : Pindeck::kAllPreferences) {
        document.erase(Pindeck::Preferences::Key(preference));
    }
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Pindeck::Preferences;
    const auto& folder = fuzz_support::ScratchFolder();
    const std::filesystem::path kept = folder / (std::string(Preferences::kFileName) + ".bad");
    std::filesystem::remove(kept);
    fuzz_support::WriteFile(folder / Preferences::kFileName, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const nlohmann::json parsed = nlohmann::json::parse(input, nullptr, false);

    std::ostringstream out;
    std::ostringstream err;
    int problems = 0;
    Preferences preferences(
        folder, storage::Console{out, err, [&](const storage::FileProblem&) { ++problems; }});
    preferences.Load();
    if (parsed.is_object()) {
        if (problems != 0 ||
            WithoutPreferences(preferences.Document()) != WithoutPreferences(parsed)) {
            fuzz_support::PropertyFailed("an object's other members were not kept");
        }
    } else {
        if (problems != 1 || fuzz_support::ReadFile(kept) != input) {
            fuzz_support::PropertyFailed("an unreadable file was not kept aside as it was");
        }
        for (const Pindeck::Preference preference : Pindeck::kAllPreferences) {
            if (preferences.Get(preference) != Preferences::Default(preference)) {
                fuzz_support::PropertyFailed("an unreadable file did not give the defaults");
            }
        }
    }

    for (const Pindeck::Preference preference : Pindeck::kAllPreferences) {
        preferences.Set(preference, !preferences.Get(preference));
    }
    if (!preferences.Save()) {
        fuzz_support::PropertyFailed("saving the preferences failed");
    }
    std::ostringstream reloadErr;
    Preferences reloaded(folder, storage::Console{out, reloadErr});
    reloaded.Load();
    if (!reloadErr.str().empty() || reloaded.Document() != preferences.Document()) {
        fuzz_support::PropertyFailed("saved preferences do not load back the same");
    }
    return 0;
}
