#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ProgramEvents.h"
#include "ProgramObjects.h"
#include "engine/platform/StoppableThread.h"
#include "profiles/ProfileManager.h"

namespace Pindeck {

// The program's state as every front end sees it (the window, the tray, pindeckctl run): which
// profile is active, the controller, the list of profiles and the data files that could not be
// read. Each change is made here, by one operation, and told to every observer as a typed event
// with its source; a front end keeps no copy of its own and never learns a change by polling a
// flag or reading a message's text.
//
// Threads. Operations are called on the front end's main (user-interface) thread unless their
// comment says otherwise. Observers are told on the thread that made the change: the caller's for
// the operations below, the dispatcher's for the box unplugged or back, the switch watcher's
// (`pindeck-switches`) for a profile switch played from the box, the reader's or the save
// thread's for the data files. An observer that touches a window hops to its user-interface
// thread.
class ProgramState {
public:
    using Observer = std::function<void(const ProgramEvent&)>;

    // Keeps an observer registered; destroying it unregisters (waiting for a call in progress on
    // another thread to return).
    class Subscription {
    public:
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&&) = delete;
        ~Subscription();

    private:
        friend class ProgramState;
        struct Entry;
        Subscription(ProgramState* state, std::shared_ptr<Entry> entry);

        ProgramState* state_;
        std::shared_ptr<Entry> entry_;
    };

    explicit ProgramState(ProgramObjects& objects);
    // Stops watching for the box's profile switches.
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // Any thread.
    [[nodiscard]] Subscription Observe(Observer observer);

    // ---- The active profile ----

    // The active profile's name; empty when none is. Any thread.
    std::u16string ActiveProfileName() const;
    // Makes the first profile of that name active. First the plays still running end and every
    // key and button held down is released, so nothing the old profile pressed stays down; then
    // the session remembers the name (and is saved), and observers are told. An unknown name
    // changes nothing (false).
    bool SelectProfile(const std::u16string& name, ChangeSource source);
    // Reads the session file and makes the profile it names active (observers are told, source
    // kProgram); none is active when no profile has that name. False when there was no session
    // file or it could not be read.
    bool RestoreSession();
    // Profile switches played from the box: from now on a thread of the state's own
    // (`pindeck-switches`) waits on the notice queue that profile-switch commands append to, and
    // each time tells observers which profile is active now (source kBox) and remembers it in
    // the session. Once; Stop... ends it, taking what is still queued.
    void StartFollowingBoxSwitches();
    void StopFollowingBoxSwitches();

    // ---- The controller ----

    // kAwaitingBox: on, but the chosen box is not plugged in; it is read once it is.
    enum class SwitchOutcome { kOn, kOff, kAlreadyOn, kAwaitingBox };
    ControllerState Controller() const;  // any thread
    // The controller switch. On: connects the box (once per switching on) and starts polling;
    // kOn, or kOff when no box can be connected or polled; kAlreadyOn when it was connected
    // already (nothing changes, nothing is told). A chosen box that is not plugged in is waited
    // for instead (kAwaitingBox, told as kBoxMissing): no other controller stands in for it.
    // Off: stops polling and lets the box go.
    SwitchOutcome SwitchControllerOn(ChangeSource source);
    // Switching on at start-up: like the switch, except that a box that is not plugged in yet is
    // picked up when it arrives (kBoxMissing until then, as for a box unplugged while on).
    void SwitchControllerOnAwaitingTheBox(ChangeSource source);
    void SwitchControllerOff(ChangeSource source);
    // The dispatcher's reports: the box was unplugged while polling, or came back. Polling goes
    // on so that the box is picked up again. Called on the dispatcher's thread.
    void BoxLost();
    void BoxBack();

    // ---- Which controller is the box ----

    // The controllers plugged in now, which of them is read as the box (or would be, once the
    // controller is on), and the one chosen. Any thread.
    struct Boxes {
        std::vector<Tambo::platform::JoystickInfo> plugged;
        std::optional<std::size_t> reading;  // a position in `plugged`
        std::optional<BoxChoice> chosen;
    };
    Boxes ListBoxes();
    std::optional<BoxChoice> ChosenBox() const;
    // Chooses the box (none: automatically again), keeps the choice in preferences.json and
    // applies it at once: while the controller is on, the box read until now is let go and the
    // chosen one read (or waited for). False, with the reason, when the choice could not be
    // saved (it applies all the same).
    bool ChooseBox(std::optional<BoxChoice> box, ChangeSource source, std::string& whyNot);
    // The choice the preferences hold, applied (after they were loaded).
    void ApplyChosenBox();

