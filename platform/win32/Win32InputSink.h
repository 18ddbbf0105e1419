#pragma once

#include <memory>
#include <string>

#include "engine/platform/InputSink.h"

namespace platform_win32 {

// The input sink of the Windows desktop: the engine's records handed to SendInput exactly as they
// are (virtual key, scan code and flags; mouse moves on the 0..65535 absolute grid), scan codes
// from MapVirtualKeyW and the screen size from GetSystemMetrics. Empty, with a one-line reason in
// `whyNot`, when the process has no screen to inject into (a service session).
std::shared_ptr<Tambo::platform::InputSink> OpenWin32InputSink(std::string& whyNot);

}  // namespace platform_win32
