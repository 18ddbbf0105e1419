#include "DirectInputJoystick.h"

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>
#include <windows.h>

#include <cstdio>
#include <mutex>
#include <optional>

namespace platform_win32 {
namespace {

using Tambo::platform::JoystickState;

template <typename Interface>
void ReleaseInterface(Interface*& pointer) {
    if (pointer) {
        pointer->Release();
        pointer = nullptr;
    }
}

BOOL CALLBACK TakeFirstDevice(LPCDIDEVICEINSTANCEW instance, LPVOID found) {
    *static_cast<std::optional<GUID>*>(found) = instance->guidInstance;
    return DIENUM_STOP;
}

// DirectInput ties a device's cooperative level to a top-level window of this process. A program
// without a window of its own (pindeckctl) gets a hidden one, which lives as long as the thread
// that opened the box first.
HWND CooperationWindow() {
    if (HWND active = ::GetActiveWindow()) {
        return active;
    }
    static const HWND hidden = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PindeckControllerOwner";
        ::RegisterClassW(&windowClass);
        return ::CreateWindowExW(0, windowClass.lpszClassName, L"Pindeck", WS_OVERLAPPED, 0, 0, 0,
                                 0, nullptr, nullptr, windowClass.hInstance, nullptr);
    }();
    return hidden;
}

class DirectInputJoystick final : public Tambo::platform::Joystick {
public:
    explicit DirectInputJoystick(IDirectInput8W* input) : input_(input) {}

    ~DirectInputJoystick() override {
        ReleaseInterface(device_);
        ReleaseInterface(input_);
    }

    bool Open(bool exclusive) override {
        std::lock_guard lock(mutex_);
        exclusive_ = exclusive;
        return OpenFirstController();
    }

    // After a loss the same device usually acquires again once it is back; a box plugged into
    // another port is a new device, found by opening the first controller afresh.
    bool Reacquire() override {
        std::lock_guard lock(mutex_);
        if (device_ && SUCCEEDED(device_->Acquire())) {
            return true;
        }
        return OpenFirstController();
    }

    std::optional<JoystickState> Read() override {
        std::lock_guard lock(mutex_);
        if (!device_) {
            return std::nullopt;
        }
        // Polled devices refresh their state here; the others ignore it.
        device_->Poll();
        DIJOYSTATE raw{};
        if (FAILED(device_->GetDeviceState(sizeof(raw), &raw))) {
            return std::nullopt;
        }
        JoystickState state;
        for (std::size_t i = 0; i < state.buttons.size(); ++i) {
            state.buttons[i] = (raw.rgbButtons[i] & 0x80) != 0;
        }
        state.x = raw.lX;
        state.y = raw.lY;
        return state;
    }

    void Close() override {
        std::lock_guard lock(mutex_);
        if (device_) {
            device_->Unacquire();
        }
        ReleaseInterface(device_);
    }

private:
    bool OpenFirstController() {
        ReleaseInterface(device_);
        std::optional<GUID> first;
        if (FAILED(input_->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeFirstDevice, &first,
                                       DIEDFL_ATTACHEDONLY)) ||
            !first) {
            return false;
        }
        if (FAILED(input_->CreateDevice(*first, &device_, nullptr))) {
            device_ = nullptr;
            return false;
        }
        if (FAILED(device_->SetDataFormat(&c_dfDIJoystick))) {
            ReleaseInterface(device_);
            return false;
        }
        // Exclusive keeps the box's input from other programs while we have it; shared leaves it
        // to them too. Both read in the background, whichever window has the focus. A refusal
        // leaves the device at its default (shared, background), which still reads.
        const DWORD level = exclusive_ ? (DISCL_EXCLUSIVE | DISCL_BACKGROUND)
                                       : (DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
        device_->SetCooperativeLevel(CooperationWindow(), level);
        if (FAILED(device_->Acquire())) {
            ReleaseInterface(device_);
            return false;
        }
        return true;
    }

    std::mutex mutex_;  // guards the device against a read in progress
    IDirectInput8W* input_ = nullptr;
    IDirectInputDevice8W* device_ = nullptr;
    bool exclusive_ = true;
};

}  // namespace

std::shared_ptr<Tambo::platform::Joystick> OpenDirectInputJoystick(std::string& whyNot) {
    IDirectInput8W* input = nullptr;
    const HRESULT result =
        ::DirectInput8Create(::GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                             reinterpret_cast<void**>(&input), nullptr);
    if (FAILED(result) || !input) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%08lX", static_cast<unsigned long>(result));
        whyNot = std::string("cannot start DirectInput 8 (error ") + code + ")";
        return nullptr;
    }
    return std::make_shared<DirectInputJoystick>(input);
}

}  // namespace platform_win32
