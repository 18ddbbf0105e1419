#pragma once

#include <array>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BoxChoice.h"
#include "storage/DataFile.h"

namespace Pindeck {

// The program's own choices about how it runs, one boolean each. Starting with the computer is
// not among them: the system's autostart entry is the only record of that.
enum class Preference {
    ControllerOnAtStart,   // switch the controller on when Pindeck starts
    KeepRunningInTray,     // closing the window leaves Pindeck running in the tray
    NotifyProfileChanges,  // a notice each time the active profile changes
};

inline constexpr std::array kAllPreferences{
    Preference::ControllerOnAtStart,
    Preference::KeepRunningInTray,
    Preference::NotifyProfileChanges,
};

// preferences.json in the data folder: an object with one boolean member per preference, the box
// chosen (when one is) and the hold time (when set), written with 4-space indentation, keys
// sorted and a line end at the end. Members the program does not
// know are kept and written back; a known member of another type counts as absent (its default)
// and is written as a boolean on the next save.
//
// A missing file means the defaults, and nothing is written until a preference is saved. A file
// that cannot be read, or does not hold an object, is kept beside as preferences.json.bad (one
// line on the console's err stream and a FileProblem), and the defaults are used.
//
// Thread safety: every operation may be called from any thread. Saves are written one at a time
// in the order they were asked for (`saveMutex_` is taken before `valuesMutex_`, never after).
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    explicit Preferences(std::filesystem::path folder,
                         storage::Console console = storage::Console::Standard());

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Reads the file; see above for a missing or unreadable one.
    void Load();

    bool Get(Preference preference) const;
    // Changes the value in memory only; Save writes it.
    void Set(Preference preference, bool value);

    // The controller chosen as the box ("button_box"); none: chosen automatically. In memory
    // only until Save.
    std::optional<BoxChoice> Box() const;
    void SetBox(std::optional<BoxChoice> box);

    // How long a button is held before its hold action plays ("hold_time_ms"), in milliseconds.
    static constexpr int kDefaultHoldTimeMs = 500;
    static constexpr int kMinHoldTimeMs = 200;
    static constexpr int kMaxHoldTimeMs = 2000;
    int HoldTimeMs() const;
    // Kept within kMinHoldTimeMs..kMaxHoldTimeMs. In memory only until Save.
    void SetHoldTimeMs(int milliseconds);

    // The box chosen in the preferences file of `folder`, read without a word and without
    // keeping a damaged file aside (a program's first look for the box, before it loads its
    // preferences): none when there is none or the file cannot be read.
    static std::optional<BoxChoice> StoredBox(const std::filesystem::path& folder);

    // Writes every preference and the kept members; false, with the reason (also one line on
    // the console's err stream), when the file could not be written.
    bool Save(std::string& whyNot);
    bool Save();

    // The member name in the file and the value without one.
    static const char* Key(Preference preference);
    static bool Default(Preference preference);

    // The document as the next save would write it.
    nlohmann::json Document() const;
    std::filesystem::path FilePath() const { return file_.Path(); }

private:
    bool Parse(const std::string& text, std::string& whyNot);
    nlohmann::json DocumentLocked() const;

    const storage::DataFile file_;

    std::mutex saveMutex_;
    mutable std::mutex valuesMutex_;
    nlohmann::json kept_ = nlohmann::json::object();  // the members that are not preferences
    std::array<bool, kAllPreferences.size()> values_{};
    std::optional<BoxChoice> box_;   // written only when chosen
    std::optional<int> holdTimeMs_;  // written only when set
};

}  // namespace Pindeck
