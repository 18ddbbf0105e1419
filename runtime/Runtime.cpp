#include "Runtime.h"

#include <system_error>
#include <utility>

#include "profiles/BuiltInPresets.h"
#include "storage/PathText.h"

namespace Pindeck {
namespace {

// How long a change of profile waits for the old profile's plays to end before it goes on (a play
// ends at its next command or pause, normally within milliseconds).
constexpr auto kPlaysEndTimeout = std::chrono::seconds(2);

// The box device of a program that never reads a controller: it never connects.
class NoJoystick final : public Tambo::platform::Joystick {
public:
    std::vector<Tambo::platform::JoystickInfo> List() override { return {}; }
    bool Open(const Tambo::platform::JoystickIdentity&, bool) override { return false; }
    bool Reacquire() override { return false; }
    std::optional<Tambo::platform::JoystickReading> Read() override { return std::nullopt; }
    void Close() override {}
};

std::optional<Tambo::ActionRecorder::Services> RecorderServices(
    const RuntimeServices& services, const std::shared_ptr<Tambo::CommandContext>& context) {
    if (!services.keyState || !services.makeTimer) {
        return std::nullopt;
    }
    return Tambo::ActionRecorder::Services{services.keyState, context, services.makeTimer};
}

// The box for the start-up attempt to open it: the one chosen in the preferences file, read
// quietly (loading the preferences, later, says what is wrong with the file).
Tambo::BoxDevice::Chooser StartUpChooser(const std::filesystem::path& dataFolder) {
    std::optional<BoxChoice> chosen;
    if (!dataFolder.empty()) {
        chosen = Preferences::StoredBox(dataFolder);
    }
    return BoxChooser(std::move(chosen));
}

std::shared_ptr<Tambo::CommandContext> MakeContext(Tambo::PlatformServices services) {
    auto context = std::make_shared<Tambo::CommandContext>(std::move(services));
    context->keyNames.Fill();
    return context;
}

}  // namespace

Runtime::Runtime(RuntimeServices services)
    : dataFolder_(std::move(services.dataFolder)),
      keyStateOfXProgramsOnly_(services.keyStateOfXProgramsOnly),
      console_(ConsoleTellingTheState(services.console)),
      context_(MakeContext(std::move(services.play))),
      settings_(dataFolder_, console_),
      joystick_(services.joystick ? services.joystick : std::make_shared<NoJoystick>()),
      // The engine object's constructor makes the one start-up attempt to open the controller,
      // already the box the preferences choose; later connections read "ControllerExclusive"
      // from the settings as they are then.
      emissary_(std::make_unique<Tambo::ControllerEmissary>(
          joystick_, queue_,
          [this] { return settings_.ReadBool(Tambo::SettingsKeys::kControllerExclusive, true); },
          RecorderServices(services, context_), StartUpChooser(dataFolder_))),
      writer_(std::make_shared<Tambo::SerialFileWriter>()),
      bindings_(dataFolder_, console_),
      profiles_(std::make_shared<Tambo::ProfileManager>(context_, dataFolder_, console_)),
      profileFileReadAhead_(std::move(services.profileFileReadAhead)),
      session_(dataFolder_, console_, writer_),
      preferences_(dataFolder_, console_),
      state_(*this) {
    context_->SetProfileStore(profiles_);
}

storage::Console Runtime::ConsoleTellingTheState(const storage::Console& console) {
    storage::Console telling = console;
    // Only called once the state exists: readers report while loading, after construction.
    telling.problems = [this, forward = console.problems](const storage::FileProblem& problem) {
        if (forward) {
            forward(problem);
        }
        state_.ReportFileProblem(problem);
    };
    return telling;
}

Runtime::~Runtime() {
    Shutdown();
}

// ---- Saved state ----

Runtime::LoadedState Runtime::LoadSavedState() {
    LoadSettings();
    BuildBoxModels();
    LoadedState loaded;
    loaded.profilesLoaded = state_.LoadProfiles();
    loaded.sessionLoaded = state_.RestoreSession();
    return loaded;
}

bool Runtime::LoadProfiles() {
    if (profileFileReadAhead_.valid()) {
        const std::shared_future<Tambo::ProfileFile::Parsed> readAhead =
            std::exchange(profileFileReadAhead_, {});
        return profiles_->LoadProfiles(readAhead.get());
    }
    return profiles_->LoadProfiles();
}

void Runtime::LoadSettings() {
    settings_.LoadSettings();
    settings_.CopyTimingsTo(context_->timings);
}

void Runtime::LoadPreferences() {
    preferences_.Load();
    state_.ApplyChosenBox();
    ApplyHoldTime(std::chrono::milliseconds(preferences_.HoldTimeMs()));
}

std::vector<Tambo::platform::JoystickInfo> Runtime::PluggedControllers() {
    return joystick_->List();
}

bool Runtime::BuildBoxModels() {
    return Tambo::BuildBoxModels(models_, bindings_);
}

bool Runtime::NeedsFirstTimeSetup() const {
    return !settings_.Document().is_object() ||
           !settings_.Document().contains(Tambo::SettingsKeys::kDefaultBoxConfiguration);
}

bool Runtime::CompleteFirstTimeSetup(std::int32_t boxModel) {
    settings_.Assign(Tambo::SettingsKeys::kDefaultBoxConfiguration, boxModel);
    const bool saved = settings_.SaveSettings();
    Tambo::CreateBuiltInPresets(*profiles_, context_, boxModel);
    return saved;
}

// ---- Saving ----

Runtime::SaveOutcome Runtime::OutcomeOf(const storage::WriteResult& result) {
    return SaveOutcome{result.ok(), result.ok() ? std::string() : result.reason};
}

void Runtime::SaveProfiles(SaveDone done) {
    std::string text = profiles_->PrepareWrite();
    writer_->Write(profiles_->File(), std::move(text),
                   [profiles = profiles_, done = std::move(done)](const storage::WriteResult& r) {
                       profiles->ReportWrite(r);
                       if (done) {
                           done(OutcomeOf(r));
                       }
                   });
}

void Runtime::SaveSession(SaveDone done) {
    session_.SaveSession([done = std::move(done)](const storage::WriteResult& result) {
        if (done) {
            done(OutcomeOf(result));
        }
    });
}

void Runtime::FlushSaves() {
    writer_->Flush();
}

// ---- Playing ----

void Runtime::StartDispatcher(std::function<void(const std::string&)> playFailed) {
    if (dispatcher_) {
        return;
    }
    Tambo::Dispatcher::Reports reports{[this] { state_.BoxLost(); }, [this] { state_.BoxBack(); },
                                       std::move(playFailed)};
    dispatcher_ =
        std::make_unique<Tambo::Dispatcher>(queue_, models_, profiles_, std::move(reports));
    dispatcher_->SetHoldTime(holdTime_);
    dispatcher_->SetPressGate(guard_);
    if (queue_.Holder() == Tambo::EventQueue::Consumer::kCapture) {
        dispatcher_->SetDispatchPaused(true);  // a capture began before dispatching did
    }
    dispatcher_->StartDispatcher();
    state_.StartFollowingBoxSwitches();
}

void Runtime::SetDispatchPaused(bool paused) {
    if (dispatcher_) {
        dispatcher_->SetDispatchPaused(paused);
    } else {
        queue_.HandTo(paused ? Tambo::EventQueue::Consumer::kCapture
                             : Tambo::EventQueue::Consumer::kDispatcher);
    }
}

bool Runtime::DispatchPaused() const {
    return dispatcher_ && dispatcher_->DispatchPaused();
}

std::unique_ptr<ButtonCapture> Runtime::BeginCapture(ButtonCapture::Events events) {
    return std::make_unique<ButtonCapture>(
        queue_, [this](bool paused) { SetDispatchPaused(paused); }, std::move(events));
}

void Runtime::ReleaseLiveSlots() {
    if (dispatcher_) {
        dispatcher_->ReleaseHeldKeys();
    }
}

void Runtime::ReleaseHeldForFocusChange() {
    ReleaseLiveSlots();
    context_->ReleaseHeldInput();
}

std::shared_ptr<FocusGuard> Runtime::GuardPresses(Tambo::platform::ForegroundWatcher* watcher,
                                                  FocusGuard::RulesSource rules) {
    guard_ = watcher ? std::make_shared<FocusGuard>(
                           *watcher, std::move(rules), state_,
                           [context = context_] { context->ReleaseHeldInput(); })
                     : nullptr;
    if (dispatcher_) {
        dispatcher_->SetPressGate(guard_);
    }
    return guard_;
}

void Runtime::ApplyHoldTime(std::chrono::milliseconds holdTime) {
    holdTime_ = holdTime;
    if (dispatcher_) {
        dispatcher_->SetHoldTime(holdTime);
    }
}

void Runtime::LetGoOfInput() {
    // Live slots first: their releases are their commands' own; what plays still hold after they
    // end is released from the sends' record.
    ReleaseLiveSlots();
    context_->EndRunningPlays(kPlaysEndTimeout);
}

// ---- Ending ----

void Runtime::StopPlays() {
    context_->StopPlays();
}

bool Runtime::ReleaseHeldInputNow(std::chrono::milliseconds timeout) {
    context_->StopPlays();
    return context_->TryReleaseHeldInput(timeout);
}

bool Runtime::Shutdown(std::chrono::milliseconds playsTimeout) {
    if (shutDown_) {
        return true;
    }
    shutDown_ = true;
    context_->StopPlays();
    const bool playsEnded = context_->WaitForPlaysToEnd(playsTimeout);
    context_->ReleaseHeldInput();
    emissary_->Device().StopPolling();
    if (dispatcher_) {
        dispatcher_->Stop();
    }
    state_.StopFollowingBoxSwitches();
    emissary_->DisarmRecorder();
    writer_->Flush();
    return playsEnded;
}

const std::vector<std::string>& Runtime::DataFileNames() {
    static const std::vector<std::string> kNames = {
        Tambo::ProfileManager::kFileName, Tambo::SettingsDocument::kFileName,
        Tambo::SessionDocument::kFileName, Tambo::KeyBindingStore::kFileName};
    return kNames;
}

std::vector<std::string> Runtime::DeleteAllData() {
    Shutdown();
    std::vector<std::string> failures;
    for (const std::string& name : DataFileNames()) {
        const std::filesystem::path path = dataFolder_ / name;
        std::error_code error;
        if (std::filesystem::exists(path, error) && !std::filesystem::remove(path, error)) {
            failures.push_back("Could not delete " + storage::PathText(path) + ": " +
                               error.message());
        }
    }
    state_.AllDataRemoved();
    return failures;
}

}  // namespace Pindeck
