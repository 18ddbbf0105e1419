#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CommandContext.h"
#include "engine/ControllerEmissary.h"
#include "engine/Dispatcher.h"
#include "engine/EventQueue.h"
#include "engine/SettingsDocument.h"
#include "engine/platform/Joystick.h"
#include "engine/platform/KeyStateSource.h"
#include "engine/platform/RepeatingTimer.h"
#include "engine/platform/StopSignal.h"
#include "profiles/KeyBindingStore.h"
#include "profiles/ProfileManager.h"
#include "profiles/SerialFileWriter.h"
#include "profiles/SessionDocument.h"

namespace Pindeck {

// What a program hands the runtime: the platform it plays into and reads from, and where its
// data and messages go. The real desktop's backends, or the fake platform for tests and dry runs.
struct RuntimeServices {
    // Where commands inject, post keys and pause. Required.
    Tambo::PlatformServices play{};
    // The controller. Null for a program that never reads one: the engine object then has a box
    // device that never connects.
    std::shared_ptr<Tambo::platform::Joystick> joystick{};
    // The recorder's key state and timers. Without a key state there is no recorder.
    std::shared_ptr<Tambo::platform::KeyStateSource> keyState{};
    Tambo::platform::TimerFactory makeTimer{};
    // The folder of the data files. Empty for a program that never touches them.
    std::filesystem::path dataFolder{};
    // Where the readers and writers of the data files report, one line at a time, on the stream
    // each of them names (see MessageStreams for a sink of the program's choice).
    Tambo::Console console = Tambo::Console::Standard();
};

// The composition root shared by the window and pindeckctl: it owns the process-wide objects,
// loads and saves the saved state, switches the controller and ends everything in order.
//
// Ownership and order. The constructor builds, in this order, the event queue, the command
// context (which holds the key names, filled here, the engine timings and the notice queue), the
// settings document (empty until loaded, so the engine object's first connection sees the
// defaults) and the engine object, `Tambo::ControllerEmissary`, which makes its one attempt to
// open the controller. The saved state (settings, box models with the stored bindings, profiles,
// session) is loaded on request, by the whole of LoadSavedState or part by part for programs
// that need less. The dispatcher starts on request. Members are destroyed in the reverse order
// of construction, after Shutdown.
//
// Threads. Every operation is called from one thread, the program's main (user-interface)
// thread, unless its comment says otherwise. Callbacks say where they run.
class Runtime {
public:
    explicit Runtime(RuntimeServices services);
    // Shutdown, then the members in reverse order.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- Saved state (what the main page loads when it is created) ----

    struct LoadedState {
        bool profilesLoaded = false;  // LoadProfiles returned true
        bool sessionLoaded = false;   // the session file was read
    };
    // Settings (timings into the engine), box models with the stored bindings, profiles, and the
    // session's profile made active.
    LoadedState LoadSavedState();

    // The parts of LoadSavedState, for programs that need only some of them.
    void LoadSettings();  // also copies the timings into the engine
    // True when stored bindings were read and laid over the models.
    bool BuildBoxModels();
    bool LoadProfiles();
    // Reads the session file and makes the profile it names active (none when no profile has
    // that name). False when there was no session file or it could not be read.
    bool RestoreSession();

    // No box model has been chosen yet: first-time setup is due.
    bool NeedsFirstTimeSetup() const;
    // First-time setup, file side: stores the box model in the settings (written at once) and
    // appends the built-in presets for it. False when the settings could not be written. The
    // profiles are not written here: the caller saves them.
    bool CompleteFirstTimeSetup(std::int32_t boxModel);

    // ---- Saving without blocking the caller ----

    struct SaveOutcome {
        bool saved = false;
        std::string error;  // why not, when not saved
    };
    using SaveDone = std::function<void(const SaveOutcome&)>;
    // Writes the profile file (or the session file) as it is at the moment of the call: the text
    // is made on the calling thread and written by one serial worker, where a newer save of the
    // same file replaces an older one that has not started. `done` runs on the worker thread
    // once the file is written or the write failed (not for a save a newer one replaced).
    void SaveProfiles(SaveDone done = {});
    void SaveSession(SaveDone done = {});
    // Selects the profile of that name in the session and saves the session.
    void RememberSelectedProfile(const std::u16string& name);
    // Waits until every save started before has finished.
    void FlushSaves();

