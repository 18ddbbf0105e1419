#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CommandContext.h"
#include "engine/ControllerEmissary.h"
#include "engine/Dispatcher.h"
#include "engine/EventQueue.h"
#include "engine/platform/Joystick.h"
#include "engine/platform/KeyStateSource.h"
#include "engine/platform/RepeatingTimer.h"
#include "engine/platform/StopSignal.h"
#include "profiles/KeyBindingStore.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileManager.h"
#include "profiles/SerialFileWriter.h"
#include "profiles/SessionDocument.h"
#include "profiles/SettingsDocument.h"
#include "runtime/ButtonCapture.h"
#include "runtime/FocusGuard.h"
#include "runtime/Preferences.h"
#include "runtime/ProgramObjects.h"
#include "runtime/ProgramState.h"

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
    // The key state sees X programs only (on a Wayland desktop, read through Xwayland): the
    // recorder's pages say so.
    bool keyStateOfXProgramsOnly = false;
    Tambo::platform::TimerFactory makeTimer{};
    // The folder of the data files. Empty for a program that never touches them.
    std::filesystem::path dataFolder{};
    // Where the readers and writers of the data files report, one line at a time, on the stream
    // each of them names.
    storage::Console console = storage::Console::Standard();
    // The profile file read ahead (ProfileFile::Parse, on another thread while the program
    // starts), used by the first load of the profiles. Without it that load reads the file.
    std::shared_future<Tambo::ProfileFile::Parsed> profileFileReadAhead{};
};

// The composition root shared by the window and pindeckctl: it owns the process-wide objects,
// loads and saves the saved state, and ends everything in order. What changes the program's state
// while it runs (the active profile, the controller, the list of profiles) goes through State().
//
// Ownership and order. The members are built in the order they are declared: the event queue,
// the command context (which holds the key names, filled here, the engine timings and the notice
// queue), the settings document (empty until loaded, so the engine object's first connection
// sees the defaults), the engine object `Tambo::ControllerEmissary` (its constructor makes the one
// attempt to open the controller), then the save worker, the key bindings, the box models, the
// profile manager, the session and the program state. The saved state (settings, box models with
// the stored bindings, profiles, session) is loaded on request, by the whole of LoadSavedState or
// part by part for programs that need less. The dispatcher starts on request. Shutdown ends the
// engine's threads first; the members are then destroyed in the reverse order of construction.
//
// Threads. Every operation is called from one thread, the program's main (user-interface)
// thread, unless its comment says otherwise. Callbacks say where they run.
class Runtime final : public ProgramObjects {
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

    // The parts of LoadSavedState, for programs that need only some of them. Profiles and the
    // session are loaded through State() (LoadProfiles, RestoreSession).
    void LoadSettings();  // also copies the timings into the engine
    // preferences.json; the box chosen there is the box from now on.
    void LoadPreferences();
    // True when stored bindings were read and laid over the models.
    bool BuildBoxModels();

    // No box model has been chosen yet: first-time setup is due.
    bool NeedsFirstTimeSetup() const;
    // First-time setup, file side: stores the box model in the settings (written at once) and
    // appends the built-in presets for it. False when the settings could not be written. The
    // profiles are not written here: the caller saves them. (Front ends call
    // State().CompleteFirstTimeSetup, which tells the observers and saves.)
    bool CompleteFirstTimeSetup(std::int32_t boxModel) override;

    // ---- Saving without blocking the caller ----

    // Writes the profile file (or the session file) as it is at the moment of the call: the text
    // is made on the calling thread and written by one serial worker, where a newer save of the
    // same file replaces an older one that has not started. `done` runs on the worker thread
    // once the file is written or the write failed (not for a save a newer one replaced).
    void SaveProfiles(SaveDone done = {}) override;
    void SaveSession(SaveDone done = {}) override;
    // Waits until every save started before has finished.
    void FlushSaves();

    // ---- Playing ----

