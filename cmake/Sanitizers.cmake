# Address + undefined behaviour sanitizers, applied to every target of the tree.
if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (clang, sanitizers and fuzz targets on): the module's code (app/) is instrumented for coverage
# as well, so that libFuzzer is led by the code under test and not only by the targets' own files. Programs
# and tests that link it without libFuzzer get the coverage hooks' empty defaults from the sanitizer runtime.
# The platform layer stays as it is: instrumenting it too would double the time of the whole test suite.
set(VANTOR_FUZZ_COVERAGE_FLAGS "")
if(VANTOR_SANITIZE AND VANTOR_BUILD_FUZZERS AND VANTOR_BUILD_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(VANTOR_FUZZ_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
endif()
