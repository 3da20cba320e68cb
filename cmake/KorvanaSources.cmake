# The library of a source file follows from its folder alone: src/toolkit/, src/ui/ and every
# src/<subsystem>/ui/ make the interface library; each src/modules/<name>/ makes the module
# korvana_<name>, a plugin the program loads when a screen first needs it; everything else under
# src/ makes the core.
file(GLOB_RECURSE KORVANA_ALL_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.ui)
set(KORVANA_CORE_SOURCES)
set(KORVANA_UI_SOURCES)
set(KORVANA_MODULES)
foreach(f ${KORVANA_ALL_SOURCES})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
    if(rel MATCHES "^modules/([^/]+)/")
        list(APPEND KORVANA_MODULES ${CMAKE_MATCH_1})
        list(APPEND KORVANA_MODULE_SOURCES_${CMAKE_MATCH_1} ${f})
    elseif(rel MATCHES "^(toolkit|ui)/" OR rel MATCHES "^[^/]+/ui/")
        list(APPEND KORVANA_UI_SOURCES ${f})
    else()
        list(APPEND KORVANA_CORE_SOURCES ${f})
    endif()
endforeach()
list(REMOVE_DUPLICATES KORVANA_MODULES)
