# korvana_sources([ALL_CORE] [CORE Name...])
# Adds every .h/.cpp/.ui of the calling folder to one of the two libraries. A file belongs to
# korvana_core when its base name is listed after CORE (or ALL_CORE is given); every other file
# goes to korvana_ui. A type is one pair of files named after it, so listing the type name is enough.
function(korvana_sources)
    cmake_parse_arguments(ARG "ALL_CORE" "" "CORE" ${ARGN})
    file(GLOB files CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    foreach(f ${files})
        get_filename_component(base ${f} NAME_WE)
        if(ARG_ALL_CORE OR base IN_LIST ARG_CORE)
            target_sources(korvana_core PRIVATE ${f})
        else()
            target_sources(korvana_ui PRIVATE ${f})
        endif()
    endforeach()
endfunction()
