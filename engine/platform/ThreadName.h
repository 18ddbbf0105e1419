#pragma once

namespace Tambo {

// Names the calling thread (at most 15 characters show on Linux), so a debugger, `top -H` or a
// crash report tells the engine's threads apart. Does nothing where the system has no names.
void NameThisThread(const char* name);

}  // namespace Tambo
