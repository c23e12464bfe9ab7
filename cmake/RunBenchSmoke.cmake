# Runs one benchmark program once with a minimal time and fails when it does not finish or when a
# benchmark stopped with an error (the program itself exits with 0 then). Nothing is timed.
#   cmake -DBENCH=path/to/bench -P RunBenchSmoke.cmake
if(NOT BENCH)
  message(FATAL_ERROR "BENCH is not set")
endif()
set(ENV{QUORVEL_BENCH_SMOKE} 1)
# Under the leak checker: what outside libraries keep on purpose is not ours to report.
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt:print_suppressions=0")
get_filename_component(name ${BENCH} NAME)
set(results ${CMAKE_CURRENT_BINARY_DIR}/bench_smoke_${name}.json)
file(REMOVE ${results})
# The results go to a file: some programs print their own table on the standard output.
execute_process(COMMAND ${BENCH} --benchmark_min_time=0.001 --benchmark_out=${results} --benchmark_out_format=json
                RESULT_VARIABLE result OUTPUT_VARIABLE console ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${result}\n${errors}\n${console}")
endif()
set(output "")
if(EXISTS ${results})
  file(READ ${results} output)
endif()
string(REGEX MATCHALL "\"name\": \"[^\"]*\",[^}]*\"error_occurred\": true,[^}]*\"error_message\": \"[^\"]*\"" failed "${output}")
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "benchmarks stopped with an error:\n${failed}\n${errors}")
endif()
if(NOT output MATCHES "\"benchmarks\": \\[")
  message(FATAL_ERROR "${BENCH} wrote no results\n${errors}\n${console}")
endif()
message(STATUS "every benchmark of ${BENCH} completed")
