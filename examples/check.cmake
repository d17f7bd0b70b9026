# cmake -DEXES="exe;..." -DEXPECTED_DIR=dir -P check.cmake: runs each example and compares what
# it writes, byte for byte, with dir/<name>.txt.
foreach(exe IN LISTS EXES)
  get_filename_component(name "${exe}" NAME_WE)
  execute_process(COMMAND "${exe}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  file(READ "${EXPECTED_DIR}/${name}.txt" want)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${rc}")
  endif()
  if(NOT out STREQUAL want)
    message(FATAL_ERROR "${name} wrote\n${out}\ninstead of\n${want}")
  endif()
  message(STATUS "${name}: output as expected")
endforeach()
