#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform_wayland {

// A window as sway's IPC describes it in its tree.
struct SwayWindow {
    std::uint32_t pid = 0;
    std::string appId;  // a Wayland program's app_id; empty for an X program
    std::string title;
    bool xwayland = false;
    std::string xClass;  // an X program's WM_CLASS class
    bool focused = false;

    // The app_id the compositor's foreign-toplevel handle carries for it (sway gives an X
    // program's class there).
    const std::string& ToplevelAppId() const { return xwayland ? xClass : appId; }

    friend bool operator==(const SwayWindow&, const SwayWindow&) = default;
};

// The windows of a GET_TREE reply, in the tree's order; empty for a reply that cannot be read.
std::vector<SwayWindow> SwayWindowsInTree(std::string_view treeJson);

// The window of `windows` behind a toplevel with this app_id and title: the focused one when
// `activated` and it matches, else the only one that matches; nullptr when none or several match.
const SwayWindow* SwayWindowForToplevel(const std::vector<SwayWindow>& windows,
                                        std::string_view appId, std::string_view title,
                                        bool activated);

// sway's IPC (the i3 IPC protocol on the socket SWAYSOCK names): the one place where sway tells
// the process behind a window, which the Wayland protocols do not. Hyprland and the other wlroots
// compositors have IPCs of their own, not read here.
class SwayIpc {
public:
    // The windows sway has now; empty when SWAYSOCK is unset or sway does not answer.
    static std::optional<std::vector<SwayWindow>> Windows();
};

}  // namespace platform_wayland
