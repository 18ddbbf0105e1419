#pragma once

#include <QByteArray>

namespace Pindeck::Testing {

// Two profiles: "Range" on the wired box (slot 0 presses A, slot 1 switches to profile 1, slot 3
// three commands) and "Course" on the Dex-14 box (14 slots, the last presses C) with a
// background we do not have.
inline const QByteArray kTwoProfiles = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0,
     "background_path": "ms-appx:///Assets/GSPR-BG.png", "button_path": "ms-appx:///Assets/Red-Button.png",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "Press A"},
                   {"actions": ["PS 1"], "sequence_id": 1, "sequence_name": "To the course"},
                   {"actions": [], "sequence_id": 2, "sequence_name": ""},
                   {"actions": ["KC 66", "SL 250", "SC"], "sequence_id": 3, "sequence_name": "Three"},
                   {"actions": [], "sequence_id": 4, "sequence_name": ""},
                   {"actions": [], "sequence_id": 5, "sequence_name": ""},
                   {"actions": [], "sequence_id": 6, "sequence_name": ""},
                   {"actions": [], "sequence_id": 7, "sequence_name": ""},
                   {"actions": [], "sequence_id": 8, "sequence_name": ""},
                   {"actions": [], "sequence_id": 9, "sequence_name": ""}]},
    {"profile_name": "Course", "box_configuration": 5,
     "background_path": "ms-appx:///Assets/no-such-picture.png", "button_path": "",
     "sequences": [{"actions": [], "sequence_id": 0, "sequence_name": ""},
                   {"actions": [], "sequence_id": 1, "sequence_name": ""},
                   {"actions": [], "sequence_id": 2, "sequence_name": ""},
                   {"actions": [], "sequence_id": 3, "sequence_name": ""},
                   {"actions": [], "sequence_id": 4, "sequence_name": ""},
                   {"actions": [], "sequence_id": 5, "sequence_name": ""},
                   {"actions": [], "sequence_id": 6, "sequence_name": ""},
                   {"actions": [], "sequence_id": 7, "sequence_name": ""},
                   {"actions": [], "sequence_id": 8, "sequence_name": ""},
                   {"actions": [], "sequence_id": 9, "sequence_name": ""},
                   {"actions": [], "sequence_id": 10, "sequence_name": ""},
                   {"actions": [], "sequence_id": 11, "sequence_name": ""},
                   {"actions": [], "sequence_id": 12, "sequence_name": ""},
                   {"actions": ["KC 67"], "sequence_id": 13, "sequence_name": "C"}]}]})";

inline const QByteArray kSettingsWithBox =
    R"({"ControllerExclusive": true, "Default_Box_Configuration": 0})";

}  // namespace Pindeck::Testing
