#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "AppRules.h"
#include "storage/DataFile.h"

namespace Tambo {

// app_rules.json in the data folder: the automatic-profile rules.
//
//     {"fallback": null or "profile", "rules": [{"executable": "...", "profile": "...",
//      "title_contains": "..." or null, "window_class": "..." or null}, ...]}
//
// Written pretty-printed (4 spaces, keys sorted, a line break at the end), atomically. Members
// this program does not know, at the top and inside each rule, are kept and written back.
class AppRulesFile {
public:
    static constexpr const char* kFileName = "app_rules.json";

    explicit AppRulesFile(std::filesystem::path folder,
                          storage::Console console = storage::Console::Standard());

    struct Loaded {
        enum class Status {
            kRead,
            kMissing,   // no file: no rules, no message
            kSetAside,  // unreadable: no rules; kept beside as app_rules.json.bad and reported
        };
        AppRules rules;
        Status status = Status::kMissing;
    };
    // Reads the file. One that cannot be read (not JSON, members of the wrong type) is kept as
    // app_rules.json.bad, told on the console's err stream and through its problem sink, and
    // counts as no rules. Never throws.
    Loaded Load() const;
    // Replaces the file; false after a message on the console's err stream.
    bool Save(const AppRules& rules) const;

    std::filesystem::path FilePath() const { return file_.Path(); }

    // The rules a file's text holds; empty, with the reason in `error`, when it is not a rules
    // file.
    static std::optional<AppRules> Parse(std::string_view text, std::string& error);
    // The file's text for the rules.
    static std::string ToText(const AppRules& rules);

private:
    void SetAside(const std::string& reason) const;

    storage::DataFile file_;
};

}  // namespace Tambo
