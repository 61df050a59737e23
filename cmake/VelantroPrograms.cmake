# SPDX-License-Identifier: MIT
# Installation of the programs a user runs, in the component that the Debian package holds.
# Each program finds the chord book beside its own executable, so the programs and
# velantro.txt live together in lib/velantro; bin/ holds relative symlinks to them.

set(VELANTRO_RUNTIME_COMPONENT velantro)
set(VELANTRO_PROGRAM_DIR lib/velantro)
# The programs' modules, in a directory of their own below them: shared objects right in
# lib/velantro would have the package run ldconfig, which they do not need.
set(VELANTRO_MODULE_SUBDIR modules)

# velantro_install_program(target): the program into lib/velantro, and bin/<its name>
# as a relative symlink to it. The package's tests expect each such program, its link
# and its manual page <name>.1 in the package.
function(velantro_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${VELANTRO_PROGRAM_DIR}
    COMPONENT ${VELANTRO_RUNTIME_COMPONENT})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  file(RELATIVE_PATH target_path /${CMAKE_INSTALL_BINDIR} /${VELANTRO_PROGRAM_DIR}/${name})
  set(link ${CMAKE_BINARY_DIR}/program_links/${name})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/program_links)
  file(CREATE_LINK ${target_path} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${VELANTRO_RUNTIME_COMPONENT})
  set_property(GLOBAL APPEND PROPERTY VELANTRO_PROGRAMS ${name})
endfunction()

# velantro_add_module(target file source... LIBS lib...): a module that a program opens
# by its file name from VELANTRO_MODULE_SUBDIR beside itself (see cli/private_module.h),
# built and installed there. Only its entry is exported: the
# static libraries in it keep their symbols to themselves.
function(velantro_add_module target file)
  cmake_parse_arguments(M "" "" "LIBS" ${ARGN})
  add_library(${target} MODULE ${M_UNPARSED_ARGUMENTS})
  velantro_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--as-needed -Wl,-z,relro,-z,now)
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${file}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON LIBRARY_OUTPUT_DIRECTORY ${VELANTRO_BIN_DIR}/${VELANTRO_MODULE_SUBDIR})
  # A shared object, not a program: not executable.
  install(TARGETS ${target} LIBRARY DESTINATION ${VELANTRO_PROGRAM_DIR}/${VELANTRO_MODULE_SUBDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ COMPONENT ${VELANTRO_RUNTIME_COMPONENT})
  set_property(GLOBAL APPEND PROPERTY VELANTRO_MODULES ${VELANTRO_MODULE_SUBDIR}/${file})
endfunction()
# velantro_add_man_page(page.N): a manual page written in roff, compressed in the build
# and installed into section N.
function(velantro_add_man_page page)
  string(REGEX MATCH "[1-9]$" section ${page})
  if(NOT section)
    message(FATAL_ERROR "velantro_add_man_page: ${page} does not end in its section number")
  endif()
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  set(output ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
    COMPONENT ${VELANTRO_RUNTIME_COMPONENT})
endfunction()
