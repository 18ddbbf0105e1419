#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ControllerEmissary.h"
#include "engine/NotificationQueue.h"
#include "engine/platform/Joystick.h"
#include "profiles/ProfileManager.h"
#include "profiles/SessionDocument.h"
#include "runtime/Preferences.h"

namespace Pindeck {

// What the program state changes: the objects the runtime owns, and the few operations on them
// that keep the engine and the data files in step. The runtime is the one implementation; the
// program state reaches the runtime through this alone.
class ProgramObjects {
public:
    struct SaveOutcome {
        bool saved = false;
        std::string error;  // why not, when not saved
    };
    using SaveDone = std::function<void(const SaveOutcome&)>;

    virtual Tambo::ProfileManager& Profiles() = 0;
    // The engine object: the box and its controller switch.
    virtual Tambo::ControllerEmissary& Emissary() = 0;
    virtual Tambo::SessionDocument& Session() = 0;
    // Where profile-switch commands tell that they changed the active profile.
    virtual Tambo::NotificationQueue& Notifications() = 0;
    // The program's own choices (preferences.json), the box among them.
    virtual Preferences& UserPreferences() = 0;
    // The controllers plugged in now, in the system's order.
    virtual std::vector<Tambo::platform::JoystickInfo> PluggedControllers() = 0;

    // Ends the running plays and releases what plays and live slots hold down. Any thread.
    virtual void LetGoOfInput() = 0;
    // Releases what the live slots hold down and forgets the buttons waiting for their hold
    // time; running plays go on. Any thread.
    virtual void ReleaseLiveSlots() = 0;
    // How long a button is held before its slot's hold action plays, from now on.
    virtual void ApplyHoldTime(std::chrono::milliseconds holdTime) = 0;
    // Write the file as it is now, on the save thread; `done` runs there with the outcome.
    virtual void SaveProfiles(SaveDone done) = 0;
    virtual void SaveSession(SaveDone done) = 0;
    // Adds the profiles of the profile file; false when it was missing or failed to load.
    virtual bool LoadProfiles() = 0;
    // Stores the box model in the settings and adds its built-in presets; false when the
    // settings could not be written.
    virtual bool CompleteFirstTimeSetup(std::int32_t boxModel) = 0;

protected:
    ~ProgramObjects() = default;
};

}  // namespace Pindeck
