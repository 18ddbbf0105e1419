#include "WaylandConnection.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace platform_wayland {

// One output: its logical rectangle from xdg-output, or, from a compositor without xdg-output,
// its position and current mode divided by its scale. Written by the events a roundtrip
// dispatches, under the connection's extent lock.
struct OutputState {
    std::mutex* mutex = nullptr;
    std::uint32_t name = 0;
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t scale = 1;
};

namespace {

// The versions used here; a compositor with an older one is fine, a newer one is not asked for.
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 2;
constexpr std::uint32_t kXdgOutputManagerVersion = 2;
constexpr std::uint32_t kToplevelManagerVersion = 3;
constexpr std::uint32_t kVirtualPointerManagerVersion = 2;

template <typename T>
T* BindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
              std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// The keymap event of the seat's keyboard, read into text.
void KeymapEvent(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                 std::uint32_t size) {
    auto* text = static_cast<std::string*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            // The text ends with a NUL byte, which is not part of it.
            text->assign(static_cast<const char*>(mapped),
                         strnlen(static_cast<const char*>(mapped), size));
            munmap(mapped, size);
        }
    }
    close(fd);
}
void IgnoreEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void IgnoreLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void IgnoreKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void IgnoreModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                     std::uint32_t, std::uint32_t) {}
void IgnoreRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
constexpr wl_keyboard_listener kKeymapListener = {KeymapEvent, IgnoreEnter,     IgnoreLeave,
                                                  IgnoreKey,   IgnoreModifiers, IgnoreRepeatInfo};

void SeatCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    *static_cast<std::uint32_t*>(data) = capabilities;
}
void IgnoreSeatName(void*, wl_seat*, const char*) {}
constexpr wl_seat_listener kSeatListener = {SeatCapabilities, IgnoreSeatName};

void OutputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                    std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {
    auto* output = static_cast<OutputState*>(data);
    std::lock_guard lock(*output->mutex);
    if (output->xdgOutput == nullptr) {
        output->x = x;
        output->y = y;
    }
}
void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
    auto* output = static_cast<OutputState*>(data);
    std::lock_guard lock(*output->mutex);
    if (output->xdgOutput == nullptr && (flags & WL_OUTPUT_MODE_CURRENT)) {
        output->width = width;
        output->height = height;
    }
}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, std::int32_t scale) {
    auto* output = static_cast<OutputState*>(data);
    std::lock_guard lock(*output->mutex);
    if (output->xdgOutput == nullptr) {
        output->scale = std::max(scale, 1);
    }
}
void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}
constexpr wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                                OutputScale,    OutputName, OutputDescription};

void XdgPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* output = static_cast<OutputState*>(data);
    std::lock_guard lock(*output->mutex);
    output->x = x;
    output->y = y;
}
void XdgSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* output = static_cast<OutputState*>(data);
    std::lock_guard lock(*output->mutex);
    output->width = width;
    output->height = height;
    output->scale = 1;  // logical pixels already
}
void XdgDone(void*, zxdg_output_v1*) {}
void XdgName(void*, zxdg_output_v1*, const char*) {}
void XdgDescription(void*, zxdg_output_v1*, const char*) {}
constexpr zxdg_output_v1_listener kXdgOutputListener = {XdgPosition, XdgSize, XdgDone, XdgName,
                                                        XdgDescription};

void RegistryGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                    std::uint32_t version) {
    static_cast<WaylandConnection*>(data)->Global(name, interface, version);
}
void RegistryGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    static_cast<WaylandConnection*>(data)->GlobalRemove(name);
}
constexpr wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open(const char* displayName, Needs needs,
                                                           std::string& whyNot) {
    const char* named = displayName != nullptr ? displayName : std::getenv("WAYLAND_DISPLAY");
    if (named == nullptr || *named == '\0') {
        whyNot = "no Wayland compositor (WAYLAND_DISPLAY is not set)";
        return nullptr;
    }
    wl_display* display = wl_display_connect(named);
    if (display == nullptr) {
        whyNot = std::string("cannot connect to the Wayland compositor \"") + named + "\"";
        return nullptr;
    }
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    if (!connection->Bind(needs, whyNot)) {
        return nullptr;
    }
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {}

bool WaylandConnection::Bind(Needs needs, std::string& whyNot) {
    needs_ = needs;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The first roundtrip brings the globals, the second the outputs' first descriptions.
    if (!Roundtrip() || !Roundtrip()) {
        whyNot = "the Wayland compositor closed the connection";
        return false;
    }
    const struct {
        Needs need;
        const void* bound;
        const char* name;
    } required[] = {
        {Needs::kVirtualKeyboard, keyboardManager_, zwp_virtual_keyboard_manager_v1_interface.name},
        {Needs::kVirtualPointer, pointerManager_, zwlr_virtual_pointer_manager_v1_interface.name},
        {Needs::kForeignToplevels, toplevelManagerName_ != 0 ? this : nullptr,
         zwlr_foreign_toplevel_manager_v1_interface.name},
    };
    for (const auto& global : required) {
        if (Has(needs, global.need) && global.bound == nullptr) {
            whyNot = MissingGlobalText(global.name);
            return false;
        }
    }
    if (seat_ == nullptr) {
        whyNot = "the Wayland compositor has no seat (no keyboard or pointer to act as)";
        return false;
    }
    return true;
}

std::string WaylandConnection::MissingGlobalText(const char* interfaceName) {
    return std::string("the Wayland compositor does not offer ") + interfaceName +
           " (wlroots compositors such as sway do)";
}

void WaylandConnection::Global(std::uint32_t name, const char* interface, std::uint32_t version) {
    const std::string_view offered(interface);
    if (offered == wl_seat_interface.name && seat_ == nullptr) {
        seat_ = BindGlobal<wl_seat>(registry_, name, &wl_seat_interface, version, kSeatVersion);
        wl_seat_add_listener(seat_, &kSeatListener, &seatCapabilities_);
    } else if (offered == zwp_virtual_keyboard_manager_v1_interface.name &&
               Has(needs_, Needs::kVirtualKeyboard)) {
        keyboardManager_ = BindGlobal<zwp_virtual_keyboard_manager_v1>(
            registry_, name, &zwp_virtual_keyboard_manager_v1_interface, version, 1);
    } else if (offered == zwlr_virtual_pointer_manager_v1_interface.name &&
               Has(needs_, Needs::kVirtualPointer)) {
        pointerManager_ = BindGlobal<zwlr_virtual_pointer_manager_v1>(
            registry_, name, &zwlr_virtual_pointer_manager_v1_interface, version,
            kVirtualPointerManagerVersion);
    } else if (offered == zwlr_foreign_toplevel_manager_v1_interface.name &&
               Has(needs_, Needs::kForeignToplevels)) {
        toplevelManagerName_ = name;
        toplevelManagerVersion_ = version;
    } else if (offered == zxdg_output_manager_v1_interface.name && Has(needs_, Needs::kOutputs)) {
        xdgOutputManager_ = BindGlobal<zxdg_output_manager_v1>(
            registry_, name, &zxdg_output_manager_v1_interface, version, kXdgOutputManagerVersion);
        for (const auto& output : outputs_) {
            WatchOutput(*output);
        }
    } else if (offered == wl_output_interface.name && Has(needs_, Needs::kOutputs)) {
        auto output = std::make_unique<OutputState>();
        output->mutex = &extentMutex_;
        output->name = name;
        output->output =
            BindGlobal<wl_output>(registry_, name, &wl_output_interface, version, kOutputVersion);
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        WatchOutput(*output);
        std::lock_guard lock(extentMutex_);
        outputs_.push_back(std::move(output));
    }
}

void WaylandConnection::WatchOutput(OutputState& output) {
    if (xdgOutputManager_ != nullptr && output.xdgOutput == nullptr) {
        output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputManager_, output.output);
        zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output);
    }
}

void WaylandConnection::GlobalRemove(std::uint32_t name) {
    std::lock_guard lock(extentMutex_);
    const auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                                   [name](const auto& output) { return output->name == name; });
    if (gone != outputs_.end()) {
        if ((*gone)->xdgOutput != nullptr) {
            zxdg_output_v1_destroy((*gone)->xdgOutput);
        }
        wl_output_destroy((*gone)->output);
        outputs_.erase(gone);
    }
}

WaylandConnection::~WaylandConnection() {
    for (const auto& output : outputs_) {
        if (output->xdgOutput != nullptr) {
            zxdg_output_v1_destroy(output->xdgOutput);
        }
        wl_output_destroy(output->output);
    }
    if (xdgOutputManager_ != nullptr) {
        zxdg_output_manager_v1_destroy(xdgOutputManager_);
    }
    if (pointerManager_ != nullptr) {
        zwlr_virtual_pointer_manager_v1_destroy(pointerManager_);
    }
    if (keyboardManager_ != nullptr) {
        zwp_virtual_keyboard_manager_v1_destroy(keyboardManager_);
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    wl_display_disconnect(display_);
}

zwlr_foreign_toplevel_manager_v1* WaylandConnection::BindForeignToplevelManager() {
    return BindGlobal<zwlr_foreign_toplevel_manager_v1>(
        registry_, toplevelManagerName_, &zwlr_foreign_toplevel_manager_v1_interface,
        toplevelManagerVersion_, kToplevelManagerVersion);
}

bool WaylandConnection::Roundtrip() {
    return wl_display_roundtrip(display_) >= 0;
}

LayoutExtent WaylandConnection::Extent() const {
    std::lock_guard lock(extentMutex_);
    bool any = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    for (const auto& output : outputs_) {
        if (output->width <= 0 || output->height <= 0) {
            continue;
        }
        const std::int32_t width = output->width / output->scale;
        const std::int32_t height = output->height / output->scale;
        left = any ? std::min(left, output->x) : output->x;
        top = any ? std::min(top, output->y) : output->y;
        right = any ? std::max(right, output->x + width) : output->x + width;
        bottom = any ? std::max(bottom, output->y + height) : output->y + height;
        any = true;
    }
    return LayoutExtent{left, top, right - left, bottom - top};
}

std::string WaylandConnection::SeatKeymap() {
    if (!Roundtrip() || !(seatCapabilities_ & WL_SEAT_CAPABILITY_KEYBOARD)) {
        return {};
    }
    std::string text;
    wl_keyboard* keyboard = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard, &kKeymapListener, &text);
    Roundtrip();
    if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
        wl_keyboard_release(keyboard);
    } else {
        wl_keyboard_destroy(keyboard);
    }
    return text;
}

}  // namespace platform_wayland
