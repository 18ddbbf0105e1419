#include "WaylandKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "platform/linux/ScanCodeKeyNames.h"
#include "platform/linux/VirtualKeyKeysyms.h"

namespace platform_wayland {
namespace {

constexpr std::uint16_t kExtendedPrefix = 0xE0;
// Wayland keys are evdev codes, XKB keycodes are those plus 8.
constexpr xkb_keycode_t kEvdevOffset = 8;
// Xwayland hands keys on to X programs, whose key codes end at 255: added keys stay below.
constexpr xkb_keycode_t kLastXKeycode = 255;

// The key code of `keysym` in the first layout, at the lowest level any key has it there; 0 for
// none. Levels first, then key codes, as X11's XKeysymToKeycode searches.
xkb_keycode_t KeycodeOf(xkb_keymap* keymap, xkb_keysym_t keysym) {
    const xkb_keycode_t min = xkb_keymap_min_keycode(keymap);
    const xkb_keycode_t max = xkb_keymap_max_keycode(keymap);
    for (xkb_level_index_t level = 0; level < 8; ++level) {
        for (xkb_keycode_t code = min; code <= max; ++code) {
            if (xkb_keymap_num_layouts_for_key(keymap, code) == 0 ||
                level >= xkb_keymap_num_levels_for_key(keymap, code, 0)) {
                continue;
            }
            const xkb_keysym_t* syms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &syms) == 1 &&
                syms[0] == keysym) {
                return code;
            }
        }
    }
    return 0;
}

// The keysyms of the virtual-key table that `keymap` has no key for, each once.
std::vector<xkb_keysym_t> MissingKeysyms(xkb_keymap* keymap) {
    std::set<xkb_keysym_t> missing;
    for (std::uint32_t vk = 0; vk < 256; ++vk) {
        const platform_linux::VirtualKeyKeysyms keysyms = platform_linux::KeysymsForVirtualKey(vk);
        for (const platform_linux::Keysym keysym : {keysyms.key, keysyms.otherSide}) {
            if (keysym != platform_linux::kNoKeysym && KeycodeOf(keymap, keysym) == 0) {
                missing.insert(keysym);
            }
        }
    }
    return {missing.begin(), missing.end()};
}

// Where `lines` go in the section that starts with `section`: right after its opening brace, or
// (`atEnd`) right before its closing one, where a key's definition replaces an earlier one.
// Braces inside quoted names are skipped.
bool InsertIntoSection(std::string& text, std::string_view section, const std::string& lines,
                       bool atEnd) {
    const std::size_t start = text.find(section);
    const std::size_t open = start == std::string::npos ? start : text.find('{', start);
    if (open == std::string::npos) {
        return false;
    }
    if (!atEnd) {
        text.insert(open + 1, lines);
        return true;
    }
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && text[i] == '{') {
            ++depth;
        } else if (!quoted && text[i] == '}' && --depth == 0) {
            text.insert(i, lines);
            return true;
        }
    }
    return false;
}

