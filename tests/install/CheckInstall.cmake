# Installs the build into a scratch DESTDIR and runs the installed pindeckctl from there: it
# must find its library beside itself (bin/../lib), not in the build tree.
# -DBUILD_DIR=... -DSCRATCH=...
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/pindeck
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(prefix "${SCRATCH}/opt/pindeck")
set(files bin/pindeckctl lib/libkeyposter.so lib/libpindeck_sdl_joystick.so)
if(WINDOW)
    list(APPEND files bin/pindeck share/applications/pindeck.desktop
        share/icons/hicolor/scalable/apps/pindeck.svg)
endif()
foreach(file ${files})
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()
# The build tree must not be what the installed programs use.
set(programs pindeckctl)
if(WINDOW)
    list(APPEND programs pindeck)
endif()
foreach(program ${programs})
    execute_process(COMMAND ldd "${prefix}/bin/${program}" OUTPUT_VARIABLE libraries)
    string(REGEX MATCH "libkeyposter.so => ([^ ]+)" found "${libraries}")
    if(NOT CMAKE_MATCH_1 STREQUAL "${prefix}/bin/../lib/libkeyposter.so")
        message(FATAL_ERROR "installed ${program} loads its library from '${CMAKE_MATCH_1}'")
    endif()
endforeach()
if(WINDOW)
    file(READ "${prefix}/share/applications/pindeck.desktop" entry)
    foreach(line "Name=Pindeck" "Exec=pindeck" "Icon=pindeck" "Categories=Utility;Game;")
        if(NOT entry MATCHES "(^|\n)${line}\n")
            message(FATAL_ERROR "pindeck.desktop lacks the line ${line}")
        endif()
    endforeach()
endif()
execute_process(COMMAND "${prefix}/bin/pindeckctl" --version
    OUTPUT_VARIABLE version RESULT_VARIABLE ran)
if(NOT ran EQUAL 0 OR NOT version MATCHES "^pindeckctl [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "installed pindeckctl --version: ${ran} '${version}'")
endif()
execute_process(COMMAND "${prefix}/bin/pindeckctl" play --dry-run "DP 162 77"
    OUTPUT_VARIABLE played RESULT_VARIABLE ran)
if(NOT ran EQUAL 0 OR NOT played STREQUAL "post \"^m\"\n")
    message(FATAL_ERROR "installed pindeckctl play: ${ran} '${played}'")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