    // The profile builder saved: the main page refreshes its list on its next arrival. Any
    // thread may read or set it.
    std::atomic<bool>& ProfilesChanged() { return profilesChanged_; }

    // ---- Playing ----

    // Starts the dispatcher (once). `reports` run on the dispatcher thread (see Dispatcher).
    void StartDispatcher(Tambo::Dispatcher::Reports reports);
    // While paused the dispatcher leaves controller events to another consumer (the key-binding
    // page). Any thread.
    void SetDispatchPaused(bool paused);
    bool DispatchPaused() const;

    // The controller switch. Turning it on connects the box (once per switching on) and starts
    // polling: kOn, or kOff when the box cannot be connected or polled (the switch goes back
    // off); kAlreadyOn when the box is connected already (nothing is done). Turning it off stops
    // polling and releases the box.
    enum class SwitchOutcome { kOn, kOff, kAlreadyOn };
    SwitchOutcome SwitchControllerOn();
    void SwitchControllerOff();
    bool BoxConnected() const;

    // Waits for the next notice of the engine (a profile switch played from the box); empty
    // after the deadline or a stop request. Any thread.
    std::optional<std::uint32_t> WaitForNotice(const Tambo::platform::StopSignal& stop,
                                               std::chrono::steady_clock::time_point deadline);

    // ---- Ending ----

    // Ends the program's engine in order: every running play ends at its next command or pause
    // (waiting up to `playsTimeout` for them), every key and mouse button a play or a live slot
    // still holds is released, polling stops, the dispatcher stops, the recorder stops and
    // waiting saves are written. Idempotent. True when every play ended in time.
    bool Shutdown(std::chrono::milliseconds playsTimeout = std::chrono::seconds(2));
    // The first step of Shutdown alone, for a stop request arriving on another thread (Ctrl+C):
    // plays end, nothing new is pressed. Any thread.
    void StopPlays();
    // For ending the program at once (a second Ctrl+C): releases what is held unless a send in
    // progress keeps the engine busy for longer than `timeout`. Any thread.
    bool ReleaseHeldInputNow(std::chrono::milliseconds timeout);

    // Shuts down, waits for pending saves, then deletes the four data files in order. Returns
    // one line per file that exists but could not be deleted (the others are deleted all the
    // same). The program ends afterwards.
    std::vector<std::string> DeleteAllData();

    // ---- The objects themselves, for the pages and subcommands ----
    const std::shared_ptr<Tambo::CommandContext>& Context() const { return context_; }
    Tambo::EventQueue& Queue() { return queue_; }
    Tambo::ControllerEmissary& Emissary() { return *emissary_; }
    Tambo::SettingsDocument& Settings() { return settings_; }
    const Tambo::SettingsDocument& Settings() const { return settings_; }
    Tambo::BoxModels& Models() { return models_; }
    Tambo::KeyBindingStore& Bindings() { return bindings_; }
    Tambo::ProfileManager& Profiles() { return *profiles_; }
    const std::shared_ptr<Tambo::ProfileManager>& SharedProfiles() const { return profiles_; }
    Tambo::SessionDocument& Session() { return session_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    // The data files in the order delete-all removes them.
    static const std::vector<std::string>& DataFileNames();

private:
    static SaveOutcome OutcomeOf(const storage::WriteResult& result);

    const std::filesystem::path dataFolder_;
    const Tambo::Console console_;

    // Process-wide objects, in start-up order.
    Tambo::EventQueue queue_;
    std::shared_ptr<Tambo::CommandContext> context_;
    Tambo::SettingsDocument settings_;
    std::unique_ptr<Tambo::ControllerEmissary> emissary_;

    // Saved state, loaded on request.
    std::shared_ptr<Tambo::SerialFileWriter> writer_;
    Tambo::KeyBindingStore bindings_;
    Tambo::BoxModels models_;
    std::shared_ptr<Tambo::ProfileManager> profiles_;
    Tambo::SessionDocument session_;
    std::atomic<bool> profilesChanged_{false};

    // Started on request; stopped first.
    std::unique_ptr<Tambo::Dispatcher> dispatcher_;
    bool shutDown_ = false;
};

}  // namespace Pindeck
