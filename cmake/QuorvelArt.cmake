# The package's pictures that the build draws: the interface sprite atlases and the emoji atlas,
# made by tools/make_ui_sprites.py with Pillow from Debian's icon and emoji fonts into
# <build>/package (laid out like assets/, read where assets/ lacks a file; the layouts are written
# there too, cmake/QuorvelLayouts.cmake). Nothing of it is committed.
find_program(QUORVEL_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT QUORVEL_PYTHON)
  find_program(QUORVEL_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${QUORVEL_PYTHON} -c "import PIL"
                RESULT_VARIABLE quorvel_pil_missing OUTPUT_QUIET ERROR_QUIET)
if(quorvel_pil_missing)
  message(FATAL_ERROR "${QUORVEL_PYTHON} has no Pillow (Debian package python3-pil): run scripts/setup.sh")
endif()

set(QUORVEL_GENERATED_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(quorvel_art_tool ${CMAKE_SOURCE_DIR}/tools/make_ui_sprites.py)
set(quorvel_art_stamp ${QUORVEL_GENERATED_PACKAGE_DIR}/sprites.stamp)
add_custom_command(
  OUTPUT ${quorvel_art_stamp}
  COMMAND ${QUORVEL_PYTHON} ${quorvel_art_tool} --assets ${CMAKE_SOURCE_DIR}/assets
          --out ${QUORVEL_GENERATED_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${quorvel_art_stamp}
  DEPENDS ${quorvel_art_tool}
          ${CMAKE_SOURCE_DIR}/assets/datatables/GoodsItemData.txt
          ${CMAKE_SOURCE_DIR}/assets/datatables/CoinItemData.txt
          ${CMAKE_SOURCE_DIR}/assets/datatables/Avatar.txt
          ${CMAKE_SOURCE_DIR}/assets/resources/emoji.txt
  COMMENT "Drawing the sprite atlases and the emoji atlas"
  VERBATIM)
add_custom_target(quorvel_art ALL DEPENDS ${quorvel_art_stamp})
