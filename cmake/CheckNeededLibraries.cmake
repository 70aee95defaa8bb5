# cmake -DFILE=<executable> -DFORBIDDEN=<regex> -P CheckNeededLibraries.cmake
# Fails when the executable records a shared library whose name matches
# FORBIDDEN (readelf's NEEDED entries), naming it: a command-line tool that
# only reads and writes files must not load the widget library at each start.
find_program(_readelf readelf REQUIRED)
execute_process(COMMAND ${_readelf} -d ${FILE} OUTPUT_VARIABLE _dyn RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${FILE}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" _needed "${_dyn}")
set(_bad "")
foreach(_entry IN LISTS _needed)
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" _name "${_entry}")
  if(_name MATCHES "${FORBIDDEN}")
    list(APPEND _bad ${_name})
  endif()
endforeach()
if(_bad)
  message(FATAL_ERROR "${FILE} loads ${_bad} at start")
endif()
list(LENGTH _needed _count)
message(STATUS "${FILE}: ${_count} shared libraries, none matching ${FORBIDDEN}")
