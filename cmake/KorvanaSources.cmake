# The library of a source file follows from its folder alone: src/toolkit/, src/ui/ and every
# src/<subsystem>/ui/ make the interface library; everything else under src/ makes the core.
file(GLOB_RECURSE KORVANA_ALL_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.ui)
set(KORVANA_CORE_SOURCES)
set(KORVANA_UI_SOURCES)
foreach(f ${KORVANA_ALL_SOURCES})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
    if(rel MATCHES "^(toolkit|ui)/" OR rel MATCHES "^[^/]+/ui/")
        list(APPEND KORVANA_UI_SOURCES ${f})
    else()
        list(APPEND KORVANA_CORE_SOURCES ${f})
    endif()
endforeach()
