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

# azturn_own_include_folder(TARGET SCOPE) -- lets TARGET (and, for PUBLIC or
# INTERFACE, whoever links it) include the headers of the current source folder
# as "FOLDER/x.h", FOLDER being its path below the top of the tree. The include
# folder is made in the build tree and holds one link, to this folder: a library
# can include the headers of what it links and nothing else, so the build
# enforces the layering.
function(azturn_own_include_folder target scope)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_CURRENT_BINARY_DIR}/azturn_include")
  if(NOT IS_SYMLINK "${root}/${folder}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# azturn_add_library(NAME SOURCES... ) -- a static library of one layer.
function(azturn_add_library name)
  add_library(${name} STATIC ${ARGN})
  azturn_own_include_folder(${name} PUBLIC)
  target_compile_features(${name} PUBLIC cxx_std_20)
  azturn_warnings(${name})
endfunction()

# azturn_add_test(NAME SOURCES... LIBS libs...) -- a GoogleTest program registered with CTest.
function(azturn_add_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  azturn_own_include_folder(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  azturn_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
