#include "CommandContext.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Tambo {
namespace {

// The round of the play this thread runs, if it runs one.
thread_local const CommandContext::PlayRound* tPlayRound = nullptr;

}  // namespace

CommandContext::CommandContext(PlatformServices services) : services_(std::move(services)) {
    if (!services_.inputSink || !services_.keyPoster || !services_.sleeper) {
        throw std::invalid_argument(
            "CommandContext needs an input sink, a key poster and a sleeper");
    }
}

void CommandContext::Send(std::span<const platform::InputRecord> records) const {
    std::lock_guard lock(sendMutex_);
    if (PlaysStopped()) {
        const std::vector<platform::InputRecord> releases = heldInput_.ReleasesOnly(records);
        if (!releases.empty()) {
            services_.inputSink->Send(releases);
        }
        return;
    }
    heldInput_.Track(records);
    services_.inputSink->Send(records);
}

void CommandContext::Pause(std::int64_t milliseconds) const {
    services_.sleeper->SleepMs(milliseconds, CurrentStop());
}

const platform::StopSignal& CommandContext::CurrentStop() const {
    // A play's round is stopped with the program's stop too (StopPlays stops the current round),
    // so the round alone answers for a play's thread.
    return tPlayRound ? tPlayRound->stop : playStop_;
}

bool CommandContext::PlaysStopped() const {
    return playStop_.Requested() || CurrentStop().Requested();
}

std::uint16_t CommandContext::ScanCode(std::uint32_t virtualKey) const {
    return services_.inputSink->ScanCodeForVirtualKey(virtualKey);
}

int CommandContext::ScreenWidth() const {
    return services_.inputSink->ScreenWidth();
}

int CommandContext::ScreenHeight() const {
    return services_.inputSink->ScreenHeight();
}

void CommandContext::SetProfileStore(std::weak_ptr<ProfileStore> store) {
    std::lock_guard lock(profileStoreMutex_);
    profileStore_ = std::move(store);
}

std::shared_ptr<ProfileStore> CommandContext::GetProfileStore() const {
    std::lock_guard lock(profileStoreMutex_);
    return profileStore_.lock();
}

CommandContext::PlayTicket::PlayTicket(std::shared_ptr<CommandContext> context)
    : context_(std::move(context)) {
    std::lock_guard lock(context_->playsMutex_);
    round_ = context_->round_;
    ++round_->activePlays;
    ++context_->activePlays_;
}

CommandContext::PlayTicket::~PlayTicket() {
    if (!context_) {
        return;  // moved from
    }
    if (tPlayRound == round_.get()) {
        tPlayRound = nullptr;
    }
    std::lock_guard lock(context_->playsMutex_);
    --round_->activePlays;
    --context_->activePlays_;
    context_->playsEnded_.notify_all();
}

void CommandContext::PlayTicket::BindToThisThread() const {
    tPlayRound = round_.get();
}

void CommandContext::StopPlays() {
    std::shared_ptr<PlayRound> round;
    {
        std::lock_guard lock(playsMutex_);
        round = round_;
    }
    playStop_.Request();
    // Pauses of plays wait on their round's stop: wake them as well.
    round->stop.Request();
}

bool CommandContext::EndRunningPlays(std::chrono::milliseconds timeout) {
    std::shared_ptr<PlayRound> ended;
    {
        std::lock_guard lock(playsMutex_);
        ended = std::exchange(round_, std::make_shared<PlayRound>());
        if (playStop_.Requested()) {
            round_->stop.Request();  // after StopPlays no round plays again
        }
    }
    ended->stop.Request();
    bool allEnded = false;
    {
        std::unique_lock lock(playsMutex_);
        allEnded = playsEnded_.wait_for(lock, timeout, [&] { return ended->activePlays == 0; });
    }
    ReleaseHeldInput();
    return allEnded;
}

bool CommandContext::WaitForPlaysToEnd(std::chrono::milliseconds timeout) {
    std::unique_lock lock(playsMutex_);
    return playsEnded_.wait_for(lock, timeout, [this] { return activePlays_ == 0; });
}

void CommandContext::ReleaseHeldInput() {
    std::lock_guard lock(sendMutex_);
    SendReleasesLocked();
}

bool CommandContext::TryReleaseHeldInput(std::chrono::milliseconds timeout) {
    std::unique_lock lock(sendMutex_, timeout);
    if (!lock.owns_lock()) {
        return false;
    }
    SendReleasesLocked();
    return true;
}

bool CommandContext::HoldsInput() const {
    std::lock_guard lock(sendMutex_);
    return !heldInput_.Empty();
}

void CommandContext::ForgetHeldInput() {
    std::lock_guard lock(sendMutex_);
    heldInput_ = HeldInput();
}

void CommandContext::SendReleasesLocked() {
    const std::vector<platform::InputRecord> releases = heldInput_.TakeReleases();
    if (!releases.empty()) {
        services_.inputSink->Send(releases);
    }
}

}  // namespace Tambo
