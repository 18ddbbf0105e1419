// What sway's IPC tree tells of its windows, and which window stands behind a foreign-toplevel
// handle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wayland/SwayIpc.h"

namespace {

using platform_wayland::SwayWindow;
using platform_wayland::SwayWindowForToplevel;
using platform_wayland::SwayWindowsInTree;

// A GET_TREE reply cut down to what is read, as sway 1.7 gives it: outputs and workspaces
// without a pid, a tiled Wayland window, a floating X window, and a scratch container.
constexpr const char* kTree = R"({"id": 1, "type": "root", "nodes": [
  {"id": 3, "type": "output", "name": "HEADLESS-1", "nodes": [
    {"id": 4, "type": "workspace", "name": "1", "nodes": [
      {"id": 5, "type": "con", "name": "Pindeck foot", "app_id": "pindeck-foot", "pid": 120,
       "shell": "xdg_shell", "focused": false, "nodes": []},
      {"id": 7, "type": "con", "name": "two", "app_id": "pindeck-foot", "pid": 121,
       "shell": "xdg_shell", "focused": true, "nodes": []}],
     "floating_nodes": [
      {"id": 6, "type": "floating_con", "name": "Pindeck xterm", "app_id": null, "pid": 130,
       "shell": "xwayland", "focused": false,
       "window_properties": {"class": "XTerm", "instance": "xterm", "title": "Pindeck xterm"},
       "nodes": []}]}]}]})";

TEST(SwayWindowsInTree, ReadsEveryWindowWithItsProcessAndKind) {
    const std::vector<SwayWindow> expected = {
        {120, "pindeck-foot", "Pindeck foot", false, "", false},
        {121, "pindeck-foot", "two", false, "", true},
        {130, "", "Pindeck xterm", true, "XTerm", false},
    };
    EXPECT_EQ(SwayWindowsInTree(kTree), expected);
    EXPECT_EQ(SwayWindowsInTree("not json"), std::vector<SwayWindow>{});
    EXPECT_EQ(SwayWindowsInTree(R"({"nodes": "not a list", "pid": "not a number"})"),
              std::vector<SwayWindow>{});
}

TEST(SwayWindowForToplevel, FindsTheWindowBehindAHandle) {
    const std::vector<SwayWindow> windows = SwayWindowsInTree(kTree);
    const struct {
        const char* name;
        const char* appId;
        const char* title;
        bool activated;
        std::uint32_t pid;  // 0: none found
    } cases[] = {
        {"a Wayland window by app_id and title", "pindeck-foot", "Pindeck foot", false, 120},
        {"an X window by its class", "XTerm", "Pindeck xterm", true, 130},
        {"the focused one of the activated handle", "pindeck-foot", "two", true, 121},
        {"no window with that title", "pindeck-foot", "other", false, 0},
        {"no window with that app_id", "foot", "Pindeck foot", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SwayWindow* found = SwayWindowForToplevel(windows, c.appId, c.title, c.activated);
        EXPECT_EQ(found != nullptr ? found->pid : 0, c.pid);
    }
    // Two windows alike, neither focused: which one stands behind the handle cannot be told.
    const std::vector<SwayWindow> twins = {{1, "a", "t", false, "", false},
                                           {2, "a", "t", false, "", false}};
    EXPECT_EQ(SwayWindowForToplevel(twins, "a", "t", true), nullptr);
}

}  // namespace
