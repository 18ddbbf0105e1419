#include "SdlJoystickLoader.h"

#include <dlfcn.h>

#include <mutex>

namespace platform_sdl {
namespace {

using OpenFunction = void (*)(std::shared_ptr<Tambo::platform::Joystick>*, std::string*);

constexpr const char* kModule = "libpindeck_sdl_joystick.so";

// The module's entry point, loaded once; never unloaded, as SDL keeps threads of its own.
OpenFunction LoadOpenFunction(std::string& whyNot) {
    static std::once_flag loaded;
    static OpenFunction open = nullptr;
    static std::string problem;
    std::call_once(loaded, [] {
        void* module = dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            problem = std::string("cannot load ") + kModule + ": " + dlerror();
            return;
        }
        open = reinterpret_cast<OpenFunction>(dlsym(module, "PindeckOpenSdlJoystick"));
        if (!open) {
            problem = std::string(kModule) + " lacks PindeckOpenSdlJoystick";
        }
    });
    whyNot = problem;
    return open;
}

}  // namespace

std::shared_ptr<Tambo::platform::Joystick> LoadSdlJoystick(std::string& whyNot) {
    const OpenFunction open = LoadOpenFunction(whyNot);
    if (!open) {
        return nullptr;
    }
    std::shared_ptr<Tambo::platform::Joystick> joystick;
    open(&joystick, &whyNot);
    return joystick;
}

}  // namespace platform_sdl
