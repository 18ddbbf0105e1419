#include "Preferences.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "storage/AtomicFile.h"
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

constexpr const char* kBoxKey = "button_box";
constexpr const char* kHoldTimeKey = "hold_time_ms";

// A "button_box" member as written: {"guid", "name", "path" (null: none), "occurrence" (only
// when not 0)}. Anything else counts as no choice.
std::optional<BoxChoice> BoxFromJson(const nlohmann::json& member) {
    if (!member.is_object()) {
        return std::nullopt;
    }
    const auto name = member.find("name");
    const auto guid = member.find("guid");
    if (name == member.end() || !name->is_string() || guid == member.end() || !guid->is_string()) {
        return std::nullopt;
    }
    BoxChoice box{name->get<std::string>(), guid->get<std::string>(), {}, 0};
    if (const auto path = member.find("path"); path != member.end() && path->is_string()) {
        box.path = path->get<std::string>();
    }
    if (const auto occurrence = member.find("occurrence");
        occurrence != member.end() && occurrence->is_number_unsigned()) {
        box.occurrence = occurrence->get<std::size_t>();
    }
    return box;
}

nlohmann::json BoxToJson(const BoxChoice& box) {
    nlohmann::json member = {
        {"name", box.name},
        {"guid", box.guid},
        {"path", box.path.empty() ? nlohmann::json() : nlohmann::json(box.path)}};
    if (box.occurrence != 0) {
        member["occurrence"] = box.occurrence;
    }
    return member;
}

int ClampHoldTime(std::int64_t milliseconds) {
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, Preferences::kMinHoldTimeMs,
                                                     Preferences::kMaxHoldTimeMs));
}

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
    box_.reset();
    if (const auto member = document.find(kBoxKey); member != document.end()) {
        box_ = BoxFromJson(*member);
        document.erase(member);
    }
    holdTimeMs_.reset();
    if (const auto member = document.find(kHoldTimeKey); member != document.end()) {
        if (member->is_number_integer()) {
            holdTimeMs_ = ClampHoldTime(member->get<std::int64_t>());
        }
        document.erase(member);
    }
    kept_ = std::move(document);
    return true;
}

std::optional<BoxChoice> Preferences::Box() const {
    std::lock_guard lock(valuesMutex_);
    return box_;
}

void Preferences::SetBox(std::optional<BoxChoice> box) {
    std::lock_guard lock(valuesMutex_);
    box_ = std::move(box);
}

int Preferences::HoldTimeMs() const {
    std::lock_guard lock(valuesMutex_);
    return holdTimeMs_.value_or(kDefaultHoldTimeMs);
}

void Preferences::SetHoldTimeMs(int milliseconds) {
    std::lock_guard lock(valuesMutex_);
    holdTimeMs_ = ClampHoldTime(milliseconds);
}

std::optional<BoxChoice> Preferences::StoredBox(const std::filesystem::path& folder) {
    std::string text;
    if (!storage::ReadWholeFile(folder / kFileName, text)) {
        return std::nullopt;
    }
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        if (const auto member = document.find(kBoxKey); member != document.end()) {
            return BoxFromJson(*member);
        }
    } catch (const std::exception&) {
        // A damaged file is the load's to report.
    }
    return std::nullopt;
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
    if (box_) {
        document[kBoxKey] = BoxToJson(*box_);
    }
    if (holdTimeMs_) {
        document[kHoldTimeKey] = *holdTimeMs_;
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
