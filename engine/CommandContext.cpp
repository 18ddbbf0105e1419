#include "CommandContext.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Tambo {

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
    services_.sleeper->SleepMs(milliseconds, playStop_);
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
    ++context_->activePlays_;
}

CommandContext::PlayTicket::~PlayTicket() {
    if (!context_) {
        return;  // moved from
    }
    std::lock_guard lock(context_->playsMutex_);
    if (--context_->activePlays_ == 0) {
        context_->playsEnded_.notify_all();
    }
}

void CommandContext::StopPlays() {
    playStop_.Request();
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
