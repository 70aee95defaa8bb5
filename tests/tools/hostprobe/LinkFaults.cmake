# Runs fake_master's fault scenarios against the glue engine (the engine's
# link side with its small filter) and checks how each run ends; in a
# sanitizer tree a report of the address or undefined-behaviour sanitizer
# fails the case as well.
#   cmake -DMASTER=fake_master -DENGINE=glue_engine -DHOME_DIR=DIR -P LinkFaults.cmake
cmake_minimum_required(VERSION 3.16)
set(cases
  "ok|invert|exit 0|stored 12288 bytes, 12288 changed"
  "version||exit 15|"
  "short-pad||exit 15|"
  "init-size||exit 15|"
  "short-start||exit 15|"
  "unknown-code||exit 15|"
  "stop||exit 0|"
  "alien||exit 0|"
  "huge-rect|invert|exit 0|"
  "long-stream|invert|signal 6|"
  "bad-code|invert|exit 15|")
file(MAKE_DIRECTORY ${HOME_DIR})
set(failed "")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 scenario)
  list(GET f 1 mode)
  list(GET f 2 want)
  list(GET f 3 also)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${HOME_DIR} XDG_STATE_HOME=${HOME_DIR}/state ZORPA_GLUE_ENGINE=${mode}
            ${MASTER} ${ENGINE} ${scenario}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  set(bad "")
  if(NOT rc EQUAL 0)
    set(bad "fake_master ended with ${rc}")
  elseif(NOT last STREQUAL want)
    set(bad "ended with '${last}', not '${want}'")
  elseif(also AND NOT out MATCHES "${also}")
    set(bad "no '${also}'")
  elseif(out MATCHES "killed|rectangle too large")
    set(bad "the engine did not end on its own or asked too much")
  elseif(err MATCHES "AddressSanitizer|runtime error|LeakSanitizer")
    set(bad "a sanitizer report")
  endif()
  if(bad)
    message("${scenario}: ${bad}\n${out}\n${err}")
    list(APPEND failed ${scenario})
  else()
    message("${scenario}: ${last}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "failed: ${failed}")
endif()
