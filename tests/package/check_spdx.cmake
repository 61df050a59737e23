# SPDX-License-Identifier: MIT
# Fails when a tracked source (C++, CMake, shell) lacks "SPDX-License-Identifier: MIT"
# in its first three lines. Without git (a source tarball) every file of those kinds is
# checked instead.
find_package(Git QUIET)
set(files)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} ls-files
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(result EQUAL 0)
    string(REPLACE "\n" ";" files "${listing}")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()

set(missing)
foreach(file IN LISTS files)
  if(NOT file MATCHES "(\\.(cpp|h|hpp|c|xpm|cmake|sh)|\\.(h|cmake)\\.in|(^|/)CMakeLists\\.txt|^\\.ci/run)$"
     OR NOT EXISTS ${SOURCE_DIR}/${file})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 3)
  if(NOT head MATCHES "SPDX-License-Identifier: MIT")
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "sources without \"SPDX-License-Identifier: MIT\" near the top:\n  ${text}")
endif()
