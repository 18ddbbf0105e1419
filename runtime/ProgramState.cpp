#include "ProgramState.h"

#include <utility>
#include <vector>

#include "Runtime.h"

namespace Pindeck {

// How long a change of profile waits for the old profile's plays to end before it goes on (a play
// ends at its next command or pause, normally within milliseconds).
constexpr auto kPlaysEndTimeout = std::chrono::seconds(2);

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

ProgramState::ProgramState(Runtime& runtime) : runtime_(runtime) {}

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
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    return active ? active->Name() : std::u16string();
}

void ProgramState::LetGoOfInput() {
    // Live slots first: their releases are their commands' own; what plays still hold after they
    // end is released from the sends' record.
    runtime_.ReleaseLiveSlots();
    runtime_.Context()->EndRunningPlays(kPlaysEndTimeout);
}

void ProgramState::RememberActiveProfile() {
    runtime_.Session().SetSelectedProfileName(ActiveProfileName());
    runtime_.SaveSession();
}

bool ProgramState::SelectProfile(const std::u16string& name, ChangeSource source) {
    Tambo::ProfileManager& profiles = runtime_.Profiles();
    if (profiles.IsNameFree(name)) {
        return false;
    }
    LetGoOfInput();
    profiles.SelectProfile(name);
    RememberActiveProfile();
    Tell(ActiveProfileChanged{name, source});
    return true;
}

bool ProgramState::RestoreSession() {
    if (!runtime_.Session().LoadSession()) {
        return false;
    }
    runtime_.Profiles().SelectProfile(runtime_.Session().GetSelectedProfileName());
    if (const std::u16string active = ActiveProfileName(); !active.empty()) {
        Tell(ActiveProfileChanged{active, ChangeSource::kProgram});
    }
    return true;
}

bool ProgramState::DrainProfileSwitches() {
    return TakeProfileSwitches(false);
}

bool ProgramState::WaitForProfileSwitch(const Tambo::platform::StopSignal& stop,
                                        std::chrono::steady_clock::time_point deadline) {
    const std::optional<std::uint32_t> first =
        runtime_.Context()->notifications.WaitPop(stop, deadline);
    return first && TakeProfileSwitches(*first == Tambo::NotificationQueue::kProfileChanged);
}

bool ProgramState::TakeProfileSwitches(bool switched) {
    while (const auto notice = runtime_.Context()->notifications.TryPop()) {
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
    Tambo::ControllerEmissary& emissary = runtime_.Emissary();
    if (emissary.boxConnected) {
        return SwitchOutcome::kAlreadyOn;
    }
    Tambo::BoxDevice& device = emissary.Device();
    if (!device.Connect()) {
        SetController(ControllerState::kOff, source);
        return SwitchOutcome::kOff;
    }
    emissary.boxConnected = true;
    const bool polling = device.StartPolling();
    SetController(polling ? ControllerState::kOn : ControllerState::kOff, source);
    return polling ? SwitchOutcome::kOn : SwitchOutcome::kOff;
}

void ProgramState::SwitchControllerOnAwaitingTheBox(ChangeSource source) {
    Tambo::ControllerEmissary& emissary = runtime_.Emissary();
    if (emissary.boxConnected) {
        return;
    }
    if (emissary.Device().Connect() && emissary.Device().StartPolling()) {
        emissary.boxConnected = true;
        SetController(ControllerState::kOn, source);
        return;
    }
    // The box's arrival reaches the dispatcher as the box coming back, which BoxBack shows.
    emissary.boxConnected = true;
    emissary.Device().StartPollingForArrival();
    SetController(ControllerState::kBoxMissing, source);
}

void ProgramState::SwitchControllerOff(ChangeSource source) {
    Tambo::ControllerEmissary& emissary = runtime_.Emissary();
    emissary.boxConnected = false;
    emissary.Device().StopPolling();
    emissary.Device().Disconnect();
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

// ---- The list of profiles ----

bool ProgramState::LoadProfiles() {
    const bool loaded = runtime_.LoadProfiles();
    Tell(ProfileListChanged{ProfileListChanged::Change::kLoaded, {}});
    return loaded;
}

bool ProgramState::CompleteFirstTimeSetup(std::int32_t boxModel) {
    const bool saved = runtime_.CompleteFirstTimeSetup(boxModel);
    Tell(ProfileListChanged{ProfileListChanged::Change::kLoaded, {}});
    return saved;
}

std::optional<Tambo::ProfileManager::BuilderSave> ProgramState::SaveBuilderWork(
    const Tambo::ProfileManager::ProfileLook& look) {
    std::optional<Tambo::ProfileManager::BuilderSave> saved =
        runtime_.Profiles().SaveBuilderWork(look);
    if (!saved) {
        return saved;
    }
    profilesChanged_ = true;
    Tell(ProfileListChanged{
        saved->added ? ProfileListChanged::Change::kAdded : ProfileListChanged::Change::kEdited,
        saved->name});
    return saved;
}

void ProgramState::DeleteProfile(const std::u16string& name) {
    Tambo::ProfileManager& profiles = runtime_.Profiles();
    const bool wasActive = !name.empty() && ActiveProfileName() == name;
    if (wasActive) {
        LetGoOfInput();
    }
    profiles.RemoveProfile(name);
    Tell(ProfileListChanged{ProfileListChanged::Change::kDeleted, name});
    if (wasActive) {
        Tell(ActiveProfileChanged{{}, ChangeSource::kUser});
    }
}

void ProgramState::ProfilesAdded(const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names) {
        Tell(ProfileListChanged{ProfileListChanged::Change::kAdded, name});
    }
}

void ProgramState::AllDataRemoved() {
    Tell(ProfileListChanged{ProfileListChanged::Change::kAllRemoved, {}});
}

// ---- Data files ----

void ProgramState::ReportFileProblem(const Tambo::FileProblem& problem) {
    Tell(problem);
}

}  // namespace Pindeck
