# What the window needs beside pindeck.exe on Windows, as Qt's own deployment tool would gather it
# for this program: Qt's DLLs, the platform plugin, the JPEG image plugin (some of the program's
# pictures are JPEG files) and, in a MinGW build, the C++ runtime DLLs that Qt's DLLs and the
# window use. Two users:
#   - the build tree: the files are copied beside the programs in bin/, so the window and its
#     Qt tests run from there (under Wine, through the CMake emulator, too). The tests also get
#     Qt Test and the offscreen platform plugin.
#   - `cmake --install`: the deploy folder, pindeck.exe with everything it needs.

# The file of an imported Qt target, as a generator expression: the DLL of the configuration
# being built (a Qt for MSVC ships debug and release DLLs side by side).
function(_pindeck_qt_file target out)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "${target} is missing; is the Qt for Windows complete?")
    endif()
    set(${out} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
endfunction()

# MinGW's C++ runtime as the compiler links it: the compiler names the file it would use; a
# native MSYS2 compiler keeps them in its own bin folder instead.
function(_pindeck_mingw_runtime_dll name out)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
        find_file(path_${name} ${name} HINTS ${compiler_dir} NO_CACHE NO_CMAKE_FIND_ROOT_PATH)
        set(path "${path_${name}}")
    endif()
    if(NOT path OR NOT EXISTS "${path}")
        message(FATAL_ERROR "the MinGW runtime ${name} was not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Folder in the program's folder -> files, for the window and for its tests.
set(_pindeck_window_dlls)
foreach(module Core Gui Widgets)
    _pindeck_qt_file(Qt6::${module} file)
    list(APPEND _pindeck_window_dlls "${file}")
endforeach()
if(MINGW)
    foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        _pindeck_mingw_runtime_dll(${name} file)
        list(APPEND _pindeck_window_dlls "${file}")
    endforeach()
endif()
_pindeck_qt_file(Qt6::QWindowsIntegrationPlugin pindeck_platform_plugin)
_pindeck_qt_file(Qt6::QJpegPlugin pindeck_jpeg_plugin)
_pindeck_qt_file(Qt6::Test pindeck_test_dll)
_pindeck_qt_file(Qt6::QOffscreenIntegrationPlugin pindeck_offscreen_plugin)

# The build tree: copied on every build, each file only when it differs (the Qt DLLs' names
# depend on the configuration built, so they are not known when CMake writes the build files).
set(_pindeck_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_custom_target(pindeck_qt_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory
            "${_pindeck_bin}/platforms" "${_pindeck_bin}/imageformats"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${_pindeck_window_dlls} "${pindeck_test_dll}" "${_pindeck_bin}/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            "${pindeck_platform_plugin}" "${pindeck_offscreen_plugin}" "${_pindeck_bin}/platforms/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            "${pindeck_jpeg_plugin}" "${_pindeck_bin}/imageformats/"
    COMMENT "Copying Qt's DLLs and plugins beside the programs"
    VERBATIM)

# The deploy folder: `cmake --install BUILD --prefix FOLDER` puts the programs, keyposter.dll and
# these in FOLDER.
install(FILES ${_pindeck_window_dlls} DESTINATION ${PINDECK_INSTALL_BINDIR})
install(FILES ${pindeck_platform_plugin} DESTINATION ${PINDECK_INSTALL_BINDIR}/platforms)
install(FILES ${pindeck_jpeg_plugin} DESTINATION ${PINDECK_INSTALL_BINDIR}/imageformats)
