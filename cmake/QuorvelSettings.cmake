# Build settings: values the build reads from settings/build-settings.json and compiles into a
# generated header. The same file is read by the local server and the package builder. They are
# what the reader may know: the reader, its package and the server all see them.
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

# The server side's own settings (the keys the identity provider and the ad network sign with):
# compiled into the local server only, in a folder that only the server's library includes.
set(QUORVEL_SERVER_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/settings/server-settings.json CACHE FILEPATH
    "Server-side settings (signing keys of the outside services' stand-ins)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVEL_SERVER_SETTINGS_FILE})
file(READ ${QUORVEL_SERVER_SETTINGS_FILE} QUORVEL_SERVER_SETTINGS_JSON)
set(QUORVEL_SERVER_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated-server)
file(MAKE_DIRECTORY ${QUORVEL_SERVER_GENERATED_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/ServerSettings.h.in
               ${QUORVEL_SERVER_GENERATED_DIR}/ServerSettings.h @ONLY)
