# The library as a user gets it: installed from BUILD_DIR into a fresh prefix under WORK_DIR,
# then the examples configured and built against that prefix alone with find_package(numbers),
# with the compiler CXX, and their output checked; and one example compiled with the flags of
# the installed pkg-config file, where pkg-config is found.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCXX=... -P consumer.cmake
set(prefix "${WORK_DIR}/prefix")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
if(NOT EXISTS "${prefix}/include/numbers/numbers.h")
  message(FATAL_ERROR "the headers were not installed under ${prefix}")
endif()
run("${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${build}" -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
# The package must be the installed one, not the source tree.
file(STRINGS "${build}/CMakeCache.txt" dir REGEX "^numbers_DIR:")
if(NOT dir MATCHES "${prefix}")
  message(FATAL_ERROR "found the package elsewhere: ${dir}")
endif()
run("${CMAKE_COMMAND}" --build "${build}" --parallel)
# Every example with an expected output.
file(GLOB expected RELATIVE "${CMAKE_CURRENT_LIST_DIR}/expected" "${CMAKE_CURRENT_LIST_DIR}/expected/*.txt")
set(exes)
foreach(file IN LISTS expected)
  get_filename_component(name "${file}" NAME_WE)
  list(APPEND exes "${build}/${name}")
endforeach()
run("${CMAKE_COMMAND}" "-DEXES=${exes}" "-DEXPECTED_DIR=${CMAKE_CURRENT_LIST_DIR}/expected"
    -P "${CMAKE_CURRENT_LIST_DIR}/check.cmake")

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${prefix}/share/pkgconfig"
    "${PKG_CONFIG}" --cflags numbers RESULT_VARIABLE rc OUTPUT_VARIABLE cflags
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config --cflags numbers gave '${cflags}' (exit code ${rc})")
  endif()
  run("${CXX}" -std=c++20 ${cflags} "${CMAKE_CURRENT_LIST_DIR}/factorial.cpp"
      -o "${WORK_DIR}/factorial")
  run("${CMAKE_COMMAND}" "-DEXES=${WORK_DIR}/factorial"
      "-DEXPECTED_DIR=${CMAKE_CURRENT_LIST_DIR}/expected" -P "${CMAKE_CURRENT_LIST_DIR}/check.cmake")
else()
  message(STATUS "pkg-config not found: the pkg-config file is not checked")
endif()
message(STATUS "installed package: examples built and ran as expected")
