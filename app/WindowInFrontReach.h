#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "runtime/ProgramState.h"

namespace Pindeck {

// Hands the program state what the desktop's input sink tells about reaching the window in front
// (on a Wayland desktop reached through Xwayland only). The sink is opened before the program
// state exists and tells only when something is played: the state is attached once it exists,
// and detached before it goes.
class WindowInFrontReach {
public:
    // Called by the sink, on the thread that plays.
    void Tell(const std::optional<std::string>& whyNot);
    void Attach(ProgramState* state);

private:
    std::mutex mutex_;  // guards state_ and keeps it attached while it is told
    ProgramState* state_ = nullptr;
};

}  // namespace Pindeck
