# Precompiled headers: the heaviest outside headers (the JSON library, the protobuf runtime, SDL,
# GoogleTest and GoogleMock) and the standard library parts nearly every file uses, parsed once
# per library instead of once per source file. Only outside headers go in, so no project macro
# changes what they mean; a file still includes what it uses (the fuzz build compiles without).
#
#   quorvel_precompile(quorvel_app APP)                       # the library's own header set
#   quorvel_precompile_like_tests(test_x LIBS quorvel_app)    # a test program: a shared set
# (The benchmark programs each bring definitions of their own and are left out.)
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
set(QUORVEL_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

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

# In the sanitized build the test programs' own sources (fixtures, worlds, assertions) compile
# with light optimisation: the application they drive keeps its full optimisation, and the test
# sources, over half of that build's compile time, compile markedly faster. Their precompiled
# sets are made with the same level.
function(quorvel_sanitized_test_optimisation target)
  if(QUORVEL_SANITIZE)
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# The test programs share precompiled sets, one per set of compile definitions their libraries
# bring (the compiler refuses a set made under other definitions): with or without the
# application (its debug-tools switch) and with or without the HTTP library (its feature
# switches). Each set is made once by a small program that compiles as those tests do.
#   quorvel_precompile_like_tests(test_x LIBS <the test's libraries>)
function(quorvel_precompile_like_tests target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT QUORVEL_PCH OR NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  set(libs GTest::gtest GTest::gmock)
  set(key test)
  if("quorvel_app" IN_LIST ARG_LIBS)
    list(APPEND libs quorvel_app)
    string(APPEND key _app)
  else()
    list(APPEND libs quorvel_platform)
  endif()
  if("PkgConfig::HTTPLIB" IN_LIST ARG_LIBS OR "quorvel_server_lib" IN_LIST ARG_LIBS)
    list(APPEND libs PkgConfig::HTTPLIB)
    string(APPEND key _http)
  endif()
  set(holder quorvel_pch_${key})
  if(NOT TARGET ${holder})
    file(WRITE ${CMAKE_BINARY_DIR}/${holder}.cpp "int main() { return 0; }\n")
    add_executable(${holder} EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/${holder}.cpp)
    target_link_libraries(${holder} PRIVATE ${libs})
    target_compile_definitions(${holder} PRIVATE QUORVEL_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    quorvel_target_warnings(${holder})
    quorvel_sanitized_test_optimisation(${holder})
    target_precompile_headers(${holder} PRIVATE ${QUORVEL_PCH_STD} ${QUORVEL_PCH_JSON} ${QUORVEL_PCH_PROTOBUF}
                              ${QUORVEL_PCH_TESTS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
