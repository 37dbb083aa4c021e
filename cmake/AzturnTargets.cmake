# Helpers that give every project target the same language level and warnings.

function(azturn_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(AZTURN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# azturn_add_library(NAME SOURCES... ) -- a static library of one layer.
function(azturn_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_features(${name} PUBLIC cxx_std_20)
  azturn_warnings(${name})
endfunction()

# azturn_add_test(NAME SOURCES... LIBS libs...) -- a GoogleTest program registered with CTest.
function(azturn_add_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  azturn_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
