# The third-party code of a Windows cross build, all from Debian packages of the build machine:
# the header-only libraries (nlohmann-json, utfcpp, CLI11) and GoogleTest built from the sources
# the `googletest` package ships.
#
# The headers live in /usr/include beside the Linux C library, which must never reach the cross
# compiler's search path (it would shadow the mingw headers). So each library's own folder is
# linked into a folder of the build tree that holds nothing else.

set(PINDECK_HOST_INCLUDE /usr/include CACHE PATH "Where the header-only libraries are installed")
set(_pindeck_headers ${PROJECT_BINARY_DIR}/third-party-headers)

function(_pindeck_header_library target folder probe)
    if(NOT EXISTS ${PINDECK_HOST_INCLUDE}/${folder}/${probe})
        message(FATAL_ERROR "${PINDECK_HOST_INCLUDE}/${folder}/${probe} is missing; "
                            "run scripts/install-deps")
    endif()
    file(MAKE_DIRECTORY ${_pindeck_headers})
    file(CREATE_LINK ${PINDECK_HOST_INCLUDE}/${folder} ${_pindeck_headers}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${_pindeck_headers})
endfunction()

_pindeck_header_library(nlohmann_json::nlohmann_json nlohmann json.hpp)
_pindeck_header_library(CLI11::CLI11 CLI CLI.hpp)

# utfcpp's folder holds only its own headers (utf8.h, utf8/), so it is used in place.
if(NOT EXISTS ${PINDECK_HOST_INCLUDE}/utf8cpp/utf8.h)
    message(FATAL_ERROR "${PINDECK_HOST_INCLUDE}/utf8cpp/utf8.h is missing; run scripts/install-deps")
endif()
add_library(utf8cpp INTERFACE IMPORTED GLOBAL)
target_include_directories(utf8cpp SYSTEM INTERFACE ${PINDECK_HOST_INCLUDE}/utf8cpp)

if(PINDECK_BUILD_TESTS)
    set(PINDECK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    if(NOT EXISTS ${PINDECK_GOOGLETEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "${PINDECK_GOOGLETEST_SOURCE} is missing; run scripts/install-deps")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${PINDECK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # GoogleTest's own build names its targets GTest::gtest, GTest::gmock, ... as the installed
    # package does.
endif()
