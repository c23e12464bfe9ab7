# The package's interface sounds, made by tools/make_ui_sounds.py (Python's wave module) from the
# UI sound table into <build>/package/ui/uisounds, beside the drawn sprites. Nothing of it is
# committed.
if(NOT QUORVEL_PYTHON)
  find_program(QUORVEL_PYTHON NAMES python3 REQUIRED)
endif()
set(quorvel_sounds_tool ${CMAKE_SOURCE_DIR}/tools/make_ui_sounds.py)
set(quorvel_sounds_stamp ${CMAKE_BINARY_DIR}/package/uisounds.stamp)
add_custom_command(
  OUTPUT ${quorvel_sounds_stamp}
  COMMAND ${QUORVEL_PYTHON} ${quorvel_sounds_tool} --assets ${CMAKE_SOURCE_DIR}/assets
          --out ${CMAKE_BINARY_DIR}/package
  COMMAND ${CMAKE_COMMAND} -E touch ${quorvel_sounds_stamp}
  DEPENDS ${quorvel_sounds_tool} ${CMAKE_SOURCE_DIR}/assets/datatables/UISound.txt
  COMMENT "Making the interface sounds"
  VERBATIM)
add_custom_target(quorvel_sounds ALL DEPENDS ${quorvel_sounds_stamp})
