#include "SteadySleeper.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform_desktop {
namespace {

class SteadySleeper final : public Tambo::platform::Sleeper {
public:
    void SleepMs(std::int64_t milliseconds, std::stop_token stop) override {
        if (milliseconds <= 0) {
            return;
        }
        // On the steady clock, so a change of the wall clock cannot stretch a pause; a stop
        // request wakes the wait at once.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_until(lock, stop, until, [] { return false; });
    }
};

}  // namespace

std::shared_ptr<Tambo::platform::Sleeper> MakeSteadySleeper() {
    return std::make_shared<SteadySleeper>();
}

}  // namespace platform_desktop
