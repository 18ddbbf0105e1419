#pragma once

#include <cstdint>

namespace platform_linux {

// A keysym as X11 and XKB (libxkbcommon) number them; 0 is X's NoSymbol.
using Keysym = std::uint32_t;
inline constexpr Keysym kNoKeysym = 0;

// The keysyms of a Windows virtual key on a US layout. `key` is the one injected for it;
// `otherSide` is the right-hand twin that also counts as the key when its state is asked for
// (Shift, Ctrl and Alt without a side are either key). kNoKeysym where there is none.
struct VirtualKeyKeysyms {
    Keysym key = kNoKeysym;
    Keysym otherSide = kNoKeysym;
};

// Letters map to their lower-case keysym and the numeric-keypad keys to the keypad's digits
// and operators, so that the key found for them is the physical key a Windows keyboard would
// press. A virtual key without an X counterpart gives kNoKeysym.
VirtualKeyKeysyms KeysymsForVirtualKey(std::uint32_t virtualKey);

}  // namespace platform_linux
