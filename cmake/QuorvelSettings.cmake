# Build settings: values the build reads from settings/build-settings.json and compiles into a
# generated header. The same file is read by the local server and the package builder.
set(QUORVEL_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/settings/build-settings.json CACHE FILEPATH
    "Build settings (key tables, patch public key)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVEL_SETTINGS_FILE})
file(READ ${QUORVEL_SETTINGS_FILE} QUORVEL_SETTINGS_JSON)
set(QUORVEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${QUORVEL_GENERATED_DIR})
if(QUORVEL_DEBUGGABLE)
  set(QUORVEL_DEBUGGABLE_VALUE true)
else()
  set(QUORVEL_DEBUGGABLE_VALUE false)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
               ${QUORVEL_GENERATED_DIR}/BuildSettings.h @ONLY)
