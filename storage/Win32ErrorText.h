#pragma once

#include <string>

namespace storage {

// The text of a Win32 error code. The errors a data file write meets are worded as the C library
// words them on Linux ("No such file or directory", "No space left on device", ...), so messages
// read the same on both systems; any other error is the system's own text, in UTF-8.
std::string Win32ErrorText(unsigned long error);

}  // namespace storage