    // Starts the dispatcher and the program state's watch for the box's profile switches (once).
    // The box unplugged or back reaches the program state; a play that failed is reported to
    // `playFailed` on the dispatcher thread (see Dispatcher).
    void StartDispatcher(std::function<void(const std::string&)> playFailed = {});
    // While paused the dispatcher leaves controller events to a capture (the key-binding page).
    // Any thread.
    void SetDispatchPaused(bool paused);
    bool DispatchPaused() const;
    // Begins capturing the box's buttons: dispatch is paused until the returned capture ends
    // (see ButtonCapture).
    std::unique_ptr<ButtonCapture> BeginCapture(ButtonCapture::Events events);
    // Releases what the live one-command slots hold down (a change of profile) and forgets the
    // buttons waiting for their hold time. Any thread.
    void ReleaseLiveSlots() override;
    void ApplyHoldTime(std::chrono::milliseconds holdTime) override;
    // Ends the running plays, then releases what plays and live slots hold down. Any thread.
    void LetGoOfInput() override;
    // The window in front changed: what live slots and running plays hold down is released, so
    // no key or modifier stays down in the new window (the plays go on). Any thread.
    void ReleaseHeldForFocusChange();

    // Guards the box's presses with the rules' "bring to front" (see FocusGuard), watching the
    // window in front through `watcher`; null stops guarding. The watcher must stay until
    // guarding stops (or the runtime shuts down). Returns the guard, for the rules follower.
    std::shared_ptr<FocusGuard> GuardPresses(Tambo::platform::ForegroundWatcher* watcher,
                                             FocusGuard::RulesSource rules = {});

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
    ProgramState& State() { return state_; }
    const std::shared_ptr<Tambo::CommandContext>& Context() const { return context_; }
    Tambo::ControllerEmissary& Emissary() override { return *emissary_; }
    Tambo::SettingsDocument& Settings() { return settings_; }
    const Tambo::SettingsDocument& Settings() const { return settings_; }
    Tambo::BoxModels& Models() { return models_; }
    Tambo::KeyBindingStore& Bindings() { return bindings_; }
    Tambo::ProfileManager& Profiles() override { return *profiles_; }
    // Adds the profiles of the profile file (see ProfileManager::LoadProfiles), from the file read
    // ahead the first time there is one. (Front ends call State().LoadProfiles.)
    bool LoadProfiles() override;
    Tambo::SessionDocument& Session() override { return session_; }
    Tambo::NotificationQueue& Notifications() override { return context_->notifications; }
    Preferences& UserPreferences() override { return preferences_; }
    std::vector<Tambo::platform::JoystickInfo> PluggedControllers() override;
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    // Whether the recorder sees X programs only (RuntimeServices::keyStateOfXProgramsOnly).
    bool KeyStateOfXProgramsOnly() const { return keyStateOfXProgramsOnly_; }
    // The console the data files' readers use: problems with a file also reach the program state.
    const storage::Console& DataFileConsole() const { return console_; }
    // The producer's side of the event queue, for the box device and tests that stand in for it.
    Tambo::EventQueue& Queue() { return queue_; }

    // The data files in the order delete-all removes them.
    static const std::vector<std::string>& DataFileNames();

private:
    static SaveOutcome OutcomeOf(const storage::WriteResult& result);
    // The services' console, with problems with the data files told to the program state too.
    storage::Console ConsoleTellingTheState(const storage::Console& console);

    const std::filesystem::path dataFolder_;
    const bool keyStateOfXProgramsOnly_;
    const storage::Console console_;

    // Process-wide objects, in start-up order.
    Tambo::EventQueue queue_;
    std::shared_ptr<Tambo::CommandContext> context_;
    Tambo::SettingsDocument settings_;
    std::shared_ptr<Tambo::platform::Joystick> joystick_;
    std::unique_ptr<Tambo::ControllerEmissary> emissary_;

    // Saved state, loaded on request.
    std::shared_ptr<Tambo::SerialFileWriter> writer_;
    Tambo::KeyBindingStore bindings_;
    Tambo::BoxModels models_;
    std::shared_ptr<Tambo::ProfileManager> profiles_;
    std::shared_future<Tambo::ProfileFile::Parsed> profileFileReadAhead_;
    Tambo::SessionDocument session_;
    Preferences preferences_;
    ProgramState state_;

    // Started on request; stopped first.
    std::unique_ptr<Tambo::Dispatcher> dispatcher_;
    std::shared_ptr<FocusGuard> guard_;  // given to the dispatcher when it starts
    std::chrono::milliseconds holdTime_ = Tambo::Dispatcher::kDefaultHoldTime;
    bool shutDown_ = false;
};

}  // namespace Pindeck
