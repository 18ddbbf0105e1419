# The layers' include rules as the build applies them: each case puts one include into a file of
# its own and checks it against a real layer's rules (build/layers/TARGET.cmake), expecting the
# check to pass, or to fail with a message that names the file, the include and the rule.
#
#     cmake -DLAYERS=build/layers -DCHECKER=cmake/CheckLayerIncludes.cmake -DWORK=dir -P LayerRulesTest.cmake
cmake_minimum_required(VERSION 3.25)

# layer | the include line | "pass", or a piece of the message the check must print
set(CASES
    "pindeck_engine|#include <X11/Xlib.h>|sees no X11 header"
    "pindeck_engine|#include \"runtime/ProgramState.h\"|runtime/ is not one of them"
    "pindeck_engine|#include <QString>|sees no Qt header"
    "pindeck_engine|#include <windows.h>|sees no Win32 header"
    "pindeck_engine|#include <SDL2/SDL.h>|sees no SDL header"
    "pindeck_engine|#include \"profiles/Profile.h\"|profiles/ is not one of them"
    "pindeck_engine|#include \"storage/DataFile.h\"|storage/ is not one of them"
    "pindeck_engine|#include \"engine/platform/Joystick.h\"|pass"
    "pindeck_engine|#include <nlohmann/json.hpp>|pass"
    "pindeck_engine|#include <queue>|pass"
    "pindeck_profiles|#include \"app/MainPage.h\"|app/ is not one of them"
    "pindeck_profiles|#include \"engine/Sequence.h\"|pass"
    "pindeck_profiles|#include \"storage/DataFile.h\"|pass"
    "pindeck_runtime|#include \"ui/Page.h\"|ui/ is not one of them"
    "pindeck_runtime|#include <QObject>|sees no Qt header"
    "pindeck_runtime|#include \"platform/x11/X11InputSink.h\"|platform/x11/ is not one of them"
    "platform_x11|#include \"engine/Sequence.h\"|engine/ is not one of them"
    "platform_x11|#include <X11/Xlib.h>|pass"
    "platform_x11|#include \"engine/platform/InputSink.h\"|pass"
    "pindeck_ui|#include \"runtime/Runtime.h\"|runtime/ is not one of them"
    "pindeck_ui|#include <QWidget>|pass"
    "pindeck_authoring|#include \"app/MainPage.h\"|app/ is not one of them"
    "pindeck_authoring|#include \"runtime/Runtime.h\"|pass"
    "pindeck_storage|#include \"engine/Sequence.h\"|engine/ is not one of them"
)

set(failures 0)
set(index 0)
foreach(case ${CASES})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 layer)
    list(GET fields 1 include_line)
    list(GET fields 2 expected)
    math(EXPR index "${index} + 1")
    set(probe "${WORK}/case${index}/Probe.cpp")
    file(WRITE "${probe}" "// a probe\n\n${include_line}\n")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DRULES=${LAYERS}/${layer}.cmake -DFILES=${probe} -P ${CHECKER}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "pass")
        if(NOT result EQUAL 0)
            message("FAILED ${layer}: ${include_line} was refused:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    else()
        string(FIND "${output}" "${expected}" found_reason)
        string(FIND "${output}" "Probe.cpp:3: ${include_line}" found_place)
        if(result EQUAL 0 OR found_reason EQUAL -1 OR found_place EQUAL -1)
            message("FAILED ${layer}: ${include_line} should fail naming the file, its line and "
                    "\"${expected}\"; the check said (exit ${result}):\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${index} cases failed")
endif()
message("${index} cases as expected")
