# The sample library's story packages, built from the readable sources of content/books: the
# stage step (tools/stage_story_library.py, Pillow) writes the tables and draws every picture,
# the pack step (quorvel-story-pack) encrypts and zips them as the reader reads them, into
# <build>/content/packages with packages.json. The local server serves them from there; nothing
# of it is committed.
if(NOT QUORVEL_PYTHON)
  find_program(QUORVEL_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT QUORVEL_PYTHON)
    find_program(QUORVEL_PYTHON NAMES python3 REQUIRED)
  endif()
endif()
execute_process(COMMAND ${QUORVEL_PYTHON} -c "import PIL"
                RESULT_VARIABLE quorvel_content_pil_missing OUTPUT_QUIET ERROR_QUIET)
if(quorvel_content_pil_missing)
  message(FATAL_ERROR "${QUORVEL_PYTHON} has no Pillow (Debian package python3-pil): run scripts/setup.sh")
endif()

set(QUORVEL_STORY_STAGE_DIR ${CMAKE_BINARY_DIR}/content/stage)
set(QUORVEL_STORY_PACKAGES_DIR ${CMAKE_BINARY_DIR}/content/packages)
file(GLOB_RECURSE quorvel_story_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/books/*.story)
set(quorvel_stage_tool ${CMAKE_SOURCE_DIR}/tools/stage_story_library.py)
set(quorvel_stage_stamp ${QUORVEL_STORY_STAGE_DIR}/books.json)
add_custom_command(
  OUTPUT ${quorvel_stage_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUORVEL_STORY_STAGE_DIR}
  COMMAND ${QUORVEL_PYTHON} ${quorvel_stage_tool} ${CMAKE_SOURCE_DIR}/content ${QUORVEL_STORY_STAGE_DIR}
  DEPENDS ${quorvel_stage_tool} ${quorvel_story_sources} ${CMAKE_SOURCE_DIR}/content/library/library.json
  COMMENT "Staging the sample books and drawing their pictures"
  VERBATIM)
add_custom_command(
  OUTPUT ${QUORVEL_STORY_PACKAGES_DIR}/packages.json
  COMMAND $<TARGET_FILE:quorvel-story-pack> ${QUORVEL_STORY_STAGE_DIR} ${QUORVEL_STORY_PACKAGES_DIR}
  DEPENDS ${quorvel_stage_stamp} quorvel-story-pack ${QUORVEL_SETTINGS_FILE}
  COMMENT "Building the sample story packages"
  VERBATIM)
add_custom_target(quorvel_content ALL DEPENDS ${QUORVEL_STORY_PACKAGES_DIR}/packages.json)
