# The store's base address is fixed at build time. The token, passwords and verification codes
# travel in every form, so a plain http address is accepted only for a loopback host (the demo
# store and the tests); anything else must be https.
set(KORVANA_BASE_URL "http://127.0.0.1:8088" CACHE STRING "Base address of the store server")

if(NOT KORVANA_BASE_URL MATCHES "^(https?)://([^/:]+|\\[[^]]+\\])(:[0-9]+)?$")
    message(FATAL_ERROR "KORVANA_BASE_URL must be scheme://host[:port] without a path or trailing slash: '${KORVANA_BASE_URL}'")
endif()
set(_korvana_scheme "${CMAKE_MATCH_1}")
set(_korvana_host "${CMAKE_MATCH_2}")
if(_korvana_scheme STREQUAL "http")
    if(NOT (_korvana_host STREQUAL "localhost" OR _korvana_host STREQUAL "[::1]"
            OR _korvana_host MATCHES "^127\\.[0-9]+\\.[0-9]+\\.[0-9]+$"))
        message(FATAL_ERROR "KORVANA_BASE_URL '${KORVANA_BASE_URL}' is plain http to a non-loopback host; use https")
    endif()
endif()
