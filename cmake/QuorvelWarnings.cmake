# Warnings as errors for the project's own targets. Generated protobuf code gets its own,
# quieter settings (see src/proto).
set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
# At -O3 the compiler's flow analysis reports null dereferences, bounds and overlaps on paths
# inlined from the standard library that cannot run (and truncations of values that cannot
# occur); release builds leave these checks out, the debug and ci builds keep them as errors.
set(QUORVEL_RELEASE_LENIENT_WARNINGS -Wno-null-dereference -Wno-array-bounds -Wno-restrict
    -Wno-stringop-overflow -Wno-stringop-overread -Wno-format-truncation)

# The fuzz build compiles with clang, whose warnings differ from the main compiler's: there they
# are shown but do not stop the build (the debug and ci builds hold the code warning-free).
if(QUORVEL_FUZZ)
  list(REMOVE_ITEM QUORVEL_WARNINGS -Werror)
endif()

function(quorvel_target_warnings target)
  target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS}
                         $<$<CONFIG:Release>:${QUORVEL_RELEASE_LENIENT_WARNINGS}>)
endfunction()
