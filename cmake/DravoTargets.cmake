# Shared settings for every target of the project.

function(dravo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wcast-align -Wunused -Woverloaded-virtual)
  if(DRAVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
# With DRAVO_FUZZ a libFuzzer binary; otherwise the same target with a small driver that runs
# each file given on the command line once, so the corpus is replayed as a regression test.
function(dravo_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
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
