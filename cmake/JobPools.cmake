# Ninja job pools that bound how many compilers and linkers run at once by
# the memory the machine has free when the tree is configured (scripts/test.sh
# configures each of its trees right before building it). A linker of the
# sanitizer trees takes 1.2-1.6 GB; sixteen of them side by side on a 24 GB
# machine without swap were killed by the kernel while another process held
# memory. Each pool is sized as (MemAvailable - reserve) / memory a job, at
# least one job and at most the processor count.
#
#   ZORPA_LINK_JOB_MB / ZORPA_COMPILE_JOB_MB   memory a job is given (MB)
#   ZORPA_JOB_RESERVE_MB                        memory left to everything else
#   ZORPA_LINK_JOBS / ZORPA_COMPILE_JOBS        set to a number to fix a pool
if(NOT CMAKE_GENERATOR MATCHES "Ninja")
  return()
endif()

if(ZORPA_SANITIZE OR ZORPA_TSAN)
  set(_zorpa_link_mb 2000)
  set(_zorpa_compile_mb 1000)
else()
  set(_zorpa_link_mb 1000)
  set(_zorpa_compile_mb 700)
endif()
set(ZORPA_LINK_JOB_MB ${_zorpa_link_mb} CACHE STRING "Memory one link job is given (MB)")
set(ZORPA_COMPILE_JOB_MB ${_zorpa_compile_mb} CACHE STRING "Memory one compile job is given (MB)")
set(ZORPA_JOB_RESERVE_MB 1500 CACHE STRING "Memory kept free of the build's jobs (MB)")
set(ZORPA_LINK_JOBS "" CACHE STRING "Parallel link jobs (empty: from the memory available)")
set(ZORPA_COMPILE_JOBS "" CACHE STRING "Parallel compile jobs (empty: from the memory available)")

cmake_host_system_information(RESULT _zorpa_cpus QUERY NUMBER_OF_LOGICAL_CORES)
if(NOT _zorpa_cpus OR _zorpa_cpus LESS 1)
  set(_zorpa_cpus 1)
endif()

# MemAvailable from /proc/meminfo (kB); where there is none, the processor
# count alone bounds the pools.
set(_zorpa_avail_mb "")
if(EXISTS /proc/meminfo)
  file(STRINGS /proc/meminfo _zorpa_meminfo REGEX "^MemAvailable:")
  if(_zorpa_meminfo MATCHES "MemAvailable:[ \t]+([0-9]+)")
    math(EXPR _zorpa_avail_mb "${CMAKE_MATCH_1} / 1024")
  endif()
endif()

function(_zorpa_pool_size out fixed job_mb)
  if(fixed MATCHES "^[1-9][0-9]*$")
    set(${out} ${fixed} PARENT_SCOPE)
    return()
  endif()
  set(_n ${_zorpa_cpus})
  if(_zorpa_avail_mb)
    math(EXPR _n "(${_zorpa_avail_mb} - ${ZORPA_JOB_RESERVE_MB}) / ${job_mb}")
    if(_n LESS 1)
      set(_n 1)
    elseif(_n GREATER _zorpa_cpus)
      set(_n ${_zorpa_cpus})
    endif()
  endif()
  set(${out} ${_n} PARENT_SCOPE)
endfunction()

_zorpa_pool_size(_zorpa_link_jobs "${ZORPA_LINK_JOBS}" ${ZORPA_LINK_JOB_MB})
_zorpa_pool_size(_zorpa_compile_jobs "${ZORPA_COMPILE_JOBS}" ${ZORPA_COMPILE_JOB_MB})
set_property(GLOBAL APPEND PROPERTY JOB_POOLS
  zorpa_link=${_zorpa_link_jobs} zorpa_compile=${_zorpa_compile_jobs})
set(CMAKE_JOB_POOL_LINK zorpa_link)
set(CMAKE_JOB_POOL_COMPILE zorpa_compile)
message(STATUS "Job pools: ${_zorpa_compile_jobs} compile, ${_zorpa_link_jobs} link jobs "
               "(${_zorpa_avail_mb} MB available, ${_zorpa_cpus} processors)")