// Vendor keysyms (XF86's media and launch keys), which Pindeck never sends: a key that gives
// nothing else may carry an added keysym in Pindeck's keymap, which types through Pindeck's
// virtual keyboard only.
bool OnlyVendorKeysyms(xkb_keymap* keymap, xkb_keycode_t code) {
    constexpr xkb_keysym_t kVendorFirst = 0x10080000;
    constexpr xkb_keysym_t kVendorLast = 0x1008FFFF;
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts_for_key(keymap, code);
         ++layout) {
        for (xkb_level_index_t level = 0;
             level < xkb_keymap_num_levels_for_key(keymap, code, layout); ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &syms);
            for (int i = 0; i < count; ++i) {
                if (syms[i] < kVendorFirst || syms[i] > kVendorLast) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The key codes the added keysyms may go on, best first: those the keymap leaves without
// symbols, then those with vendor keysyms only. Below 256 for Xwayland.
std::vector<xkb_keycode_t> FreeKeycodes(xkb_keymap* keymap) {
    std::vector<xkb_keycode_t> empty;
    std::vector<xkb_keycode_t> vendor;
    const xkb_keycode_t max = std::min(xkb_keymap_max_keycode(keymap), kLastXKeycode);
    for (xkb_keycode_t code = kEvdevOffset + 1; code <= max; ++code) {
        if (xkb_keymap_num_layouts_for_key(keymap, code) == 0) {
            empty.push_back(code);
        } else if (OnlyVendorKeysyms(keymap, code) && xkb_keymap_key_get_name(keymap, code)) {
            vendor.push_back(code);
        }
    }
    empty.insert(empty.end(), vendor.begin(), vendor.end());
    return empty;
}

// `text` with a key for each of `keysyms` on a free key code (keeping the code's name where the
// keymap names it). Keysyms that find no free code are left out. Empty when the text cannot be
// edited.
std::optional<std::string> WithAddedKeys(std::string text, xkb_keymap* keymap,
                                         const std::vector<xkb_keysym_t>& keysyms) {
    std::string names;
    std::string symbols;
    auto next = keysyms.begin();
    for (const xkb_keycode_t code : FreeKeycodes(keymap)) {
        if (next == keysyms.end()) {
            break;
        }
        std::string name;
        if (const char* existing = xkb_keymap_key_get_name(keymap, code)) {
            name = existing;
        } else {
            name = "PD" + std::to_string(code);
            names += "\n\t\t<" + name + "> = " + std::to_string(code) + ";";
        }
        char keysymName[64];
        xkb_keysym_get_name(*next++, keysymName, sizeof keysymName);
        // One level of its own (the type ONE_LEVEL), whatever the key had before.
        symbols +=
            "\n\treplace key <" + name + "> { type= \"ONE_LEVEL\", [ " + keysymName + " ] };";
    }
    if (!InsertIntoSection(text, "xkb_keycodes", names + "\n", false) ||
        !InsertIntoSection(text, "xkb_symbols", symbols + "\n", true)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

void WaylandKeymap::ContextFree::operator()(xkb_context* context) const {
    xkb_context_unref(context);
}

void WaylandKeymap::KeymapFree::operator()(xkb_keymap* keymap) const {
    xkb_keymap_unref(keymap);
}

std::optional<WaylandKeymap> WaylandKeymap::Build(std::string_view userKeymap,
                                                  std::string& whyNot) {
    WaylandKeymap built;
    built.context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!built.context_) {
        whyNot = "libxkbcommon cannot start";
        return std::nullopt;
    }
    xkb_keymap* user =
        userKeymap.empty()
            ? xkb_keymap_new_from_names(built.context_.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)
            : xkb_keymap_new_from_buffer(built.context_.get(), userKeymap.data(), userKeymap.size(),
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (user == nullptr) {
        whyNot = userKeymap.empty() ? "libxkbcommon cannot compile the default keyboard layout"
                                    : "libxkbcommon cannot compile the seat's keyboard layout";
        return std::nullopt;
    }
    built.keymap_.reset(user);
    char* userText = xkb_keymap_get_as_string(user, XKB_KEYMAP_FORMAT_TEXT_V1);
    built.text_ = userText != nullptr ? userText : "";
    free(userText);

    const std::vector<xkb_keysym_t> missing = MissingKeysyms(user);
    if (!missing.empty()) {
        const std::optional<std::string> extended = WithAddedKeys(built.text_, user, missing);
        xkb_keymap* compiled =
            extended
                ? xkb_keymap_new_from_string(built.context_.get(), extended->c_str(),
                                             XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)
                : nullptr;
        // Without the additions the user's layout still serves every key it has.
        if (compiled != nullptr) {
            built.keymap_.reset(compiled);
            char* text = xkb_keymap_get_as_string(compiled, XKB_KEYMAP_FORMAT_TEXT_V1);
            built.text_ = text != nullptr ? text : "";
            free(text);
            built.addedKeys_ = static_cast<int>(missing.size() - MissingKeysyms(compiled).size());
        }
    }
    built.ReadKeys();
    return built;
}

void WaylandKeymap::ReadKeys() {
    xkb_keymap* keymap = keymap_.get();
    for (std::uint32_t vk = 0; vk < virtualKeys_.size(); ++vk) {
        const platform_linux::Keysym keysym = platform_linux::KeysymsForVirtualKey(vk).key;
        if (keysym != platform_linux::kNoKeysym) {
            const xkb_keycode_t code = KeycodeOf(keymap, keysym);
            virtualKeys_[vk] = code >= kEvdevOffset ? code - kEvdevOffset : 0;
        }
    }
    for (std::uint8_t scan = 0; scan < scanCodes_.size(); ++scan) {
        for (const bool extended : {false, true}) {
            const std::string_view name = platform_linux::XkbKeyNameForScanCode(scan, extended);
            if (name.empty()) {
                continue;
            }
            const xkb_keycode_t code = xkb_keymap_key_by_name(keymap, std::string(name).c_str());
            scanCodes_[scan][extended ? 1 : 0] =
                code >= kEvdevOffset && code != XKB_KEYCODE_INVALID ? code - kEvdevOffset : 0;
        }
    }
}

std::uint32_t WaylandKeymap::KeyForVirtualKey(std::uint32_t virtualKey) const {
    return virtualKey < virtualKeys_.size() ? virtualKeys_[virtualKey] : 0;
}

std::uint32_t WaylandKeymap::KeyForScanCode(std::uint16_t scanCode, bool extended) const {
    if ((scanCode >> 8) == kExtendedPrefix) {
        extended = true;
        scanCode &= 0xFF;
    }
    return scanCode < scanCodes_.size() ? scanCodes_[scanCode][extended ? 1 : 0] : 0;
}

}  // namespace platform_wayland
