#include "PresetDisplayLists.h"

#include <array>

namespace Pindeck::PresetDisplayLists {
namespace {

QStringList Letters() {
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        letters << QString(QChar(letter));
    }
    return letters;
}

QStringList DigitsAndFunctionKeys() {
    QStringList keys;
    for (int digit = 0; digit <= 9; ++digit) {
        keys << QString::number(digit);
    }
    for (int function = 1; function <= 12; ++function) {
        keys << QStringLiteral("F%1").arg(function);
    }
    return keys;
}

const std::array<QStringList, 8>& Tables() {
    static const std::array<QStringList, 8> kTables = {
        QStringList{"Left Click", "Right Click", "Escape"}
            << Letters()
            << QStringList{"Up Arrow", "Down Arrow", "Left Arrow", "Right Arrow", "Spacebar",
                           "Enter", "Mouse UP", "Mouse DOWN", "Mouse LEFT", "Mouse RIGHT"},
        DigitsAndFunctionKeys(),
        QStringList{"Scout Camera / Target View", "Hole Overview / Map", "Aim Left", "Aim Right",
                    "Mulligan", "Club Up", "Club Down", "Hole Flyover", "Grid On/Off",
                    "Remove Flag", "Swing Analysis Window", "Practice", "Switch Ball View",
                    "Escape", "Enter", "Driver", "Putter"},
        QStringList{"Scout Camera / Target View",
                    "Hole Overview / Map",
                    "Aim Left",
                    "Aim Right",
                    "Aim Up",
                    "Aim Down",
                    "Mulligan",
                    "Club Up",
                    "Club Down",
                    "Hole Flyover",
                    "Grid On/Off",
                    "Remove Flag",
                    "Swing Analysis Window",
                    "Practice",
                    "Switch Ball View",
                    "Escape",
                    "Enter",
                    "Mulligan V2",
                    "Mode",
                    "Driver",
                    "Putter"},
        QStringList{"Perform a Flyby",
                    "Aim Left",
                    "Aim Right",
                    "Longer Club",
                    "Shorter Club",
                    "Shot Type Up",
                    "Shot Type Down",
                    "Edit Current Clubset",
                    "Change Handedness",
                    "Change View",
                    "Mulligan",
                    "Replay Last Shot",
                    "Pick Up Ball",
                    "Clear Shot Tracers",
                    "Shot Tracers On/Off",
                    "Show/Hide Shot Data Display",
                    "Show/Hide Flag Marker",
                    "Show/Hide Putting Grid",
                    "Show/Hide Aiming Guide",
                    "Show Pinpoint Data Display",
                    "Show/Hide Scoreboard",
                    "Show/Hide Overhead Map",
                    "Scorecard Window",
                    "Swing Statistics Window",
                    "Cancel Flyby/Close ScoreCard"},
        QStringList{"Club Up",
                    "Club Down",
                    "Mulligan",
                    "Putt Toggle",
                    "Aim Point",
                    "Aim Forward",
                    "Aim Back",
                    "Aim Left",
                    "Aim Right",
                    "Flyover",
                    "Hide UI",
                    "Show UI",
                    "Unblock Camera",
                    "Toggle HUD",
                    "Green Grid",
                    "Zoom to Green",
                    "Toggle LOS Transparency",
                    "Show/Hide 3D Grass",
                    "Show Reflective Water",
                    "Show FPS",
                    "Enable Free Float Cam",
                    "Increase Shadow Quality",
                    "Decrease Shadow Quality",
                    "Mute Game",
                    "Scout/Shot Cam",
                    "Pin Indicator",
                    "Heat Map",
                    "Vertical Dots",
                    "Clear Tracer",
                    "Score Card",
                    "Fullscreen",
                    "Fast Forward",
                    "Post Left Arrow",
                    "Post Right Arrow",
                    "Post Up Arrow",
                    "Post Down Arrow",
                    "Post Mulligan"},
        QStringList{"Aim Left", "Aim Right", "Left Click", "Toggle Flag"},
        QStringList{"Aim Left",     "Aim Right",  "Bird's Eye",    "Flag",      "Grid",
                    "Drop Balls",   "Hole Flyby", "Course Flyby",  "Analysis",  "Practice",
                    "Hole Review",  "Replays",    "Previous Hole", "Next Hole", "Periscope",
                    "Exit to Menu", "Ball",       "Club",          "View",      "Dashboard Menu"},
    };
    return kTables;
}

}  // namespace

const QStringList& Categories() {
    static const QStringList kCategories = {"General",       "Digits and function keys",
                                            "TGC",           "TGC 2019",
                                            "OptiShot",      "GSPro",
                                            "E6 Connect",    "FSX Play",
                                            "Other profiles"};
    return kCategories;
}

const QStringList& Actions(std::int32_t category) {
    static const QStringList kNone;
    if (category < 0 || category >= static_cast<std::int32_t>(Tables().size())) {
        return kNone;
    }
    return Tables()[static_cast<std::size_t>(category)];
}

}  // namespace Pindeck::PresetDisplayLists
