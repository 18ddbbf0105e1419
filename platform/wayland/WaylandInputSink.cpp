#include "WaylandInputSink.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include "WaylandConnection.h"
#include "WaylandKeymap.h"
#include "engine/platform/ScanCodes.h"
#include "platform/linux/AbsoluteGridInverse.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace platform_wayland {
namespace {

using Tambo::platform::InputRecord;
using Tambo::platform::InputSink;
using Tambo::platform::KeyboardRecord;
using Tambo::platform::KEYEVENTF_EXTENDEDKEY;
using Tambo::platform::KEYEVENTF_KEYUP;
using Tambo::platform::KEYEVENTF_SCANCODE;
using Tambo::platform::MOUSEEVENTF_ABSOLUTE;
using Tambo::platform::MOUSEEVENTF_LEFTDOWN;
using Tambo::platform::MOUSEEVENTF_LEFTUP;
using Tambo::platform::MOUSEEVENTF_MOVE;
using Tambo::platform::MOUSEEVENTF_RIGHTDOWN;
using Tambo::platform::MOUSEEVENTF_RIGHTUP;
using Tambo::platform::MouseRecord;

struct ButtonFlag {
    std::uint32_t flag;
    std::uint32_t button;  // evdev button code
    bool press;
};

// In the order a record's button flags take effect.
constexpr ButtonFlag kButtonFlags[] = {
    {MOUSEEVENTF_LEFTDOWN, BTN_LEFT, true},
    {MOUSEEVENTF_LEFTUP, BTN_LEFT, false},
    {MOUSEEVENTF_RIGHTDOWN, BTN_RIGHT, true},
    {MOUSEEVENTF_RIGHTUP, BTN_RIGHT, false},
};

// Event times in milliseconds of the monotonic clock, as input devices stamp theirs.
std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A file holding the keymap text and its terminating NUL, as the protocol passes keymaps.
int KeymapFile(const std::string& text) {
    const int fd = memfd_create("pindeck-keymap", MFD_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const char* data = text.c_str();
    std::size_t left = text.size() + 1;
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written <= 0) {
            close(fd);
            return -1;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return fd;
}

struct StateFree {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

// The modifiers a virtual keyboard reports with its keys (the compositor does not work them out
// from the keys of a virtual keyboard).
struct Modifiers {
    std::uint32_t depressed = 0;
    std::uint32_t latched = 0;
    std::uint32_t locked = 0;
    std::uint32_t group = 0;

    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

class WaylandInputSink final : public InputSink {
public:
    WaylandInputSink(std::unique_ptr<WaylandConnection> connection, WaylandKeymap keymap,
                     int keymapFd)
        : connection_(std::move(connection)),
          keymap_(std::move(keymap)),
          state_(xkb_state_new(keymap_.Keymap())) {
        wl_seat* seat = connection_->Seat();
        if (connection_->VirtualKeyboardManager() != nullptr) {
            keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
                connection_->VirtualKeyboardManager(), seat);
            zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymapFd,
                                           static_cast<std::uint32_t>(keymap_.Text().size() + 1));
        }
        close(keymapFd);
        if (connection_->VirtualPointerManager() != nullptr) {
            pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
                connection_->VirtualPointerManager(), seat);
        }
        // The compositor has the keymap before the first key: a key sent together with the
        // keymap it needs may reach the program in front before the keymap does, and be lost.
        connection_->Roundtrip();
    }

    ~WaylandInputSink() override {
        if (keyboard_ != nullptr) {
            zwp_virtual_keyboard_v1_destroy(keyboard_);
        }
        if (pointer_ != nullptr) {
            zwlr_virtual_pointer_v1_destroy(pointer_);
        }
        connection_->Roundtrip();
    }

    // The records go out in order under one lock, so groups from different threads never
    // interleave; the roundtrip makes the compositor handle them (and hand them to the program
    // in front) before the call returns, so what is sent next comes after them.
    void Send(std::span<const InputRecord> records) override {
        std::lock_guard lock(mutex_);
        for (const InputRecord& record : records) {
            std::visit([this](const auto& r) { Inject(r); }, record);
        }
        connection_->Roundtrip();
    }

    std::uint16_t ScanCodeForVirtualKey(std::uint32_t virtualKey) const override {
        return Tambo::platform::Set1ScanCodeForVirtualKey(virtualKey);
    }

    int ScreenWidth() const override { return connection_->Extent().width; }
    int ScreenHeight() const override { return connection_->Extent().height; }

private:
    // A record sent by virtual key names its key by the virtual key alone; a scan-code record by
    // the scan code, with the extended flag choosing the E0 variant. Keys the keymap lacks are
    // skipped, as on X11.
    void Inject(const KeyboardRecord& record) {
        if (keyboard_ == nullptr) {
            return;
        }
        const std::uint32_t key =
            (record.flags & KEYEVENTF_SCANCODE)
                ? keymap_.KeyForScanCode(record.scanCode,
                                         (record.flags & KEYEVENTF_EXTENDEDKEY) != 0)
                : keymap_.KeyForVirtualKey(record.virtualKey);
        if (key == 0) {
            return;
        }
        const bool press = (record.flags & KEYEVENTF_KEYUP) == 0;
        zwp_virtual_keyboard_v1_key(
            keyboard_, NowMs(), key,
            press ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        // XKB key codes are evdev codes plus 8.
        xkb_state_update_key(state_.get(), key + 8, press ? XKB_KEY_DOWN : XKB_KEY_UP);
        const Modifiers now{xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED),
                            xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LATCHED),
                            xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
                            xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_EFFECTIVE)};
        if (now != modifiers_) {
            modifiers_ = now;
            zwp_virtual_keyboard_v1_modifiers(keyboard_, now.depressed, now.latched, now.locked,
                                              now.group);
        }
    }

    // The move comes first, then the buttons, in the order of their flag bits; one frame ends
    // the record.
    void Inject(const MouseRecord& record) {
        if (pointer_ == nullptr) {
            return;
        }
        const std::uint32_t time = NowMs();
        if (record.flags & MOUSEEVENTF_MOVE) {
            if (record.flags & MOUSEEVENTF_ABSOLUTE) {
                const LayoutExtent extent = connection_->Extent();
                if (extent.width > 0 && extent.height > 0) {
                    zwlr_virtual_pointer_v1_motion_absolute(
                        pointer_, time,
                        static_cast<std::uint32_t>(
                            platform_linux::PixelForAbsoluteGrid(extent.width, record.dx)),
                        static_cast<std::uint32_t>(
                            platform_linux::PixelForAbsoluteGrid(extent.height, record.dy)),
                        static_cast<std::uint32_t>(extent.width),
                        static_cast<std::uint32_t>(extent.height));
                }
            } else {
                zwlr_virtual_pointer_v1_motion(pointer_, time, wl_fixed_from_int(record.dx),
                                               wl_fixed_from_int(record.dy));
            }
        }
        for (const ButtonFlag& button : kButtonFlags) {
            if (record.flags & button.flag) {
                zwlr_virtual_pointer_v1_button(pointer_, time, button.button,
                                               button.press ? WL_POINTER_BUTTON_STATE_PRESSED
                                                            : WL_POINTER_BUTTON_STATE_RELEASED);
            }
        }
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

    std::mutex mutex_;  // guards the connection's requests and the key state
    const std::unique_ptr<WaylandConnection> connection_;
    const WaylandKeymap keymap_;
    const std::unique_ptr<xkb_state, StateFree> state_;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    Modifiers modifiers_;
};

}  // namespace

std::shared_ptr<InputSink> OpenWaylandInputSink(const char* displayName, std::string& whyNot) {
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open(
        displayName, Needs::kVirtualKeyboard | Needs::kVirtualPointer | Needs::kOutputs, whyNot);
    if (!connection) {
        return nullptr;
    }
    std::optional<WaylandKeymap> keymap = WaylandKeymap::Build(connection->SeatKeymap(), whyNot);
    if (!keymap) {
        return nullptr;
    }
    const int fd = KeymapFile(keymap->Text());
    if (fd < 0) {
        whyNot = "cannot hand the keyboard layout to the compositor (memfd_create failed)";
        return nullptr;
    }
    return std::make_shared<WaylandInputSink>(std::move(connection), std::move(*keymap), fd);
}

}  // namespace platform_wayland
