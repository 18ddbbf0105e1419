#pragma once

#include <memory>
#include <string>

#include "engine/platform/Joystick.h"

namespace platform_win32 {

// The box on DirectInput 8: the first attached game controller, read with GetDeviceState in the
// DIJOYSTATE layout (buttons 0 to 31, X and Y on the default 0..65535 range). Opening asks for
// the exclusive or the shared cooperative level; a controller that stopped answering is acquired
// again, or opened afresh when it came back as a new device. Empty, with a one-line reason in
// `whyNot`, when DirectInput itself cannot be started.
std::shared_ptr<Tambo::platform::Joystick> OpenDirectInputJoystick(std::string& whyNot);

}  // namespace platform_win32
