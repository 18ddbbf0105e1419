#include "Preferences.h"

#include <system_error>
#include <utility>

#include "storage/PathText.h"

namespace Pindeck {
namespace {

struct Entry {
    Preference preference;
    const char* key;
    bool fallback;
};

constexpr Entry kEntries[] = {
    {Preference::ControllerOnAtStart, "controller_on_at_start", false},
    {Preference::KeepRunningInTray, "keep_running_in_tray", true},
    {Preference::NotifyProfileChanges, "notify_profile_changes", true},
};

constexpr storage::DataFile::Texts kFileTexts{
    .noun = "the preferences file",
    .keptAside =
        "The preferences file could not be read ({reason}); it was kept as {kept} and the "
        "defaults are used",
    .notKept =
        "The preferences file {file} could not be read ({reason}) nor kept; the defaults "
        "are used and the file is left as it is",
};

constexpr std::size_t IndexOf(Preference preference) {
    return static_cast<std::size_t>(preference);
}

// The table is looked up by the enumerator's value.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        if (IndexOf(kEntries[i].preference) != i || kAllPreferences[i] != kEntries[i].preference) {
            return false;
        }
    }
    return std::size(kEntries) == kAllPreferences.size();
}());

}  // namespace

const char* Preferences::Key(Preference preference) {
    return kEntries[IndexOf(preference)].key;
}

bool Preferences::Default(Preference preference) {
    return kEntries[IndexOf(preference)].fallback;
}

Preferences::Preferences(std::filesystem::path folder, storage::Console console)
    : file_(std::move(folder), kFileName, kFileTexts, std::move(console)) {
    for (const Preference preference : kAllPreferences) {
        values_[IndexOf(preference)] = Default(preference);
    }
}

void Preferences::Load() {
    const storage::DataFile::Contents contents = file_.Read();
    std::string whyNot;
    switch (contents.found) {
        case storage::DataFile::Found::kNothing:
            return;  // the defaults; nothing is written until a preference is saved
        case storage::DataFile::Found::kUnopenable:
            whyNot = "it cannot be opened";
            break;
        case storage::DataFile::Found::kText:
            if (Parse(contents.text, whyNot)) {
                return;
            }
            break;
    }
    // The defaults stay in force; a file that cannot be kept either is never written over.
    file_.SetAside(whyNot);
}

bool Preferences::Parse(const std::string& text, std::string& whyNot) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const std::exception& exception) {
        whyNot = exception.what();
        return false;
    }
    if (!document.is_object()) {
        whyNot = "it does not hold a JSON object";
        return false;
    }
    std::lock_guard lock(valuesMutex_);
    for (const Entry& entry : kEntries) {
        const auto member = document.find(entry.key);
        const bool usable = member != document.end() && member->is_boolean();
        values_[IndexOf(entry.preference)] = usable ? member->get<bool>() : entry.fallback;
        if (member != document.end()) {
            document.erase(member);
        }
    }
    kept_ = std::move(document);
    return true;
}

bool Preferences::Get(Preference preference) const {
    std::lock_guard lock(valuesMutex_);
    return values_[IndexOf(preference)];
}

void Preferences::Set(Preference preference, bool value) {
    std::lock_guard lock(valuesMutex_);
    values_[IndexOf(preference)] = value;
}

nlohmann::json Preferences::DocumentLocked() const {
    nlohmann::json document = kept_;
    for (const Entry& entry : kEntries) {
        document[entry.key] = values_[IndexOf(entry.preference)];
    }
    return document;
}

nlohmann::json Preferences::Document() const {
    std::lock_guard lock(valuesMutex_);
    return DocumentLocked();
}

bool Preferences::Save(std::string& whyNot) {
    std::lock_guard saving(saveMutex_);
    std::string text;
    {
        std::lock_guard lock(valuesMutex_);
        if (file_.LeftAsItIs()) {
            whyNot = "the preferences file that could not be read is left as it is";
            file_.Messages().err << "Error writing the preferences file: " << whyNot << "\n";
            return false;
        }
        // An object's members come out sorted by key. A kept string with invalid UTF-8 is
        // written with U+FFFD instead of failing.
        text =
            DocumentLocked().dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    const storage::WriteResult result = file_.Write(text);
    if (!result.ok()) {
        whyNot = result.reason;
        file_.Messages().err << "Error writing the preferences file "
                             << storage::PathText(FilePath()) << ": " << whyNot << "\n";
        return false;
    }
    return true;
}

bool Preferences::Save() {
    std::string whyNot;
    return Save(whyNot);
}

}  // namespace Pindeck
