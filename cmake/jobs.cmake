# How many compile jobs the build runs at once: every core, as far as the memory holds them.
# The heaviest translation units (typed tests under the sanitizers) take up to
# NUMBERS_JOB_MEMORY_MB each, and the build never plans for more than NUMBERS_BUILD_MEMORY_MB
# (16 GB, or what is free when that is less), whatever the number of cores.
#
# With Ninja the count is a job pool that every compile joins; Ninja itself runs as many jobs
# as there are cores. Makefiles build one file at a time unless told otherwise, so with them
# `cmake --build` calls make through a small script that passes the count (a -j given on the
# command line still wins: it comes last).

# The cores this process may run on (nproc: a machine's share for a container, or taskset's).
include(ProcessorCount)
ProcessorCount(_numbers_cores)
if(_numbers_cores LESS 1)
  cmake_host_system_information(RESULT _numbers_cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
cmake_host_system_information(RESULT _numbers_free QUERY AVAILABLE_PHYSICAL_MEMORY)
if(_numbers_free GREATER 16384)
  set(_numbers_free 16384)
endif()
set(NUMBERS_JOB_MEMORY_MB 1536 CACHE STRING "Memory one compile job may take, in MiB")
set(NUMBERS_BUILD_MEMORY_MB ${_numbers_free} CACHE STRING
  "Memory the build's compile jobs may take together, in MiB")
math(EXPR _numbers_jobs "${NUMBERS_BUILD_MEMORY_MB} / ${NUMBERS_JOB_MEMORY_MB}")
if(_numbers_jobs GREATER _numbers_cores)
  set(_numbers_jobs ${_numbers_cores})
endif()
if(_numbers_jobs LESS 1)
  set(_numbers_jobs 1)
endif()
set(NUMBERS_BUILD_JOBS ${_numbers_jobs} CACHE STRING "Compile jobs at once")
message(STATUS "numbers: ${NUMBERS_BUILD_JOBS} compile jobs at once (${_numbers_cores} cores, "
  "${NUMBERS_BUILD_MEMORY_MB} MiB for them)")

if(CMAKE_GENERATOR MATCHES "Ninja")
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS numbers_compile=${NUMBERS_BUILD_JOBS})
  set(CMAKE_JOB_POOL_COMPILE numbers_compile)
elseif(CMAKE_GENERATOR MATCHES "Unix Makefiles" AND CMAKE_HOST_UNIX)
  if(NOT NUMBERS_MAKE)
    set(NUMBERS_MAKE "${CMAKE_MAKE_PROGRAM}" CACHE FILEPATH "The make program the build calls")
  endif()
  set(_numbers_make_jobs "${CMAKE_BINARY_DIR}/numbers-make")
  file(CONFIGURE OUTPUT "${_numbers_make_jobs}" CONTENT
    "#!/bin/sh\nexec \"@NUMBERS_MAKE@\" -j@NUMBERS_BUILD_JOBS@ \"$@\"\n" @ONLY)
  file(CHMOD "${_numbers_make_jobs}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_MAKE_PROGRAM "${_numbers_make_jobs}" CACHE FILEPATH "make with the job count" FORCE)
endif()
