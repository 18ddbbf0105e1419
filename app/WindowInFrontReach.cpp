#include "WindowInFrontReach.h"

namespace Pindeck {

void WindowInFrontReach::Tell(const std::optional<std::string>& whyNot) {
    std::lock_guard lock(mutex_);
    if (state_ != nullptr) {
        state_->ReportWindowInFrontReach(whyNot.has_value());
    }
}

void WindowInFrontReach::Attach(ProgramState* state) {
    std::lock_guard lock(mutex_);
    state_ = state;
}

}  // namespace Pindeck
