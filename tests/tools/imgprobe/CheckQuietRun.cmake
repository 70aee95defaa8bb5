# cmake -DFILE=<imgprobe> -DSUBCOMMAND=info|decode -DINPUT=<image> -P CheckQuietRun.cmake
# Fails when the command fails or writes anything to standard error: a plain
# read of a sound file has nothing to report there. A decode goes to
# /dev/null.
set(_args ${SUBCOMMAND} ${INPUT})
if(SUBCOMMAND STREQUAL "decode")
  list(APPEND _args /dev/null)
endif()
execute_process(COMMAND ${FILE} ${_args} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "imgprobe ${_args} exited with ${_rc}: ${_err}")
endif()
if(NOT _err STREQUAL "")
  message(FATAL_ERROR "imgprobe ${_args} wrote to standard error:\n${_err}")
endif()
message(STATUS "imgprobe ${_args}: standard error empty")
