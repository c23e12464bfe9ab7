# Warnings as errors for the project's own targets. Generated protobuf code gets its own,
# quieter settings (see src/proto).
set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)

function(quorvel_target_warnings target)
  target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS})
endfunction()
