#include "DirectInputJoystick.h"

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>
#include <windows.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform_win32 {
namespace {

using Tambo::platform::ButtonEdge;
using Tambo::platform::JoystickIdentity;
using Tambo::platform::JoystickInfo;
using Tambo::platform::JoystickReading;
using Tambo::platform::JoystickState;

// How many button changes DirectInput keeps between two reads (16 ms apart): far more than a
// box's fingers give; an overflow only loses edges, the state still counts.
constexpr DWORD kBufferedChanges = 64;

template <typename Interface>
void ReleaseInterface(Interface*& pointer) {
    if (pointer) {
        pointer->Release();
        pointer = nullptr;
    }
}

std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// 32 lower-case hexadecimal digits, the GUID's fields in the order they are written.
std::string GuidText(const GUID& guid) {
    char text[33];
    std::snprintf(text, sizeof text, "%08lx%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

struct Controller {
    GUID instance;
    JoystickInfo info;
};

BOOL CALLBACK CollectController(LPCDIDEVICEINSTANCEW instance, LPVOID found) {
    auto& controllers = *static_cast<std::vector<Controller>*>(found);
    Controller controller{instance->guidInstance, {}};
    controller.info.identity.name = Utf8(instance->tszProductName);
    controller.info.identity.guid = GuidText(instance->guidInstance);
    // The instance GUID is this device's own: no path is needed to tell identical boxes apart.
    controller.info.gamepad = GET_DIDEVICE_TYPE(instance->dwDevType) == DI8DEVTYPE_GAMEPAD;
    controllers.push_back(std::move(controller));
    return DIENUM_CONTINUE;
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

    std::vector<JoystickInfo> List() override {
        std::lock_guard lock(mutex_);
        std::vector<JoystickInfo> plugged;
        for (Controller& controller : Controllers(true)) {
            plugged.push_back(std::move(controller.info));
        }
        return plugged;
    }

    bool Open(const JoystickIdentity& which, bool exclusive) override {
        std::lock_guard lock(mutex_);
        exclusive_ = exclusive;
        return OpenLocked(which);
    }

    // After a loss the same device usually acquires again once it is back; when it came back
    // as another instance, the box device's chooser finds it.
    bool Reacquire() override {
        std::lock_guard lock(mutex_);
        if (device_ && SUCCEEDED(device_->Acquire())) {
            return true;
        }
        return opened_ && OpenLocked(*opened_);
    }

    std::optional<JoystickReading> Read() override {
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
        JoystickReading reading;
        reading.edges = BufferedEdges();
        JoystickState& state = reading.state;
        for (std::size_t i = 0; i < state.buttons.size(); ++i) {
            state.buttons[i] = (raw.rgbButtons[i] & 0x80) != 0;
        }
        state.x = raw.lX;
        state.y = raw.lY;
        return reading;
    }

    void Close() override {
        std::lock_guard lock(mutex_);
        if (device_) {
            device_->Unacquire();
        }
        ReleaseInterface(device_);
    }

private:
    // The attached game controllers in DirectInput's order, with their buttons and axes counted
    // when asked (that creates each device for a moment).
    std::vector<Controller> Controllers(bool counted) {
        std::vector<Controller> controllers;
        if (FAILED(input_->EnumDevices(DI8DEVCLASS_GAMECTRL, CollectController, &controllers,
                                       DIEDFL_ATTACHEDONLY))) {
            return {};
        }
        for (Controller& controller : controllers) {
            if (counted) {
                Count(controller);
            }
        }
        return controllers;
    }

    void Count(Controller& controller) {
        IDirectInputDevice8W* device = nullptr;
        if (FAILED(input_->CreateDevice(controller.instance, &device, nullptr))) {
            return;
        }
        DIDEVCAPS capabilities{};
        capabilities.dwSize = sizeof capabilities;
        if (SUCCEEDED(device->GetCapabilities(&capabilities))) {
            controller.info.buttons = static_cast<int>(capabilities.dwButtons);
            controller.info.axes = static_cast<int>(capabilities.dwAxes);
        }
        device->Release();
    }

    bool OpenLocked(const JoystickIdentity& which) {
        ReleaseInterface(device_);
        std::optional<GUID> instance;
        for (const Controller& controller : Controllers(false)) {
            if (controller.info.identity.guid == which.guid) {
                instance = controller.instance;
            }
        }
        if (!instance || FAILED(input_->CreateDevice(*instance, &device_, nullptr))) {
            device_ = nullptr;
            return false;
        }
        if (FAILED(device_->SetDataFormat(&c_dfDIJoystick))) {
            ReleaseInterface(device_);
            return false;
        }
        // The button changes between two reads, so a press shorter than one tick is not lost.
        DIPROPDWORD buffer{};
        buffer.diph.dwSize = sizeof buffer;
        buffer.diph.dwHeaderSize = sizeof buffer.diph;
        buffer.diph.dwHow = DIPH_DEVICE;
        buffer.dwData = kBufferedChanges;
        device_->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph);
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
        opened_ = which;
        BufferedEdges();  // what happened before it was opened is no edge of the box's
        return true;
    }

    // The buttons' changes DirectInput buffered since the last time, in order.
    std::vector<ButtonEdge> BufferedEdges() {
        std::vector<ButtonEdge> edges;
        DIDEVICEOBJECTDATA data[kBufferedChanges];
        DWORD count = kBufferedChanges;
        if (FAILED(device_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0))) {
            return edges;
        }
        for (DWORD i = 0; i < count; ++i) {
            const DWORD offset = data[i].dwOfs;
            if (offset >= DIJOFS_BUTTON(0) && offset <= DIJOFS_BUTTON(31)) {
                edges.push_back({static_cast<std::uint32_t>(offset - DIJOFS_BUTTON(0)),
                                 (data[i].dwData & 0x80) != 0});
            }
        }
        return edges;
    }

    std::mutex mutex_;  // guards the device against a read in progress
    IDirectInput8W* input_ = nullptr;
    IDirectInputDevice8W* device_ = nullptr;
    std::optional<JoystickIdentity> opened_;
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
