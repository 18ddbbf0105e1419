#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tambo::platform {

// One reading of the box: 32 buttons and the X and Y axes on 0..65535 (both ends exact).
struct JoystickState {
    static constexpr std::int32_t kAxisMin = 0;
    static constexpr std::int32_t kAxisMax = 65535;
    static constexpr std::int32_t kAxisCentre = 32767;

    std::array<bool, 32> buttons{};
    std::int32_t x = kAxisCentre;
    std::int32_t y = kAxisCentre;

    friend bool operator==(const JoystickState&, const JoystickState&) = default;
};

// A button that went down or came up, as the device reported it.
struct ButtonEdge {
    std::uint32_t button = 0;
    bool down = false;

    friend bool operator==(const ButtonEdge&, const ButtonEdge&) = default;
};

// What a read gives: the state now, and every button edge since the previous read in the order
// they happened, so that a press shorter than the time between two reads is not lost. The edges
// may be incomplete (a device that keeps none, a buffer that overflowed): the state is what
// counts in the end.
struct JoystickReading {
    JoystickState state;
    std::vector<ButtonEdge> edges;
};

// Who a controller is, enough to find the same one again wherever it sits in the system's list.
struct JoystickIdentity {
    std::string name;  // as the system names the product (UTF-8)
    std::string guid;  // 32 hexadecimal digits: SDL's joystick GUID, DirectInput's instance GUID
    std::string path;  // the device's path where the system gives one; empty otherwise
    // Among controllers with the same name, GUID and path, which one (0 for the first): two
    // identical boxes without a path are told apart by their order.
    std::size_t occurrence = 0;

    friend bool operator==(const JoystickIdentity&, const JoystickIdentity&) = default;
};

// A controller plugged in now.
struct JoystickInfo {
    JoystickIdentity identity;
    int buttons = 0;
    int axes = 0;
    // The system knows it as a gamepad (a button box is a plain joystick).
    bool gamepad = false;
};

// The system's game controllers, one of which is read as the box. Called from the polling thread
// and from the user interface; implementations guard opening and closing against a read in
// progress.
class Joystick {
public:
    virtual ~Joystick() = default;

    // The controllers plugged in now, in the system's order.
    virtual std::vector<JoystickInfo> List() = 0;
    // Opens and acquires the controller of that identity (as List gave it), closing the one open
    // before. `exclusive` asks that other programs do not receive its input, where the platform
    // can do that. False when it is not plugged in or cannot be opened.
    virtual bool Open(const JoystickIdentity& which, bool exclusive) = 0;
    // Acquires the open controller again after a failed read (it may have been unplugged and
    // plugged back in, perhaps as another device).
    virtual bool Reacquire() = 0;
    // The state and the edges since the previous read; empty when the read failed (the device
    // is no longer readable).
    virtual std::optional<JoystickReading> Read() = 0;
    virtual void Close() = 0;
};

}  // namespace Tambo::platform
