#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_output;
struct zwp_virtual_keyboard_manager_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_foreign_toplevel_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace platform_wayland {

struct OutputState;

// The globals a backend asks for when it connects; the connection binds only those.
enum class Needs : unsigned {
    kVirtualKeyboard = 1u << 0,
    kVirtualPointer = 1u << 1,
    kForeignToplevels = 1u << 2,
    kOutputs = 1u << 3,
};
constexpr Needs operator|(Needs a, Needs b) {
    return static_cast<Needs>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(Needs set, Needs one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

// The rectangle the compositor's outputs cover together, in logical pixels (the space absolute
// pointer motion is mapped over).
struct LayoutExtent {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// One client connection to a Wayland compositor with the globals a backend needs bound: the
// first seat, and the protocol managers it asks for. Events are read only by whoever owns the
// connection (a roundtrip, or a listener thread); closed when the object goes.
class WaylandConnection {
public:
    // Connects to `displayName` (nullptr: the one WAYLAND_DISPLAY names) and binds the seat and
    // the globals `needs` names. Empty, with a one-line reason in `whyNot`, when the compositor
    // cannot be reached or lacks one of them.
    static std::unique_ptr<WaylandConnection> Open(const char* displayName, Needs needs,
                                                   std::string& whyNot);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* Display() const { return display_; }
    wl_seat* Seat() const { return seat_; }
    zwp_virtual_keyboard_manager_v1* VirtualKeyboardManager() const { return keyboardManager_; }
    zwlr_virtual_pointer_manager_v1* VirtualPointerManager() const { return pointerManager_; }
    // With Needs::kForeignToplevels: binds the foreign-toplevel manager, which at once starts
    // announcing the toplevels; the caller adds its listener before the next roundtrip. Once.
    zwlr_foreign_toplevel_manager_v1* BindForeignToplevelManager();

    // The compositor's answer to a request sent so far: every request before it has been handled
    // and the events it caused have been dispatched. False when the connection is lost.
    bool Roundtrip();

    // With Needs::kOutputs: the extent of every output as last reported (updated by the events a
    // roundtrip dispatches). Callable from any thread.
    LayoutExtent Extent() const;

    // The keymap (XKB text) of the seat's keyboard as the compositor hands it to clients, which
    // is the layout of the keyboard the user typed on last; empty when the seat has no keyboard.
    std::string SeatKeymap();

    // The registry's announcements, as its listener passes them on.
    void Global(std::uint32_t name, const char* interface, std::uint32_t version);
    void GlobalRemove(std::uint32_t name);

private:
    explicit WaylandConnection(wl_display* display);

    // The wording for a global the compositor lacks, as `whyNot` gives it.
    static std::string MissingGlobalText(const char* interfaceName);

    bool Bind(Needs needs, std::string& whyNot);
    void WatchOutput(OutputState& output);

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    Needs needs_{};
    wl_seat* seat_ = nullptr;
    std::uint32_t seatCapabilities_ = 0;
    zwp_virtual_keyboard_manager_v1* keyboardManager_ = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager_ = nullptr;
    std::uint32_t toplevelManagerName_ = 0;  // the global, bound only when asked for
    std::uint32_t toplevelManagerVersion_ = 0;
    zxdg_output_manager_v1* xdgOutputManager_ = nullptr;
    std::vector<std::unique_ptr<OutputState>> outputs_;
    mutable std::mutex extentMutex_;  // guards the outputs' rectangles against Extent's readers
};

}  // namespace platform_wayland