    // ---- Hold actions ----

    // How long a button is held before its slot's hold action plays (preferences.json).
    int HoldTimeMs() const;
    // Keeps it (within 200..2000 ms) and applies it at once. False, with the reason, when it
    // could not be saved (it applies all the same).
    bool SetHoldTime(int milliseconds, std::string& whyNot);

    // ---- The list of profiles ----
    //
    // Every change of the list is told (ProfilesChanged) and then written to the profile file,
    // whose outcome is told too (ProfilesSaved, on the save thread).

    // The profile file was read (LoadProfiles): observers refill their lists. Nothing is saved.
    bool LoadProfiles();
    // First-time setup: stores the box model and adds the built-in presets for it. False when
    // the settings could not be written.
    bool CompleteFirstTimeSetup(std::int32_t boxModel);
    // Saves the profile builder's work (see ProfileManager::SaveBuilderWork).
    std::optional<Tambo::ProfileManager::BuilderSave> SaveBuilderWork(
        const Tambo::ProfileManager::ProfileLook& look);
    // Removes the first profile of that name; when it was the active one, its plays end and its
    // keys are released first and no profile is active afterwards.
    void DeleteProfile(const std::u16string& name);
    // Profiles were added to the list from outside it (an imported file): observers are told
    // of each, in order.
    void ProfilesAdded(const std::vector<std::u16string>& names);
    // Writes the profile file as the list is now (ProfilesSaved tells how it went).
    void SaveProfiles();
    // Every data file was deleted (the program ends next).
    void AllDataRemoved();

    // ---- Automatic profiles ----

    // While profiles are being edited (the key-binding page or the profile builder is open) no
    // rule switches the profile. Any thread.
    void SetEditingProfiles(bool editing) { editingProfiles_ = editing; }
    bool EditingProfiles() const { return editingProfiles_; }
    // Tells observers about what the rules met (any thread: the rules' own).
    void ReportRuleProfileMissing(const RuleProfileMissing& missing) { Tell(missing); }
    void ReportInputBlocked(const InputBlockedByProgram& blocked) { Tell(blocked); }
    void ReportNothingPlayed(const NothingPlayed& nothing) { Tell(nothing); }
    // Tells observers whether what is played reaches the window in front (any thread: the one
    // that plays), and keeps it for InputMissesWindowInFront.
    void ReportWindowInFrontReach(bool unreachable) {
        inputMissesWindowInFront_ = unreachable;
        Tell(WindowInFrontUnreachable{unreachable});
    }
    // Whether the last play met a window in front that what is played cannot reach.
    bool InputMissesWindowInFront() const { return inputMissesWindowInFront_; }

    // ---- Data files ----

    // A reader set a damaged data file aside. Any thread (the reader's).
    void ReportFileProblem(const storage::FileProblem& problem);
    // Every file set aside so far, in order: a front end made after start-up shows them too.
    // Any thread.
    std::vector<storage::FileProblem> FileProblems() const;

private:
    void Tell(const ProgramEvent& event);
    void SetController(ControllerState state, ChangeSource source);
    void ChangedAndSaved(const ProfilesChanged& change);
    void RememberActiveProfile();
    void FollowBoxSwitches(const Tambo::platform::StopSignal& stop);
    // Takes every queued notice; tells the switch when one of them (or `switched`) was one.
    bool TakeProfileSwitches(bool switched);

    void SetChooser(const std::optional<BoxChoice>& box);

    ProgramObjects& objects_;

    mutable std::mutex observersMutex_;
    std::list<std::shared_ptr<Subscription::Entry>> observers_;  // guarded by observersMutex_

    std::atomic<ControllerState> controller_{ControllerState::kOff};
    std::atomic<bool> editingProfiles_{false};
    mutable std::mutex fileProblemsMutex_;
    std::vector<storage::FileProblem> fileProblems_;  // guarded by fileProblemsMutex_
    Tambo::StoppableThread boxSwitches_;
    std::atomic<bool> inputMissesWindowInFront_{false};
};

}  // namespace Pindeck
