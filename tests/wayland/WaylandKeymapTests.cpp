// The keymap Pindeck's virtual keyboard uploads: the user's own layout, with a key added for
// every keysym of the virtual-key table the layout lacks.

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/linux/VirtualKeyKeysyms.h"
#include "platform/wayland/WaylandKeymap.h"

namespace {

using platform_wayland::WaylandKeymap;

constexpr xkb_keycode_t kEvdevOffset = 8;
constexpr xkb_keysym_t kVendorFirst = 0x10080000;
constexpr xkb_keysym_t kVendorLast = 0x1008FFFF;

struct ContextFree {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapFree {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using Context = std::unique_ptr<xkb_context, ContextFree>;
using Keymap = std::unique_ptr<xkb_keymap, KeymapFree>;

// A user's keymap as the compositor would hand it over: the text of a layout from the system's
// XKB rules.
std::string LayoutText(xkb_context* context, const char* layout) {
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    const Keymap keymap(xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return {};
    }
    char* text = xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string copy = text;
    free(text);
    return copy;
}

// The keysym a key gives at its first level in the first layout (what it types unshifted).
xkb_keysym_t FirstLevelKeysym(xkb_keymap* keymap, xkb_keycode_t code) {
    const xkb_keysym_t* syms = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms) == 1 ? syms[0]
                                                                            : XKB_KEY_NoSymbol;
}

// Whether `keysym` is on key `code` at some level of the first layout.
bool KeyHas(xkb_keymap* keymap, xkb_keycode_t code, xkb_keysym_t keysym) {
    for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap, code, 0);
         ++level) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &syms) == 1 &&
            syms[0] == keysym) {
            return true;
        }
    }
    return false;
}

TEST(WaylandKeymap, KeepsTheUsersLayoutAndHoldsEveryKeysymOfTheVirtualKeys) {
    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    ASSERT_TRUE(context);
    const struct {
        const char* layout;
        std::uint32_t virtualKey;  // a letter whose key differs from the US layout's
        const char* keyName;       // the key the layout gives that letter
        bool addsKeys;             // the layout lacks keysyms of the table
    } cases[] = {
        {"us", 'Z', "AB01", true},   // it has no F13..F24 of its own
        {"de", 'Z', "AD06", true},   // Y and Z swapped
        {"fr", 'A', "AD01", true},   // AZERTY
        {"ru", 'Q', nullptr, true},  // no Latin letters at all: they are added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::string userText = LayoutText(context.get(), c.layout);
        ASSERT_FALSE(userText.empty()) << "the system's XKB data (xkb-data) lacks " << c.layout;
        std::string whyNot;
        const std::optional<WaylandKeymap> keymap = WaylandKeymap::Build(userText, whyNot);
        ASSERT_TRUE(keymap) << whyNot;
        EXPECT_EQ(keymap->AddedKeys() > 0, c.addsKeys);

        // What is uploaded compiles to the keymap the keys are looked up in.
        const Keymap uploaded(xkb_keymap_new_from_string(context.get(), keymap->Text().c_str(),
                                                         XKB_KEYMAP_FORMAT_TEXT_V1,
                                                         XKB_KEYMAP_COMPILE_NO_FLAGS));
        ASSERT_TRUE(uploaded);

        // Every key of the user's layout types what it typed before, but for the vendor keys
        // (XF86 media and launch keys, which Pindeck never sends), whose codes may carry added
        // keysyms when the layout leaves too few codes empty.
        const Keymap user(xkb_keymap_new_from_string(context.get(), userText.c_str(),
                                                     XKB_KEYMAP_FORMAT_TEXT_V1,
                                                     XKB_KEYMAP_COMPILE_NO_FLAGS));
        for (xkb_keycode_t code = xkb_keymap_min_keycode(user.get());
             code <= xkb_keymap_max_keycode(user.get()); ++code) {
            const xkb_keysym_t before = FirstLevelKeysym(user.get(), code);
            if (xkb_keymap_num_layouts_for_key(user.get(), code) > 0 &&
                (before < kVendorFirst || before > kVendorLast)) {
                EXPECT_EQ(FirstLevelKeysym(uploaded.get(), code),
                          FirstLevelKeysym(user.get(), code))
                    << "key " << code;
            }
        }

        // Every virtual key with a keysym presses a key that has it, below X's last key code.
        for (std::uint32_t vk = 0; vk < 256; ++vk) {
            const platform_linux::Keysym keysym = platform_linux::KeysymsForVirtualKey(vk).key;
            if (keysym == platform_linux::kNoKeysym) {
                continue;
            }
            const std::uint32_t key = keymap->KeyForVirtualKey(vk);
            ASSERT_NE(key, 0u) << "virtual key " << vk;
            EXPECT_LE(key + kEvdevOffset, 255u) << "virtual key " << vk;
            EXPECT_TRUE(KeyHas(uploaded.get(), key + kEvdevOffset, keysym)) << "virtual key " << vk;
        }
        if (c.keyName != nullptr) {
            EXPECT_EQ(keymap->KeyForVirtualKey(c.virtualKey) + kEvdevOffset,
                      xkb_keymap_key_by_name(uploaded.get(), c.keyName));
        }
    }
}

TEST(WaylandKeymap, FindsScanCodesByKeyPositionWhateverTheLayout) {
    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    std::string whyNot;
    const std::optional<WaylandKeymap> keymap =
        WaylandKeymap::Build(LayoutText(context.get(), "de"), whyNot);
    ASSERT_TRUE(keymap) << whyNot;
    const Keymap uploaded(xkb_keymap_new_from_string(context.get(), keymap->Text().c_str(),
                                                     XKB_KEYMAP_FORMAT_TEXT_V1,
                                                     XKB_KEYMAP_COMPILE_NO_FLAGS));
    const struct {
        std::uint16_t scanCode;
        bool extended;
        const char* keyName;  // 0 expected when null
    } cases[] = {
        {0x2C, false, "AB01"},   // the key left of X: "y" on a German layout
        {0x48, false, "KP8"},    // keypad 8
        {0x48, true, "UP"},      // E0 48: the Up arrow
        {0xE048, false, "UP"},   // E0 written in the high byte
        {0x1D, true, "RCTL"},    // E0 1D: Right Ctrl
        {0x02, true, nullptr},   // no E0 variant of the 1 key
        {0x7F, false, nullptr},  // beyond the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanCode);
        const std::uint32_t key = keymap->KeyForScanCode(c.scanCode, c.extended);
        if (c.keyName == nullptr) {
            EXPECT_EQ(key, 0u);
        } else {
            EXPECT_EQ(key + kEvdevOffset, xkb_keymap_key_by_name(uploaded.get(), c.keyName));
        }
    }
}

TEST(WaylandKeymap, RefusesALayoutLibxkbcommonCannotRead) {
    std::string whyNot;
    EXPECT_FALSE(WaylandKeymap::Build("xkb_keymap { this is no keymap", whyNot));
    EXPECT_EQ(whyNot, "libxkbcommon cannot compile the seat's keyboard layout");
}

}  // namespace
