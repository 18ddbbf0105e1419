#include "SteadySleeper.h"

#include <chrono>

namespace platform_desktop {
namespace {

class SteadySleeper final : public Tambo::platform::Sleeper {
public:
    void SleepMs(std::int64_t milliseconds, const Tambo::platform::StopSignal& stop) override {
        if (milliseconds <= 0) {
            return;
        }
        // On the steady clock, so a change of the wall clock cannot stretch a pause; a stop
        // request wakes the wait at once.
        stop.WaitFor(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace

std::shared_ptr<Tambo::platform::Sleeper> MakeSteadySleeper() {
    return std::make_shared<SteadySleeper>();
}

}  // namespace platform_desktop
