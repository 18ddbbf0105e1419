#include "EmergencyRelease.h"

#include <mutex>
#include <utility>

namespace pindeckctl {
namespace {

std::mutex& ReleaseMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& Release() {
    static std::function<void()> release;
    return release;
}

}  // namespace

void SetEmergencyRelease(std::function<void()> release) {
    std::lock_guard lock(ReleaseMutex());
    Release() = std::move(release);
}

void RunEmergencyRelease() {
    std::lock_guard lock(ReleaseMutex());
    if (Release()) {
        Release()();
    }
}

}  // namespace pindeckctl
