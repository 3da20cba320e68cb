# The scene file every augmented-reality entry of a product points at is fixed at build time, like
# the store's base address. By default it lives on the store's own host (the demo store in a
# default build).
set(KORVANA_AR_SCENE_URL "${KORVANA_BASE_URL}/apk/raw/Handgun_dae.scn" CACHE STRING
    "Address of the augmented-reality scene file of product records")
if(NOT KORVANA_AR_SCENE_URL MATCHES "^https?://[^/]+/")
    message(FATAL_ERROR "KORVANA_AR_SCENE_URL must be an http(s) address with a path: '${KORVANA_AR_SCENE_URL}'")
endif()
target_compile_definitions(korvana_core PUBLIC KORVANA_AR_SCENE_URL="${KORVANA_AR_SCENE_URL}")
