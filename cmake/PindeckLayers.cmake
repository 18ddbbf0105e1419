# The layers of the program as a property of the build.
#
# Every library of ours is a layer: a folder of the source tree. A layer's files may include its
# own folder's headers and those of the layers it links (directly, or through what those link
# publicly), never a layer above it or beside it; and of the platforms' and Qt's headers only the
# groups it declares. Building a layer's library first checks every file of its folder and fails,
# naming the file, the include and the rule, when one breaks it.
#
#     pindeck_layer(TARGET [FOLDER folder] [SEES group...])
#
# FOLDER defaults to the folder of the CMakeLists.txt that declares the layer. The groups of
# platform headers are named below (qt, x11, sdl, win32, wayland); the C and C++ libraries, POSIX
# and the third-party libraries the build links (nlohmann/json, utfcpp, CLI11) are open to all.

set(PINDECK_LAYER_CHECKER ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

function(pindeck_layer target)
    cmake_parse_arguments(ARG "" "FOLDER" "SEES" ${ARGN})
    if(NOT ARG_FOLDER)
        file(RELATIVE_PATH ARG_FOLDER ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set_target_properties(${target} PROPERTIES
        PINDECK_LAYER_FOLDER "${ARG_FOLDER}"
        PINDECK_LAYER_SEES "${ARG_SEES}")
    set_property(GLOBAL APPEND PROPERTY PINDECK_LAYERS ${target})
endfunction()

# The layers `target` links, itself included: through its own link libraries, then through what
# each of those links publicly.
function(_pindeck_linked_layers target out)
    set(found ${target})
    get_target_property(direct ${target} LINK_LIBRARIES)
    set(queue)
    if(direct)
        list(APPEND queue ${direct})
    endif()
    while(queue)
        list(POP_FRONT queue next)
        if(NOT TARGET "${next}" OR "${next}" IN_LIST found)
            continue()
        endif()
        get_target_property(alias ${next} ALIASED_TARGET)
        if(alias)
            set(next ${alias})
        endif()
        get_target_property(folder ${next} PINDECK_LAYER_FOLDER)
        if(NOT folder)
            continue()  # a library of the system's
        endif()
        list(APPEND found ${next})
        get_target_property(public ${next} INTERFACE_LINK_LIBRARIES)
        if(public)
            list(APPEND queue ${public})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The files a layer's check reads: the library's own sources, the headers that go with them, and
# the folder's headers that go with no source (interfaces and small types). A folder may hold
# several libraries: each is checked with its own files.
function(_pindeck_layer_files target folder out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    set(own_stems)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.(cpp|h)$" OR source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        list(APPEND files ${path})
        get_filename_component(stem ${path} NAME_WE)
        list(APPEND own_stems ${stem})
    endforeach()
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
        get_filename_component(stem ${header} NAME_WE)
        if(stem IN_LIST own_stems OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${stem}.cpp)
            list(APPEND files ${header})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Called once, after every layer is declared: each layer's library gets its include check, and
# the rules are written to build/layers/TARGET.cmake (the check reads them; so does its test).
function(pindeck_check_layers)
    get_property(layers GLOBAL PROPERTY PINDECK_LAYERS)
    set(all_folders)
    foreach(layer ${layers})
        get_target_property(folder ${layer} PINDECK_LAYER_FOLDER)
        list(APPEND all_folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES all_folders)
    foreach(layer ${layers})
        _pindeck_linked_layers(${layer} linked)
        set(sees_folders)
        foreach(seen ${linked})
            get_target_property(folder ${seen} PINDECK_LAYER_FOLDER)
            list(APPEND sees_folders ${folder})
        endforeach()
        list(REMOVE_DUPLICATES sees_folders)
        get_target_property(folder ${layer} PINDECK_LAYER_FOLDER)
        get_target_property(groups ${layer} PINDECK_LAYER_SEES)
        _pindeck_layer_files(${layer} ${folder} files)
        set(rules ${PROJECT_BINARY_DIR}/layers/${layer}.cmake)
        file(WRITE ${rules}
            "set(LAYER_TARGET \"${layer}\")\n"
            "set(LAYER_FOLDER \"${folder}\")\n"
            "set(LAYER_SEES_FOLDERS \"${sees_folders}\")\n"
            "set(LAYER_SEES_GROUPS \"${groups}\")\n"
            "set(LAYER_ALL_FOLDERS \"${all_folders}\")\n"
            "set(LAYER_ROOT \"${PROJECT_SOURCE_DIR}\")\n"
            "set(LAYER_FILES \"${files}\")\n")
        set(stamp ${PROJECT_BINARY_DIR}/layers/${layer}.checked)
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -DSTAMP=${stamp} -P ${PINDECK_LAYER_CHECKER}
            DEPENDS ${files} ${rules} ${PINDECK_LAYER_CHECKER}
            COMMENT "Checking the includes of ${folder}/"
            VERBATIM)
        add_custom_target(${layer}_layer_check DEPENDS ${stamp})
        add_dependencies(${layer} ${layer}_layer_check)
    endforeach()
endfunction()
