# Stores that sign in by a text-message code still expect a password in "doLogin" and "Register";
# both send this fixed placeholder instead. It is a build setting rather than a literal in the
# code, so a store build can choose its own value. Nine decimal digits.
set(KORVANA_CODE_MODE_PASSWORD "482915736" CACHE STRING
    "Placeholder password sent by code-mode sign-in and registration (nine decimal digits)")
if(NOT KORVANA_CODE_MODE_PASSWORD MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "KORVANA_CODE_MODE_PASSWORD must be nine decimal digits")
endif()

# The registration form asks for a province only for a store whose base address contains this
# word; the default matches the demo store's loopback address.
set(KORVANA_PROVINCE_STORE_WORD "127.0.0.1" CACHE STRING
    "Word in the base address that shows the province field of the registration form")

target_compile_definitions(korvana_core PRIVATE
    KORVANA_CODE_MODE_PASSWORD="${KORVANA_CODE_MODE_PASSWORD}"
    KORVANA_PROVINCE_STORE_WORD="${KORVANA_PROVINCE_STORE_WORD}")
