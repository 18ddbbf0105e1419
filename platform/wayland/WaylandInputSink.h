#pragma once

#include <memory>
#include <string>

#include "engine/platform/InputSink.h"

namespace platform_wayland {

// The input sink of a wlroots compositor: keys through a virtual keyboard
// (zwp_virtual_keyboard_manager_v1) that carries the user's layout, the mouse through a virtual
// pointer (zwlr_virtual_pointer_manager_v1) with absolute motion over the outputs' extent, over a
// connection of its own. The compositor delivers both to the program in front, X programs under
// Xwayland included. Empty, with a one-line reason in `whyNot`, when the compositor cannot be
// reached or offers neither protocol. `displayName` nullptr means WAYLAND_DISPLAY's compositor.
std::shared_ptr<Tambo::platform::InputSink> OpenWaylandInputSink(const char* displayName,
                                                                 std::string& whyNot);

}  // namespace platform_wayland
