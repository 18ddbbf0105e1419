#pragma once

#include <memory>

#include "engine/platform/SendKeysService.h"

namespace platform_win32 {

// The send-keys service of the Windows desktop: types a send-keys text into the focused program
// with one SendInput call and then waits until the foreground window's thread, when it is another
// thread, has had the chance to process the keys (see WaitForForegroundThread). A text it cannot
// read sends nothing and is reported in one line on standard error.
std::unique_ptr<Tambo::platform::SendKeysService> OpenWin32SendKeysService();

}  // namespace platform_win32
