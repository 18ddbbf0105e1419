# Warnings as errors on our own targets only; third-party headers come in as SYSTEM.
# GCC and Clang (Linux, MinGW) are the compilers every build here uses. MSVC gets its own
# spelling of the same level, and source files read as UTF-8, but not warnings as errors: no MSVC
# build has been made here, so its warnings have never been looked at.
function(pindeck_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8 /Zc:__cplusplus)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    endif()
endfunction()
