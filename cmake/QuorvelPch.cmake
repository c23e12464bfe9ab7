# Precompiled headers: the heaviest outside headers (the JSON library, the protobuf runtime, SDL,
# GoogleTest and GoogleMock) and the standard library parts nearly every file uses, parsed once
# per library instead of once per source file. Only outside headers go in, so no project macro
# changes what they mean; a file still includes what it uses (the fuzz build compiles without).
#
#   quorvel_precompile(quorvel_app APP)     # the library's own header set
#   quorvel_precompile_like_tests(test_x)   # a test or benchmark program: the one shared set
#
# ccache caches these compilations only with its precompiled-header sloppiness, which the
# launcher below sets when ccache is the launcher.
option(QUORVEL_PCH "Precompile the heaviest outside headers" ON)
if(QUORVEL_FUZZ)
  set(QUORVEL_PCH OFF)
endif()

if(QUORVEL_PCH)
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "CCACHE_SLOPPINESS")
      set(CMAKE_${lang}_COMPILER_LAUNCHER
          ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
          ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()

set(QUORVEL_PCH_STD <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <set> <sstream> <string> <string_view> <unordered_map> <vector>)
set(QUORVEL_PCH_JSON <nlohmann/json.hpp>)
set(QUORVEL_PCH_PROTOBUF <google/protobuf/message.h> <google/protobuf/generated_message_reflection.h>
    <google/protobuf/repeated_field.h> <google/protobuf/extension_set.h> <google/protobuf/wire_format.h>
    <google/protobuf/io/coded_stream.h>)
set(QUORVEL_PCH_SDL <SDL.h>)
set(QUORVEL_PCH_TESTS)
set(QUORVEL_PCH_TEST_LIBS)
if(QUORVEL_BUILD_TESTS)
  list(APPEND QUORVEL_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)
  list(APPEND QUORVEL_PCH_TEST_LIBS GTest::gtest GTest::gmock)
endif()
if(QUORVEL_BUILD_BENCH)
  list(APPEND QUORVEL_PCH_TESTS <benchmark/benchmark.h>)
  list(APPEND QUORVEL_PCH_TEST_LIBS benchmark::benchmark)
endif()

# kind: PLATFORM (JSON, SDL), APP or SERVER (JSON, protobuf), HELPERS (JSON). (The protocol
# library is left out: its generated and hand-written files compile with different warnings, and
# a header set made under one is refused under the other.)
function(quorvel_precompile target kind)
  if(NOT QUORVEL_PCH)
    return()
  endif()
  set(headers ${QUORVEL_PCH_STD})
  if(kind STREQUAL "PLATFORM")
    list(APPEND headers ${QUORVEL_PCH_JSON} ${QUORVEL_PCH_SDL})
  elseif(kind STREQUAL "APP" OR kind STREQUAL "SERVER")
    list(APPEND headers ${QUORVEL_PCH_JSON} ${QUORVEL_PCH_PROTOBUF})
  elseif(kind STREQUAL "HELPERS")
    list(APPEND headers ${QUORVEL_PCH_JSON})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The test and benchmark programs share one precompiled set, made once by a program of its own
# that compiles as they do.
function(quorvel_precompile_like_tests target)
  if(NOT QUORVEL_PCH)
    return()
  endif()
  if(NOT TARGET quorvel_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/quorvel_test_pch.cpp "int main() { return 0; }\n")
    add_executable(quorvel_test_pch EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/quorvel_test_pch.cpp)
    target_link_libraries(quorvel_test_pch PRIVATE quorvel_app quorvel_server_lib ${QUORVEL_PCH_TEST_LIBS})
    target_compile_definitions(quorvel_test_pch PRIVATE QUORVEL_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    quorvel_target_warnings(quorvel_test_pch)
    target_precompile_headers(quorvel_test_pch PRIVATE ${QUORVEL_PCH_STD} ${QUORVEL_PCH_JSON} ${QUORVEL_PCH_PROTOBUF}
                              ${QUORVEL_PCH_TESTS})
  endif()
  target_precompile_headers(${target} REUSE_FROM quorvel_test_pch)
endfunction()
