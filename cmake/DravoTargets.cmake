# Shared settings for every target of the project.

function(dravo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wcast-align -Wunused -Woverloaded-virtual)
  if(DRAVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dravo_add_library(NAME SHARED|STATIC SOURCES ... [PUBLIC libs ...] [PRIVATE libs ...]
#                   [VISIBILITY default|hidden])
# Every library of the project: position independent (static parts end up in plug-ins),
# headers included from the repository root ("platform/win/window.h"), the project's warnings.
# Symbol visibility: a STATIC library is one part of a module and keeps its symbols to that
# module (hidden); a SHARED library is a stand-in whose whole interface is called from other
# modules (default). A plug-in that exports only its entry points passes VISIBILITY hidden and
# marks those with __attribute__((visibility("default"))).
function(dravo_add_library name kind)
  cmake_parse_arguments(L "" "VISIBILITY" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT kind MATCHES "^(SHARED|STATIC)$")
    message(FATAL_ERROR "dravo_add_library(${name}): kind must be SHARED or STATIC, not ${kind}")
  endif()
  if(NOT L_SOURCES)
    message(FATAL_ERROR "dravo_add_library(${name}): no SOURCES")
  endif()
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dravo_add_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT L_VISIBILITY)
    if(kind STREQUAL "STATIC")
      set(L_VISIBILITY hidden)
    else()
      set(L_VISIBILITY default)
    endif()
  endif()
  add_library(${name} ${kind} ${L_SOURCES})
  dravo_target_defaults(${name})
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET ${L_VISIBILITY}
    CXX_VISIBILITY_PRESET ${L_VISIBILITY})
  if(L_VISIBILITY STREQUAL "hidden")
    set_target_properties(${name} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
endfunction()

# dravo_add_test(NAME LABEL unit|e2e|slow SOURCES ... LIBS ...)
# One GoogleTest executable; every test case is its own CTest test with the label.
function(dravo_add_test name)
  if(NOT DRAVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  dravo_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DRAVO_SHARED_TESTDATA="${DRAVO_SHARED_TESTDATA}"
    DRAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DRAVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()

# dravo_add_fuzzer(NAME SOURCES ... LIBS ... [CORPUS dir])
# NAME is <area>_fuzzer; its seed corpus lives in fuzz/corpus/NAME/.
# With DRAVO_FUZZ a libFuzzer binary; otherwise the same target with a small driver that runs
# each file given on the command line once, so the corpus is replayed as a regression test.
function(dravo_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT name MATCHES "_fuzzer$")
    message(FATAL_ERROR "dravo_add_fuzzer(${name}): fuzz target names end in _fuzzer")
  endif()
  set_property(GLOBAL APPEND PROPERTY DRAVO_FUZZ_TARGETS ${name})
  add_executable(${name} ${F_SOURCES})
  dravo_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(DRAVO_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/standalone_main.cpp)
    if(DRAVO_BUILD_TESTS AND F_CORPUS AND EXISTS ${F_CORPUS})
      add_test(NAME ${name}.corpus COMMAND ${name} ${F_CORPUS})
      set_tests_properties(${name}.corpus PROPERTIES LABELS unit)
    endif()
  endif()
endfunction()

# dravo_add_bench(NAME SOURCES ... LIBS ...)
# One Google Benchmark program in bin/, named <area>_bench. Built unless DRAVO_BUILD_BENCH is off.
function(dravo_add_bench name)
  # Every benchmark is named in build/<preset>/dravo-targets.txt, built or not (README's list).
  set_property(GLOBAL APPEND PROPERTY DRAVO_BENCH_TARGETS ${name})
  if(NOT DRAVO_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT name MATCHES "_bench$")
    message(FATAL_ERROR "dravo_add_bench(${name}): benchmark names end in _bench")
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  dravo_target_defaults(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, in name
# order: the folders that collect components (engines/, hosts/, a host's folder).
function(dravo_add_child_folders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Writes build/<preset>/dravo-targets.txt: one "bench NAME" or "fuzzer NAME" line per target
# (the test that README's lists are true reads it). Called once, after every folder is added.
function(dravo_write_target_list)
  get_property(benches GLOBAL PROPERTY DRAVO_BENCH_TARGETS)
  get_property(fuzzers GLOBAL PROPERTY DRAVO_FUZZ_TARGETS)
  set(text "")
  foreach(b ${benches})
    string(APPEND text "bench ${b}\n")
  endforeach()
  foreach(f ${fuzzers})
    string(APPEND text "fuzzer ${f}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/dravo-targets.txt "${text}")
endfunction()
