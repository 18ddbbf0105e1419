#pragma once

#include <memory>
#include <string>

#include "engine/platform/Joystick.h"

namespace platform_win32 {

// The game controllers on DirectInput 8: listed with EnumDevices (DI8DEVCLASS_GAMECTRL; the
// instance GUID and product name say who each is, DI8DEVTYPE_GAMEPAD which are gamepads), one
// opened by its instance GUID and read with GetDeviceState in the DIJOYSTATE layout (buttons 0 to
// 31, X and Y on the default 0..65535 range), with the buttons' changes between two reads from
// its buffered data (DIPROP_BUFFERSIZE, GetDeviceData). Opening asks for the exclusive or the
// shared cooperative level; a controller that stopped answering is acquired again. Empty, with a
// one-line reason in `whyNot`, when DirectInput itself cannot be started.
std::shared_ptr<Tambo::platform::Joystick> OpenDirectInputJoystick(std::string& whyNot);

}  // namespace platform_win32
