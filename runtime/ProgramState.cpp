#include "ProgramState.h"

#include <utility>
#include <vector>

#include "engine/platform/ThreadName.h"

namespace Pindeck {

// An observer and the lock that a call to it holds, so unregistering can wait for a call in
// progress. Recursive: an observer may unregister itself while it is being called.
struct ProgramState::Subscription::Entry {
    explicit Entry(Observer observer) : observer(std::move(observer)) {}

    Observer observer;
    std::recursive_mutex callMutex;
    bool registered = true;  // guarded by callMutex
};

ProgramState::Subscription::Subscription(ProgramState* state, std::shared_ptr<Entry> entry)
    : state_(state), entry_(std::move(entry)) {}

ProgramState::Subscription::Subscription(Subscription&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)), entry_(std::move(other.entry_)) {}

ProgramState::Subscription::~Subscription() {
    if (!state_) {
        return;
    }
    {
        std::lock_guard lock(state_->observersMutex_);
        state_->observers_.remove(entry_);
    }
    std::lock_guard call(entry_->callMutex);
    entry_->registered = false;
}

ProgramState::ProgramState(ProgramObjects& objects) : objects_(objects) {}

ProgramState::~ProgramState() {
    StopFollowingBoxSwitches();
}

ProgramState::Subscription ProgramState::Observe(Observer observer) {
    auto entry = std::make_shared<Subscription::Entry>(std::move(observer));
    std::lock_guard lock(observersMutex_);
    observers_.push_back(entry);
    return Subscription(this, std::move(entry));
}

void ProgramState::Tell(const ProgramEvent& event) {
    std::vector<std::shared_ptr<Subscription::Entry>> observers;
    {
        std::lock_guard lock(observersMutex_);
        observers.assign(observers_.begin(), observers_.end());
    }
    // Called without the list's lock, so an observer may register or unregister others.
    for (const auto& entry : observers) {
        std::lock_guard call(entry->callMutex);
        if (entry->registered) {
            entry->observer(event);
        }
    }
}

// ---- The active profile ----

std::u16string ProgramState::ActiveProfileName() const {
    const Tambo::ProfilePtr active = objects_.Profiles().ActiveProfile();
    return active ? active->Name() : std::u16string();
}

void ProgramState::RememberActiveProfile() {
    objects_.Session().SetSelectedProfileName(ActiveProfileName());
    objects_.SaveSession({});
}

bool ProgramState::SelectProfile(const std::u16string& name, ChangeSource source) {
    Tambo::ProfileManager& profiles = objects_.Profiles();
    if (profiles.IsNameFree(name)) {
        return false;
    }
    objects_.LetGoOfInput();
    profiles.SelectProfile(name);
    RememberActiveProfile();
    Tell(ActiveProfileChanged{name, source});
    return true;
}

bool ProgramState::RestoreSession() {
    if (!objects_.Session().LoadSession()) {
        return false;
    }
    objects_.Profiles().SelectProfile(objects_.Session().GetSelectedProfileName());
    if (const std::u16string active = ActiveProfileName(); !active.empty()) {
        Tell(ActiveProfileChanged{active, ChangeSource::kProgram});
    }
    return true;
}

void ProgramState::StartFollowingBoxSwitches() {
    if (!boxSwitches_.Running()) {
        boxSwitches_.Start([this](const Tambo::platform::StopSignal& stop) {
            Tambo::NameThisThread("pindeck-switches");
            FollowBoxSwitches(stop);
        });
    }
}

void ProgramState::StopFollowingBoxSwitches() {
    if (boxSwitches_.Running()) {
        boxSwitches_.StopAndJoin();
        TakeProfileSwitches(false);  // a switch that came in as the watcher ended still counts
    }
}

void ProgramState::FollowBoxSwitches(const Tambo::platform::StopSignal& stop) {
    while (!stop.Requested()) {
        // Woken by the append itself: a switch reaches the observers as soon as it is played.
        const std::optional<std::uint32_t> first =
            objects_.Notifications().WaitPop(stop, std::chrono::steady_clock::time_point::max());
        if (first) {
            TakeProfileSwitches(*first == Tambo::NotificationQueue::kProfileChanged);
        }
    }
}

bool ProgramState::TakeProfileSwitches(bool switched) {
    while (const auto notice = objects_.Notifications().TryPop()) {
        switched = switched || *notice == Tambo::NotificationQueue::kProfileChanged;
    }
    if (!switched) {
        return false;
    }
    // Every switch that arrived together is told once, as the profile that is active now.
    RememberActiveProfile();
    Tell(ActiveProfileChanged{ActiveProfileName(), ChangeSource::kBox});
    return true;
}

// ---- The controller ----

ControllerState ProgramState::Controller() const {
    return controller_.load();
}

void ProgramState::SetController(ControllerState state, ChangeSource source) {
    controller_ = state;
    Tell(ControllerChanged{state, source});
}

ProgramState::SwitchOutcome ProgramState::SwitchControllerOn(ChangeSource source) {
    using SwitchedOn = Tambo::ControllerEmissary::SwitchedOn;
    switch (objects_.Emissary().SwitchOn()) {
        case SwitchedOn::kAlreadyOn:
            return SwitchOutcome::kAlreadyOn;
        case SwitchedOn::kPolling:
            SetController(ControllerState::kOn, source);
            return SwitchOutcome::kOn;
        case SwitchedOn::kFailed:
        case SwitchedOn::kAwaitingBox:
            break;
    }
    if (ChosenBox()) {
        // The chosen box is waited for, as for a box unplugged while on.
        SwitchControllerOnAwaitingTheBox(source);
        return SwitchOutcome::kAwaitingBox;
    }
    SetController(ControllerState::kOff, source);
    return SwitchOutcome::kOff;
}

