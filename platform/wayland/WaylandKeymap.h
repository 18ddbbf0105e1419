#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct xkb_context;
struct xkb_keymap;

namespace platform_wayland {

// The keymap Pindeck's virtual keyboard uploads, and which key of it each virtual key and scan
// code presses. It is the user's own layout (the keymap the seat's keyboard has, so letters and
// punctuation follow that layout as they do on X11 and Windows, and nothing changes for the
// user when the compositor hands it to the program in front), with one key added for each
// keysym of the virtual-key table the layout lacks (F13 to F24, the keypad's separator, Latin
// letters on a Cyrillic layout, ...), on key codes the layout leaves empty. Keys are evdev codes,
// as the virtual-keyboard protocol takes them; 0 stands for "no key".
class WaylandKeymap {
public:
    // Built on `userKeymap` (XKB text; empty: libxkbcommon's default keymap, which follows the
    // XKB_DEFAULT_* variables). Empty, with a one-line reason in `whyNot`, when libxkbcommon
    // cannot compile it.
    static std::optional<WaylandKeymap> Build(std::string_view userKeymap, std::string& whyNot);

    // The XKB text to upload.
    const std::string& Text() const { return text_; }
    // The compiled keymap, for following the modifiers the keys set.
    xkb_keymap* Keymap() const { return keymap_.get(); }

    // The key the layout gives the virtual key's keysym (at its lowest shift level, as X11's
    // XKeysymToKeycode finds it).
    std::uint32_t KeyForVirtualKey(std::uint32_t virtualKey) const;
    // The physical key of a set-1 scan code, found by its XKB name whatever the layout;
    // `extended`, or an E0 high byte (0xE048), selects the E0 variant.
    std::uint32_t KeyForScanCode(std::uint16_t scanCode, bool extended) const;
    // How many keys were added to the user's layout.
    int AddedKeys() const { return addedKeys_; }

private:
    struct ContextFree {
        void operator()(xkb_context* context) const;
    };
    struct KeymapFree {
        void operator()(xkb_keymap* keymap) const;
    };

    WaylandKeymap() = default;
    void ReadKeys();

    std::unique_ptr<xkb_context, ContextFree> context_;
    std::unique_ptr<xkb_keymap, KeymapFree> keymap_;
    std::string text_;
    int addedKeys_ = 0;
    std::array<std::uint32_t, 256> virtualKeys_{};
    // Indexed by plain scan code, then by extended (0 or 1).
    std::array<std::array<std::uint32_t, 2>, 128> scanCodes_{};
};

}  // namespace platform_wayland
