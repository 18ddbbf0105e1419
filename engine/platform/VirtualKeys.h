#pragma once

#include <cstdint>

// The virtual-key codes the program speaks by name: Windows' values, the engine's key language on
// every system (profile files hold them, the backends map them to their own keys). Letters and
// digits are their own capital ASCII characters ('A' is 65, '0' is 48) and need no name here.
namespace Tambo::platform::vk {

inline constexpr std::uint32_t kLeftButton = 1;
inline constexpr std::uint32_t kRightButton = 2;
inline constexpr std::uint32_t kEnter = 13;
inline constexpr std::uint32_t kShift = 16;  // either Shift key
inline constexpr std::uint32_t kAlt = 18;    // either Alt key
inline constexpr std::uint32_t kCapsLock = 20;
inline constexpr std::uint32_t kEscape = 27;
inline constexpr std::uint32_t kSpace = 32;
inline constexpr std::uint32_t kLeft = 37;
inline constexpr std::uint32_t kUp = 38;
inline constexpr std::uint32_t kRight = 39;
inline constexpr std::uint32_t kDown = 40;
inline constexpr std::uint32_t kLeftShift = 160;
inline constexpr std::uint32_t kLeftCtrl = 162;
inline constexpr std::uint32_t kLeftAlt = 164;
inline constexpr std::uint32_t kComma = 188;
inline constexpr std::uint32_t kMinus = 189;
inline constexpr std::uint32_t kPeriod = 190;
inline constexpr std::uint32_t kGrave = 192;

// F1 is 112, F24 135.
constexpr std::uint32_t F(std::uint32_t number) {
    return 111 + number;
}

}  // namespace Tambo::platform::vk
