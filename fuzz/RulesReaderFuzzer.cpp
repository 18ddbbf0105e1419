// Any app_rules.json loads without harm. A file that was read saves and loads back as the same
// rules and the same text; a file that was not is kept beside, unchanged, and reported once. The
// rules loaded either way decide for a window.

#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "profiles/AppRulesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz_support::ScratchFolder();
    const auto path = folder / Tambo::AppRulesFile::kFileName;
    std::filesystem::remove(folder / "app_rules.json.bad");
    fuzz_support::WriteFile(path, data, size);
    std::ostringstream out;
    std::ostringstream err;
    int problems = 0;
    const Tambo::AppRulesFile file(
        folder,
        storage::Console{out, err, [&problems](const storage::FileProblem&) { ++problems; }});
    const Tambo::AppRulesFile::Loaded loaded = file.Load();

    using Status = Tambo::AppRulesFile::Loaded::Status;
    if (loaded.status == Status::kSetAside) {
        const std::string kept = fuzz_support::ReadFile(folder / "app_rules.json.bad");
        if (problems != 1 || kept != std::string(reinterpret_cast<const char*>(data), size) ||
            !(loaded.rules == Tambo::AppRules{})) {
            fuzz_support::PropertyFailed("an unreadable file was not kept, reported and emptied");
        }
    } else if (problems != 0 || !err.str().empty()) {
        fuzz_support::PropertyFailed("a file that was read reported a problem");
    } else {
        if (!file.Save(loaded.rules)) {
            fuzz_support::PropertyFailed("saving the loaded rules failed");
        }
        const std::string first = fuzz_support::ReadFile(path);
        const Tambo::AppRulesFile::Loaded again = file.Load();
        if (again.status != Status::kRead || !(again.rules == loaded.rules)) {
            fuzz_support::PropertyFailed("saved rules do not load back the same");
        }
        if (Tambo::AppRulesFile::ToText(again.rules) != first) {
            fuzz_support::PropertyFailed("writing what was loaded is not stable");
        }
    }

    const Tambo::platform::ForegroundWindow window{u"GSPro.exe", u"GSPro", u"Round 1", 7};
    Tambo::DecideProfile(loaded.rules, window,
                         [](const std::u16string& name) { return name.size() % 2 == 0; });
    return 0;
}
