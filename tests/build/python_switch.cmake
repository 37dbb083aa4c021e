# Turning the Python module on must change no other target's compile commands:
# the tree is configured twice, with AZTURN_PYTHON ON and OFF (no window, no
# benchmarks, nothing built), and the compile command of every source outside
# python/ must be the same in both, and present in both.
#
# cmake -DSOURCE=<tree> -DWORK=<empty folder> -DCOMPILER=<c++> -DBUILD_TYPE=<type>
#       -P python_switch.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE WORK COMPILER BUILD_TYPE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "python_switch.cmake: ${variable} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
foreach(switch ON OFF)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/${switch}" -G Ninja
            "-DCMAKE_CXX_COMPILER=${COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
            -DAZTURN_GUI=OFF -DAZTURN_BENCH=OFF -DAZTURN_PYTHON=${switch}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with AZTURN_PYTHON=${switch} failed:\n${output}")
  endif()
endforeach()

# The compile command of each source, by the source's path below the tree, with
# the build folder's own path taken out.
function(read_commands switch out_sources)
  file(READ "${WORK}/${switch}/compile_commands.json" json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  set(sources "")
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    string(JSON command GET "${json}" ${i} command)
    file(RELATIVE_PATH source "${SOURCE}" "${file}")
    string(REPLACE "${WORK}/${switch}" "<build>" command "${command}")
    list(APPEND sources "${source}")
    set("command_${switch}_${source}" "${command}" PARENT_SCOPE)
  endforeach()
  set(${out_sources} "${sources}" PARENT_SCOPE)
endfunction()
read_commands(ON with_module)
read_commands(OFF without_module)

set(module_sources "")
set(compared 0)
foreach(source IN LISTS with_module)
  if(source MATCHES "^python/")
    list(APPEND module_sources "${source}")
    continue()
  endif()
  if(NOT source IN_LIST without_module)
    message(FATAL_ERROR "${source} is compiled only when the module is on")
  endif()
  if(NOT "${command_ON_${source}}" STREQUAL "${command_OFF_${source}}")
    message(FATAL_ERROR "turning the module on changes how ${source} compiles:\n"
                        "  on:  ${command_ON_${source}}\n  off: ${command_OFF_${source}}")
  endif()
  math(EXPR compared "${compared} + 1")
endforeach()
foreach(source IN LISTS without_module)
  if(NOT source IN_LIST with_module)
    message(FATAL_ERROR "${source} is compiled only when the module is off")
  endif()
endforeach()
if(NOT module_sources)
  message(FATAL_ERROR "no source of python/ is compiled with the module on: nothing was compared")
endif()
list(LENGTH module_sources module_count)
message(STATUS "${compared} sources compile alike with the module on and off; ${module_count} are the module's")
file(REMOVE_RECURSE "${WORK}")
