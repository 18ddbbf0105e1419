#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/BoxDevice.h"
#include "engine/platform/Joystick.h"

namespace Pindeck {

// The controller the person chose as the box, as preferences.json keeps it: enough to find it
// again wherever it sits in the system's list.
struct BoxChoice {
    std::string name;
    std::string guid;
    std::string path;            // empty where the system gives none
    std::size_t occurrence = 0;  // among identical controllers (same name, GUID and path)

    static BoxChoice Of(const Tambo::platform::JoystickIdentity& identity);

    friend bool operator==(const BoxChoice&, const BoxChoice&) = default;
};

// Which of the controllers plugged in (in the system's order) is read as the box.
// - A choice: that controller wherever it sits; among several of its name and GUID, the one of
//   its path, else the one at its place in their order. None when it is not plugged in: no
//   other controller stands in for it.
// - No choice: the first controller that is no gamepad (a button box is a plain joystick), else
//   the first one.
std::optional<std::size_t> BoxIndex(const std::vector<Tambo::platform::JoystickInfo>& plugged,
                                    const std::optional<BoxChoice>& chosen);

// The box device's chooser for that choice (BoxIndex over the controllers plugged in).
Tambo::BoxDevice::Chooser BoxChooser(std::optional<BoxChoice> chosen);

}  // namespace Pindeck
