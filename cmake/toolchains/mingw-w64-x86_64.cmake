# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, so that
# std::thread, std::mutex and std::jthread work). Programs are linked statically, so they need no
# mingw runtime DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PINDECK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PINDECK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PINDECK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PINDECK_MINGW_PREFIX}-windres)

# Libraries and headers of the target come from the mingw sysroot; programs run on the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${PINDECK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
