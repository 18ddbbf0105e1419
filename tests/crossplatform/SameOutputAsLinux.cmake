# Runs pindeckctl.exe (under Wine) and the Linux pindeckctl with the same arguments, case by case
# from CASES, and fails on any difference: exit status, standard output (the Windows one may end
# its lines with "\r\n"), standard error, and every byte of every file left in the data folder.
#
# A case is one line of CASES: the arguments separated by " | ". "@DATA" stands for a fresh data
# folder of each side's own (holding PROFILES as profile_data.json), with a non-ASCII name so that
# Windows paths go through wide strings; where the output names it, it is compared as "@DATA/".
# Lines starting with "#" are comments.
#
# -DLINUX_PROGRAM=... -DWINDOWS_PROGRAM=... -DEMULATOR=... -DCASES=... -DPROFILES=... -DSCRATCH=...
foreach(variable LINUX_PROGRAM WINDOWS_PROGRAM EMULATOR CASES PROFILES SCRATCH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()
if(NOT EXISTS "${LINUX_PROGRAM}")
    message(FATAL_ERROR "${LINUX_PROGRAM} is missing: build the default preset's pindeckctl first")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(STRINGS "${CASES}" lines ENCODING UTF-8)
set(failures 0)
set(number 0)

# Every file of a data folder, as "name=hex;..." in name order.
function(folder_contents folder result)
    file(GLOB names RELATIVE "${folder}" "${folder}/*")
    list(SORT names)
    set(contents "")
    foreach(name IN LISTS names)
        # Temporary files of the crash-safe writes are named differently per system and never
        # stay behind after a write that ended.
        file(READ "${folder}/${name}" bytes HEX)
        list(APPEND contents "${name}=${bytes}")
    endforeach()
    set(${result} "${contents}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    math(EXPR number "${number} + 1")
    string(REPLACE " | " ";" arguments "${line}")
    foreach(side linux windows)
        set(data "${SCRATCH}/${number}/${side}/Dätä")
        file(MAKE_DIRECTORY "${data}")
        file(COPY_FILE "${PROFILES}" "${data}/profile_data.json")
        if(side STREQUAL "linux")
            string(REPLACE "@DATA" "${data}" sideArguments "${arguments}")
            set(command "${LINUX_PROGRAM}" ${sideArguments})
        else()
            string(REPLACE "@DATA" "Z:${data}" sideArguments "${arguments}")
            set(command "${EMULATOR}" "${WINDOWS_PROGRAM}" ${sideArguments})
        endif()
        execute_process(COMMAND ${command}
            OUTPUT_VARIABLE out_${side} ERROR_VARIABLE err_${side} RESULT_VARIABLE status_${side})
        foreach(stream out err)
            string(REPLACE "\r\n" "\n" text "${${stream}_${side}}")
            # The data folder is named as each system names it (C:\...\file on Windows).
            foreach(form "Z:${data}\\" "Z:${data}/" "${data}/" "Z:${data}" "${data}")
                string(REPLACE "${form}" "@DATA/" text "${text}")
            endforeach()
            set(${stream}_${side} "${text}")
        endforeach()
        folder_contents("${data}" files_${side})
    endforeach()
    foreach(what status out err files)
        if(NOT "${${what}_linux}" STREQUAL "${${what}_windows}")
            message("case ${number} (${line}): ${what} differs\n"
                    "--- Linux:\n${${what}_linux}\n--- Windows:\n${${what}_windows}")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} differences in ${number} cases")
endif()
message("${number} cases: the same output, exit status and files")
