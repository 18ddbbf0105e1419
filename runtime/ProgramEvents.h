#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "BoxChoice.h"
#include "storage/FileProblem.h"

namespace Pindeck {

// Who made a change of the program's state. Front ends show every change the same way; the
// source tells them whether to announce it (a profile switched from the box or by a rule is
// announced, the person's own choice is not).
enum class ChangeSource {
    kUser,     // the person, through a front end (the profile list, the switch, a menu)
    kBox,      // the box: a profile switch it played, the box unplugged or plugged back
    kRule,     // an automatic-profile rule, for the program in front
    kProgram,  // the program itself (start-up restoring the last profile, setup)
};

// The active profile is another one now (or none: `name` empty).
struct ActiveProfileChanged {
    std::u16string name;
    ChangeSource source = ChangeSource::kUser;
};

// What the controller switch stands for: off; on with the box connected; on, but the box was
// unplugged (it is picked up again when it comes back).
enum class ControllerState { kOff, kOn, kBoxMissing };

struct ControllerChanged {
    ControllerState state = ControllerState::kOff;
    ChangeSource source = ChangeSource::kUser;
};

// The list of profiles changed (the profile file is saved next: see ProfilesSaved).
struct ProfilesChanged {
    enum class Change {
        kLoaded,      // filled anew: from the profile file, or by first-time setup
        kAdded,       // `name` was added by the profile builder
        kEdited,      // `name` was written over by the profile builder (its old name may differ)
        kImported,    // `name` was added from a file of profiles
        kDeleted,     // `name` was removed
        kAllRemoved,  // every data file was deleted
    };
    Change change = Change::kLoaded;
    std::u16string name;
};

// Another controller is chosen as the box (`box` empty: chosen automatically again).
struct BoxChosen {
    std::optional<BoxChoice> box;
    ChangeSource source = ChangeSource::kUser;
};

// The profile file was written after a change of the list, or could not be.
struct ProfilesSaved {
    bool saved = false;
    std::string error;  // why not, when not saved
};

// An automatic-profile rule names a profile that no longer exists: it is skipped (told once).
struct RuleProfileMissing {
    std::size_t rule = 0;  // its position, from 0
    std::u16string executable;
    std::u16string profile;
};

// The program in front runs with more rights than Pindeck (as administrator on Windows): the
// system drops the input Pindeck plays into it. Told once per program.
struct InputBlockedByProgram {
    std::u16string executable;
};

// What the box plays stopped reaching the window in front, or reaches it again: on a Wayland
// desktop reached through Xwayland only, a Wayland program's window in front gets nothing. Told
// when a play meets the change.
struct WindowInFrontUnreachable {
    bool unreachable = true;
};

// A press of the box played nothing: its profile's program, which a rule says to bring to the
// front first, has no window open or did not come to the front in time. Told once per press.
struct NothingPlayed {
    enum class Reason { kNotRunning, kNotInFront };
    std::u16string program;  // the rule's executable
    Reason reason = Reason::kNotRunning;
};

// One change of the program's state, as observers are told it.
using ProgramEvent =
    std::variant<ActiveProfileChanged, ControllerChanged, BoxChosen, ProfilesChanged, ProfilesSaved,
                 storage::FileProblem, RuleProfileMissing, InputBlockedByProgram,
                 WindowInFrontUnreachable, NothingPlayed>;

}  // namespace Pindeck
