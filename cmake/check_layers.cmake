# The layers check: every include of one of our headers, in a layer library's
# files, names a header of that library's folder or of a library it links
# (directly or through others). The build runs it with -DRULES=<build>/layers.cmake,
# written by CMakeLists.txt: THROTTLE_SRC, THROTTLE_LAYERS and, per layer,
# <layer>_DIR, <layer>_FILES and <layer>_MAY_INCLUDE.
cmake_minimum_required(VERSION 3.25)
include(${RULES})

foreach(layer IN LISTS THROTTLE_LAYERS)
    set(owner_of_${${layer}_DIR} ${layer})
endforeach()

set(faults "")
foreach(layer IN LISTS THROTTLE_LAYERS)
    foreach(file IN LISTS ${layer}_FILES)
        file(STRINGS "${THROTTLE_SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
            if(NOT EXISTS "${THROTTLE_SRC}/${header}")
                continue()  # not one of ours
            endif()
            get_filename_component(folder "${header}" DIRECTORY)
            if(folder IN_LIST ${layer}_MAY_INCLUDE)
                continue()
            endif()
            if(DEFINED owner_of_${folder})
                set(owner "the ${owner_of_${folder}} layer")
            else()
                set(owner "no layer")
            endif()
            list(JOIN ${layer}_MAY_INCLUDE " " may)
            string(APPEND faults "  src/${file} includes \"${header}\", of ${owner}; ${layer} may include: ${may}\n")
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "The includes go against the layers (\"The layers\" in CMakeLists.txt):\n${faults}")
endif()