void ProgramState::SwitchControllerOnAwaitingTheBox(ChangeSource source) {
    using SwitchedOn = Tambo::ControllerEmissary::SwitchedOn;
    switch (objects_.Emissary().SwitchOnAwaitingTheBox()) {
        case SwitchedOn::kAlreadyOn:
            return;
        case SwitchedOn::kPolling:
            SetController(ControllerState::kOn, source);
            return;
        case SwitchedOn::kFailed:
        case SwitchedOn::kAwaitingBox:
            // The box's arrival reaches the dispatcher as the box coming back, which BoxBack
            // shows.
            SetController(ControllerState::kBoxMissing, source);
            return;
    }
}

void ProgramState::SwitchControllerOff(ChangeSource source) {
    objects_.Emissary().SwitchOff();
    // No button's up will come now: nothing a live slot holds stays down, no hold action waits.
    objects_.ReleaseLiveSlots();
    SetController(ControllerState::kOff, source);
}

void ProgramState::BoxLost() {
    ControllerState expected = ControllerState::kOn;
    if (controller_.compare_exchange_strong(expected, ControllerState::kBoxMissing)) {
        Tell(ControllerChanged{ControllerState::kBoxMissing, ChangeSource::kBox});
    }
}

void ProgramState::BoxBack() {
    ControllerState expected = ControllerState::kBoxMissing;
    if (controller_.compare_exchange_strong(expected, ControllerState::kOn)) {
        Tell(ControllerChanged{ControllerState::kOn, ChangeSource::kBox});
    }
}

// ---- Which controller is the box ----

ProgramState::Boxes ProgramState::ListBoxes() {
    Boxes boxes{objects_.PluggedControllers(), std::nullopt, ChosenBox()};
    boxes.reading = BoxIndex(boxes.plugged, boxes.chosen);
    return boxes;
}

std::optional<BoxChoice> ProgramState::ChosenBox() const {
    return objects_.UserPreferences().Box();
}

void ProgramState::SetChooser(const std::optional<BoxChoice>& box) {
    objects_.Emissary().Device().SetChooser(BoxChooser(box));
}

bool ProgramState::ChooseBox(std::optional<BoxChoice> box, ChangeSource source,
                             std::string& whyNot) {
    Preferences& preferences = objects_.UserPreferences();
    preferences.SetBox(box);
    const bool saved = preferences.Save(whyNot);
    SetChooser(box);
    Tell(BoxChosen{std::move(box), source});
    return saved;
}

void ProgramState::ApplyChosenBox() {
    SetChooser(ChosenBox());
}

// ---- Hold actions ----

int ProgramState::HoldTimeMs() const {
    return objects_.UserPreferences().HoldTimeMs();
}

bool ProgramState::SetHoldTime(int milliseconds, std::string& whyNot) {
    Preferences& preferences = objects_.UserPreferences();
    preferences.SetHoldTimeMs(milliseconds);
    const bool saved = preferences.Save(whyNot);
    objects_.ApplyHoldTime(std::chrono::milliseconds(preferences.HoldTimeMs()));
    return saved;
}

// ---- The list of profiles ----

bool ProgramState::LoadProfiles() {
    const bool loaded = objects_.LoadProfiles();
    Tell(ProfilesChanged{ProfilesChanged::Change::kLoaded, {}});
    return loaded;
}

bool ProgramState::CompleteFirstTimeSetup(std::int32_t boxModel) {
    const bool saved = objects_.CompleteFirstTimeSetup(boxModel);
    ChangedAndSaved(ProfilesChanged{ProfilesChanged::Change::kLoaded, {}});
    return saved;
}

std::optional<Tambo::ProfileManager::BuilderSave> ProgramState::SaveBuilderWork(
    const Tambo::ProfileManager::ProfileLook& look) {
    std::optional<Tambo::ProfileManager::BuilderSave> saved =
        objects_.Profiles().SaveBuilderWork(look);
    if (saved) {
        ChangedAndSaved(ProfilesChanged{
            saved->added ? ProfilesChanged::Change::kAdded : ProfilesChanged::Change::kEdited,
            saved->name});
    }
    return saved;
}

void ProgramState::DeleteProfile(const std::u16string& name) {
    Tambo::ProfileManager& profiles = objects_.Profiles();
    const bool wasActive = !name.empty() && ActiveProfileName() == name;
    if (wasActive) {
        objects_.LetGoOfInput();
    }
    profiles.RemoveProfile(name);
    Tell(ProfilesChanged{ProfilesChanged::Change::kDeleted, name});
    if (wasActive) {
        Tell(ActiveProfileChanged{{}, ChangeSource::kUser});
    }
    SaveProfiles();
}

void ProgramState::ProfilesAdded(const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names) {
        Tell(ProfilesChanged{ProfilesChanged::Change::kImported, name});
    }
    SaveProfiles();
}

void ProgramState::ChangedAndSaved(const ProfilesChanged& change) {
    Tell(change);
    SaveProfiles();
}

void ProgramState::SaveProfiles() {
    objects_.SaveProfiles([this](const ProgramObjects::SaveOutcome& outcome) {
        Tell(ProfilesSaved{outcome.saved, outcome.error});
    });
}

void ProgramState::AllDataRemoved() {
    Tell(ProfilesChanged{ProfilesChanged::Change::kAllRemoved, {}});
}

// ---- Data files ----

void ProgramState::ReportFileProblem(const storage::FileProblem& problem) {
    {
        std::lock_guard lock(fileProblemsMutex_);
        fileProblems_.push_back(problem);
    }
    Tell(problem);
}

std::vector<storage::FileProblem> ProgramState::FileProblems() const {
    std::lock_guard lock(fileProblemsMutex_);
    return fileProblems_;
}

}  // namespace Pindeck
