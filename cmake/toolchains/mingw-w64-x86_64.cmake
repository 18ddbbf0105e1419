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

# Prefixes given with -DCMAKE_PREFIX_PATH (such as the Qt that scripts/build-qt-windows builds)
# hold packages of the target too, so each becomes a search root as well. CMake re-roots a search
# prefix that equals a root into a path that does not exist, so the prefix searched in each is its
# lib/cmake folder, where the packages' config files are. Only what the user passed counts: the
# toolchain file is read again for every try_compile and by Qt's own build, which set the
# variable themselves.
if(DEFINED CACHE{CMAKE_PREFIX_PATH})
    set(pindeck_user_prefixes "$CACHE{CMAKE_PREFIX_PATH}")
    set(CMAKE_PREFIX_PATH "${pindeck_user_prefixes}")
    foreach(pindeck_prefix IN LISTS pindeck_user_prefixes)
        list(APPEND CMAKE_FIND_ROOT_PATH "${pindeck_prefix}")
        list(APPEND CMAKE_PREFIX_PATH "${pindeck_prefix}/lib/cmake")
    endforeach()
    list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
    list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
endif()
