#pragma once

// The exported interface of the key-posting library (libkeyposter.so, keyposter.dll): two
// functions with the C calling convention. On Windows keyposter.def exports them by name at
// ordinals 1 and 2.

#include <stdint.h>

#if defined(_WIN32)
#define KEYPOSTER_API
#define KEYPOSTER_CALL __cdecl
#else
#define KEYPOSTER_API __attribute__((visibility("default")))
#define KEYPOSTER_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

KEYPOSTER_API void KEYPOSTER_CALL SendKey(uint32_t key);
KEYPOSTER_API void KEYPOSTER_CALL SendKeys(uint32_t modifier, uint32_t key);

#ifdef __cplusplus
}
#endif
