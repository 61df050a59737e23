# SPDX-License-Identifier: MIT
# A packager's configure with BUILD_TESTING=OFF looks for neither googletest nor Google
# Benchmark, so a build machine without them can build the programs.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without tests failed:\n${output}")
endif()
file(STRINGS ${WORK_DIR}/CMakeCache.txt lookups REGEX "^(GTest|benchmark)_DIR")
if(lookups)
  message(FATAL_ERROR "configuring without tests looked for test frameworks: ${lookups}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
