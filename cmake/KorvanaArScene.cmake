# The scene file every augmented-reality entry of a product points at is fixed at build time, like
# the store's base address. By default it lives on the store's own host (the demo store in a
# default build). The default is worked out at every configure rather than kept in the cache, so a
# later -DKORVANA_BASE_URL moves the scene with the store; only an address given by hand stays.
# A build folder configured before kept the derived address in the cache under the old description;
# that value was never given by hand, so it goes and is derived again.
get_property(_korvana_ar_help CACHE KORVANA_AR_SCENE_URL PROPERTY HELPSTRING)
if(_korvana_ar_help STREQUAL "Address of the augmented-reality scene file of product records"
        AND KORVANA_AR_SCENE_URL MATCHES "/apk/raw/Handgun_dae\\.scn$")
    unset(KORVANA_AR_SCENE_URL CACHE)
endif()
set(KORVANA_AR_SCENE_URL "" CACHE STRING
    "Address of the augmented-reality scene file of product records (empty: on the store's host)")
if(KORVANA_AR_SCENE_URL STREQUAL "")
    set(_korvana_ar_scene "${KORVANA_BASE_URL}/apk/raw/Handgun_dae.scn")
else()
    set(_korvana_ar_scene "${KORVANA_AR_SCENE_URL}")
endif()
if(NOT _korvana_ar_scene MATCHES "^(https?)://([^/:]+|\\[[^]]+\\])(:[0-9]+)?/")
    message(FATAL_ERROR "KORVANA_AR_SCENE_URL must be an http(s) address with a path: '${_korvana_ar_scene}'")
endif()
korvana_require_https_or_loopback(KORVANA_AR_SCENE_URL "${_korvana_ar_scene}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
target_compile_definitions(korvana_core PUBLIC KORVANA_AR_SCENE_URL="${_korvana_ar_scene}")
