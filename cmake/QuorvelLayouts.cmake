# The package's layouts: tools/layouts/ describes every one, and generate.py writes them as JSON
# into <build>/package/ui (laid out like assets/, read where assets/ lacks a file). Nothing of it is
# committed. Every module of the description is a dependency, so editing one writes them again.
file(GLOB quorvel_layout_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/layouts/*.py)
set(quorvel_layouts_stamp ${QUORVEL_GENERATED_PACKAGE_DIR}/layouts.stamp)
add_custom_command(
  OUTPUT ${quorvel_layouts_stamp}
  COMMAND ${QUORVEL_PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/layouts/generate.py --out ${QUORVEL_GENERATED_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${quorvel_layouts_stamp}
  DEPENDS ${quorvel_layout_sources}
  COMMENT "Writing the layouts"
  VERBATIM)
add_custom_target(quorvel_layouts ALL DEPENDS ${quorvel_layouts_stamp})
# Whatever needs the drawn package (the platform library, the package scan) needs its layouts too.
add_dependencies(quorvel_art quorvel_layouts)
