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

# azturn_public_headers(TARGET HEADERS...) -- lets whoever links TARGET include
# only the named headers of the current source folder, as "FOLDER/x.h": the
# include folder made in the build tree holds one link per named header.
function(azturn_public_headers target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_CURRENT_BINARY_DIR}/azturn_public_include")
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(header IN LISTS ARGN)
    if(NOT IS_SYMLINK "${root}/${folder}/${header}")
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# azturn_add_library(NAME SOURCES... [PUBLIC_HEADERS headers...]) -- a static
# library of one layer. Whoever links it can include the headers of its folder;
# with PUBLIC_HEADERS only those, and the rest of the folder (its detail/) only
# through NAME_detail, which the library's own tests and twins link.
function(azturn_add_library name)
  cmake_parse_arguments(L "" "" "PUBLIC_HEADERS" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  if(L_PUBLIC_HEADERS)
    azturn_own_include_folder(${name} PRIVATE)
    azturn_public_headers(${name} ${L_PUBLIC_HEADERS})
    add_library(${name}_detail INTERFACE)
    azturn_own_include_folder(${name}_detail INTERFACE)
    target_link_libraries(${name}_detail INTERFACE ${name})
  else()
    azturn_own_include_folder(${name} PUBLIC)
  endif()
  target_compile_features(${name} PUBLIC cxx_std_20)
  azturn_warnings(${name})
  # Built position-independent whatever else the tree builds, so that a shared
  # object (the Python module) takes the library in as the programs do and
  # turning the module on changes no other target. Calls inside a library stay
  # direct, as in a program, and its few thread-local flags (the deferred fault
  # tests, the math-library reporter) are read at a fixed offset, not through a
  # call per read: with both, the programs run the same instructions as from
  # libraries that are not position-independent (docs/performance.md). A module
  # with these flags must be small enough for the static TLS block the C library
  # keeps for modules loaded later, as the Python module is.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name} PRIVATE -fno-semantic-interposition -ftls-model=initial-exec)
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
