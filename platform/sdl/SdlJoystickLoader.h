#pragma once

#include <memory>
#include <string>

#include "engine/platform/Joystick.h"

namespace platform_sdl {

// The SDL joystick from libpindeck_sdl_joystick.so, found as the program finds its libraries
// (bin/../lib) and loaded on first use, for the life of the process. Empty, with a reason, when
// the module cannot be loaded or SDL's joystick support cannot start.
std::shared_ptr<Tambo::platform::Joystick> LoadSdlJoystick(std::string& whyNot);

}  // namespace platform_sdl
