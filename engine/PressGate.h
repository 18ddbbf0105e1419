#pragma once

#include <functional>

#include "ActiveProfileSource.h"

namespace Tambo {

// Asked by the dispatcher before a press of the box plays (a button going down on a plain slot,
// a short press or a hold of a slot with a hold action): whether it may play now. It may take
// its time, such as bringing the profile's program to the front first.
class PressGate {
public:
    struct Verdict {
        bool play = true;
        // What to tell about it, run once the dispatcher has let go of its locks (may be empty).
        std::function<void()> tell;
    };

    virtual ~PressGate() = default;

    // `profile` is the active profile the press plays from. `releaseHeld` lets go of what the
    // box's presses hold down now; call it before moving the focus elsewhere. Runs on the
    // dispatcher's thread with its play lock held: it must not call the dispatcher.
    virtual Verdict MayPlay(const PlayableProfile& profile,
                            const std::function<void()>& releaseHeld) = 0;
};

}  // namespace Tambo
