# Batched compilation (unity build): the project's libraries and test programs compile their
# sources a few at a time in one compiler run, so the sanitized and release builds parse the
# shared headers and instantiate the shared templates once per batch instead of once per file.
# The ci and release presets turn it on; the debug preset leaves it off (an edit there recompiles
# one file, and the compiler cache keeps working file by file).
#
# tools/unity_groups.py sorts each target's sources into batches whose file-local names
# (anonymous namespaces, static functions, constants, macros) and file-level using-directives do
# not meet, so no source needs renaming for it. A source whose own object file a check reads
# keeps its own compilation: it is listed in QUORVEL_UNITY_SEPARATE below.
option(QUORVEL_UNITY "Compile the project's libraries and tests in batches of sources" OFF)
set(QUORVEL_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of the batched compilation")

set(QUORVEL_UNITY_SEPARATE
    # The release-switch check reads these objects of the debuggable application by name.
    src/story/DebugSwitches.cpp
    src/reading/ChapterDescForm.cpp
    src/reading/GameMenuForm.cpp
    src/reading/ChatContentTextBase.cpp
    src/app/ReaderApplication.cpp
)

# Targets that never batch: the release-switch check reads its probe's objects one by one.
set(QUORVEL_UNITY_NEVER quorvel_release_probe test_release_unit)

# Turns the batched compilation on for every library and program defined in the given folders
# (the grouping is made when the build is configured).
function(quorvel_unity_folders)
  if(NOT QUORVEL_UNITY)
    return()
  endif()
  set(separate)
  foreach(path ${QUORVEL_UNITY_SEPARATE})
    list(APPEND separate ${CMAKE_SOURCE_DIR}/${path})
  endforeach()
  foreach(folder ${ARGN})
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
         OR target IN_LIST QUORVEL_UNITY_NEVER OR target MATCHES "^quorvel_pch_")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      set(batchable)
      foreach(source ${sources})
        if(IS_ABSOLUTE ${source} AND source MATCHES "\\.cpp$" AND NOT source IN_LIST separate)
          list(APPEND batchable ${source})
        endif()
      endforeach()
      list(LENGTH batchable count)
      if(count LESS 2)
        continue()
      endif()
      set(grouping ${CMAKE_BINARY_DIR}/unity/${target}.groups)
      file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/unity)
      execute_process(COMMAND ${QUORVEL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/unity_groups.py
                              --batch ${QUORVEL_UNITY_BATCH_SIZE} --prefix ${target} --out ${grouping} ${batchable}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "tools/unity_groups.py could not sort the sources of ${target}")
      endif()
      file(READ ${grouping} entries)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
      # In a batch every source but the first reads to the compiler as a header, for which it
      # warns of classes built on a file-local class (a test's fixture): not a fault in a source.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
      while(entries)
        list(POP_FRONT entries source group)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
      endwhile()
    endforeach()
  endforeach()
endfunction()
