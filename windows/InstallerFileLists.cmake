# Writes the file lists windows/pindeck.nsi includes, from the deploy folder of a Windows build:
#   cmake -DDEPLOY_DIR=FOLDER -DOUTPUT_DIR=FOLDER -P windows/InstallerFileLists.cmake
# install-files.nsh: for every folder of the deploy folder, SetOutPath and one File line per file.
# uninstall-files.nsh: one Delete line per installed file, then RMDir for every sub-folder,
# deepest first (RMDir without /r removes a folder only when it is empty).
# CMake script mode, so the lists are made the same way on Linux and on Windows.

if(NOT DEPLOY_DIR OR NOT OUTPUT_DIR)
    message(FATAL_ERROR "usage: cmake -DDEPLOY_DIR=FOLDER -DOUTPUT_DIR=FOLDER -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
get_filename_component(deploy "${DEPLOY_DIR}" ABSOLUTE)
if(NOT EXISTS "${deploy}/pindeck.exe")
    message(FATAL_ERROR "${deploy} has no pindeck.exe; is it the deploy folder of a Windows build?")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${deploy}" "${deploy}/*")
list(SORT files)
if(files MATCHES "(^|;)Uninstall\\.exe(;|$)")
    message(FATAL_ERROR "the deploy folder holds an Uninstall.exe; the installer writes its own")
endif()

set(install "; Made by windows/InstallerFileLists.cmake from ${deploy}\n")
set(uninstall "${install}")
set(folders)
set(current_folder "-")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    if(NOT folder STREQUAL current_folder)
        set(current_folder "${folder}")
        if(folder STREQUAL "")
            string(APPEND install "SetOutPath \"$INSTDIR\"\n")
        else()
            string(REPLACE "/" "\\" windows_folder "${folder}")
            string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
            list(APPEND folders "${folder}")
        endif()
    endif()
    string(APPEND install "File \"${deploy}/${file}\"\n")
    string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()

# Parents of the folders that hold files, too, so every folder made goes again.
set(all_folders)
foreach(folder IN LISTS folders)
    while(NOT folder STREQUAL "")
        list(APPEND all_folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES all_folders)
# Deepest first: a longer path never sorts after its own parent in descending order.
list(SORT all_folders ORDER DESCENDING)
foreach(folder IN LISTS all_folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND uninstall "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(WRITE "${OUTPUT_DIR}/install-files.nsh" "${install}")
file(WRITE "${OUTPUT_DIR}/uninstall-files.nsh" "${uninstall}")
