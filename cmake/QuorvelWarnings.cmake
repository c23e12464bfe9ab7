# Warnings as errors for the project's own targets. Generated protobuf code gets its own,
# quieter settings (see src/proto).
set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
# At -O3 the compiler's flow analysis reports null dereferences, bounds and overlaps on paths
# inlined from the standard library that cannot run (and truncations of values that cannot
# occur); in release builds these stay warnings
# (the debug and ci builds keep them errors).
set(QUORVEL_RELEASE_LENIENT_WARNINGS -Wno-error=null-dereference -Wno-error=array-bounds -Wno-error=restrict
    -Wno-error=stringop-overflow -Wno-error=stringop-overread -Wno-error=format-truncation)

function(quorvel_target_warnings target)
  target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS}
                         $<$<CONFIG:Release>:${QUORVEL_RELEASE_LENIENT_WARNINGS}>)
endfunction()
