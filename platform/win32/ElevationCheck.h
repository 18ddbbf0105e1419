#pragma once

#include <cstdint>

namespace platform_win32 {

// Whether this process runs elevated (as administrator, past User Account Control).
bool IsThisProcessElevated();

// Whether process `pid` runs elevated. Windows keeps input of a process that is not elevated from
// reaching an elevated one, so such a program in front gets none of the box's keys. A process
// this one may not even look at counts as elevated when this one is not; a process that is gone
// does not.
bool IsProcessElevated(std::uint32_t pid);

}  // namespace platform_win32
