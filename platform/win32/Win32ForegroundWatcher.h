#pragma once

#include <memory>
#include <string>

#include "engine/platform/ForegroundWatcher.h"

namespace platform_win32 {

// The window in front as Windows announces it: EVENT_SYSTEM_FOREGROUND, delivered out of context
// to a thread of the watcher's own that sleeps in its message loop. Empty, with a one-line reason
// in `whyNot`, when the watching thread cannot be started.
std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenWin32ForegroundWatcher(std::string& whyNot);

}  // namespace platform_win32
