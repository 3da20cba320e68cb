# The store's base address is fixed at build time. The token, passwords and verification codes
# travel in every form, so a plain http address is accepted only for a loopback host (the demo
# store and the tests); anything else must be https.
set(KORVANA_BASE_URL "http://127.0.0.1:8088" CACHE STRING "Base address of the store server")

# Fails the configure when `address` (the value of the setting `name`) is plain http to a host
# that is not loopback. `scheme` and `host` are the parts the caller's pattern matched.
function(korvana_require_https_or_loopback name address scheme host)
    if(scheme STREQUAL "http")
        if(NOT (host STREQUAL "localhost" OR host STREQUAL "[::1]"
                OR host MATCHES "^127\\.[0-9]+\\.[0-9]+\\.[0-9]+$"))
            message(FATAL_ERROR "${name} '${address}' is plain http to a non-loopback host; use https")
        endif()
    elseif(NOT scheme STREQUAL "https")
        message(FATAL_ERROR "${name} '${address}' must be an https address")
    endif()
endfunction()

if(NOT KORVANA_BASE_URL MATCHES "^(https?)://([^/:]+|\\[[^]]+\\])(:[0-9]+)?$")
    message(FATAL_ERROR "KORVANA_BASE_URL must be scheme://host[:port] without a path or trailing slash: '${KORVANA_BASE_URL}'")
endif()
korvana_require_https_or_loopback(KORVANA_BASE_URL "${KORVANA_BASE_URL}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
