// libpindeck_sdl_joystick.so: the SDL joystick as a module of its own, which SdlJoystickLoader
// loads when the box is first looked for. SDL2 brings some thirty libraries (audio, Wayland, udev)
// that nothing else needs; loaded here, on the thread that looks for the box, they are not in the
// way of the program's start.

#include <memory>
#include <string>

#include "SdlJoystick.h"

extern "C" __attribute__((visibility("default"))) void PindeckOpenSdlJoystick(
    std::shared_ptr<Tambo::platform::Joystick>* joystick, std::string* whyNot) {
    *joystick = platform_sdl::OpenSdlJoystick(*whyNot);
}
