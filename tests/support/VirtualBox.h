#pragma once

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace test_support {

// A controller made of an SDL virtual joystick (32 buttons, X and Y axes unless told otherwise)
// inside this process: a button box (a plain joystick) by default, or a gamepad. Unplug and Plug
// detach and attach it again (at the end of SDL's list).
class VirtualBox {
public:
    enum class Kind { kBox, kGamepad };

    explicit VirtualBox(std::string name = "Virtual Box", Kind kind = Kind::kBox)
        : name_(std::move(name)), kind_(kind) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        }
        Plug();
    }
    ~VirtualBox() {
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualBox(const VirtualBox&) = delete;
    VirtualBox& operator=(const VirtualBox&) = delete;

    void Plug() {
        SDL_VirtualJoystickDesc description;
        SDL_zero(description);
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type =
            kind_ == Kind::kGamepad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        description.naxes = kind_ == Kind::kGamepad ? 6 : 2;
        description.nbuttons = kind_ == Kind::kGamepad ? 15 : 32;
        description.name = name_.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&description);
        if (index < 0) {
            throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        }
        handle_ = SDL_JoystickOpen(index);
        if (!handle_) {
            throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        }
    }

    void Unplug() {
        if (!handle_) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }

    void SetButton(int button, bool down) {
        SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0);
    }
    // Down and up again at once: SDL sees both (its events say so), its state only the last.
    void Tap(int button) {
        SDL_JoystickSetVirtualButton(handle_, button, 1);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(handle_, button, 0);
        SDL_JoystickUpdate();
    }
    // Axis 0 is X, 1 is Y, in SDL's range -32768..32767.
    void SetAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(handle_, axis, value); }

private:
    std::string name_;
    Kind kind_;
    SDL_Joystick* handle_ = nullptr;
};

}  // namespace test_support
