#pragma once

#include <memory>

#include "engine/platform/KeyStateSource.h"

namespace platform_win32 {

// Key state and cursor of the Windows desktop for the recorder: GetAsyncKeyState (bit 15: down
// now; bit 0: pressed since the previous query) and GetCursorPos.
std::shared_ptr<Tambo::platform::KeyStateSource> OpenWin32KeyStateSource();

}  // namespace platform_win32
