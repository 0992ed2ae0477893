# Runs a program and checks its exit status and what it printed.
#   cmake -DPROGRAM=... -DARGS="a^^b^^c" -DSTATUS=2 [-DSTDERR=regex] [-DSTDOUT=regex]
#         [-DNO_STDERR=regex] [-DWORKDIR=dir] -P expect_run.cmake
if(NOT DEFINED WORKDIR)
  set(WORKDIR "${CMAKE_CURRENT_BINARY_DIR}")
endif()
string(REPLACE "^^" ";" ARGS "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${ARGS}
                WORKING_DIRECTORY "${WORKDIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match '${STDERR}':\n${err}")
endif()
if(DEFINED NO_STDERR AND err MATCHES "${NO_STDERR}")
  message(FATAL_ERROR "standard error should not match '${NO_STDERR}':\n${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "standard output does not match '${STDOUT}':\n${out}")
endif()
