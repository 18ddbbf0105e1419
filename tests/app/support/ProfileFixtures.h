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

// "Course day" on the Tav-14 box: six GSPro actions, buttons 2 and 6 with a hold action.
inline const QByteArray kProfileWithHolds = R"({"user_profiles": [
    {"profile_name": "Course day", "box_configuration": 4,
     "background_path": "ms-appx:///Assets/background_primary.png",
     "button_path": "ms-appx:///Assets/button.png",
     "hold_sequences": [
        {"actions": ["KC 79"], "sequence_id": 1, "sequence_name": "GSP: Flyover"},
        {"actions": ["DU 162 77"], "sequence_id": 5, "sequence_name": "GSP: Mulligan"}],
     "sequences": [
        {"actions": ["KC 73"], "sequence_id": 0, "sequence_name": "GSP: Club Up"},
        {"actions": ["KC 75"], "sequence_id": 1, "sequence_name": "GSP: Club Down"},
        {"actions": ["KC 37"], "sequence_id": 2, "sequence_name": "GSP: Aim Left"},
        {"actions": ["KC 39"], "sequence_id": 3, "sequence_name": "GSP: Aim Right"},
        {"actions": ["KC 114"], "sequence_id": 4, "sequence_name": "GSP: Aim Point"},
        {"actions": ["KC 85"], "sequence_id": 5, "sequence_name": "GSP: Putt Toggle"},
        {"actions": [], "sequence_id": 6, "sequence_name": ""},
        {"actions": [], "sequence_id": 7, "sequence_name": ""},
        {"actions": [], "sequence_id": 8, "sequence_name": ""},
        {"actions": [], "sequence_id": 9, "sequence_name": ""},
        {"actions": [], "sequence_id": 10, "sequence_name": ""},
        {"actions": [], "sequence_id": 11, "sequence_name": ""},
        {"actions": [], "sequence_id": 12, "sequence_name": ""},
        {"actions": [], "sequence_id": 13, "sequence_name": ""}]}]})";

}  // namespace Pindeck::Testing
