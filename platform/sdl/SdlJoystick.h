#pragma once

#include <memory>
#include <string>

#include "engine/platform/Joystick.h"

namespace platform_sdl {

// The joysticks of the system through SDL2: listed, one opened and read by polling, with the
// button edges of SDL's joystick events between two reads. SDL's joystick subsystem is
// initialised for the life of the returned object; empty, with a reason, when it cannot be.
std::shared_ptr<Tambo::platform::Joystick> OpenSdlJoystick(std::string& whyNot);

}  // namespace platform_sdl
