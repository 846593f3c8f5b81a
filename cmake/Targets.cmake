# Helpers that keep the folders' CMakeLists short and alike.

# vantor_area(NAME SOURCES ... LIBS ...): a static, position-independent library of one platform or app area.
# It is folded into the shared library `kov`; unit tests may link the area directly.
function(vantor_area name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE vantor_warnings)
  set_property(GLOBAL APPEND PROPERTY VANTOR_KOV_AREAS ${name})
endfunction()

# vantor_test(NAME SOURCES ... LIBS ... [LABELS ...]): a GoogleTest executable registered with ctest.
# Its main (tests/support/TestMain.cpp) selects SDL's dummy video and audio drivers; tests/support/TestPaths.h
# gives the application folder and the source tree.
function(vantor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock vantor_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    VANTOR_TEST_DIST_DIR="${VANTOR_DIST_DIR}" VANTOR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vantor_benchmark(NAME SOURCES ... LIBS ...): a Google Benchmark executable, run by hand; its main
# (bench/support/BenchMain.cpp) renders headless. The tests run it once, one iteration of each benchmark.
function(vantor_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VANTOR_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${B_SOURCES} ${PROJECT_SOURCE_DIR}/bench/support/BenchMain.cpp)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark vantor_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  vantor_benchmark_once(${name} ARGS --benchmark_min_time=0)
endfunction()

# vantor_benchmark_once(NAME ARGS ...): a test that runs the benchmark program NAME once with ARGS, the
# shortest run it has, so that no benchmark stops building or running unnoticed. Its figures are not judged.
function(vantor_benchmark_once name)
  cmake_parse_arguments(B "" "" "ARGS" ${ARGN})
  if(NOT VANTOR_BUILD_TESTS)
    return()
  endif()
  add_test(NAME bench.${name} COMMAND ${name} ${B_ARGS} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_tests_properties(bench.${name} PROPERTIES LABELS bench ENVIRONMENT VANTOR_BENCH_ONCE=1)
endfunction()

# vantor_fuzzer(NAME SOURCES ... LIBS ...): a libFuzzer target, run for VANTOR_FUZZ_SECONDS as a test.
# Built only with clang (libFuzzer); with another compiler the target is skipped. The code under test writes
# its diagnostic lines to stderr: -close_fd_mask=2 keeps them out of the log, while libFuzzer's and the
# sanitizers' reports still show.
function(vantor_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VANTOR_BUILD_FUZZERS OR NOT VANTOR_BUILD_TESTS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS} vantor_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${VANTOR_FUZZ_SECONDS} -rss_limit_mb=2048 -print_final_stats=0 -close_fd_mask=2
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
endfunction()

# vantor_dist_copy(TARGET SOURCE_DIR DEST_SUBDIR): copy a folder of run-time files into the application folder.
function(vantor_dist_copy target src dest)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_DIST_DIR}/${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${src} ${VANTOR_DIST_DIR}/${dest}
    COMMENT "Copying ${dest} into the application folder")
endfunction()
