# SPDX-License-Identifier: MIT
# Installation of the libraries for other CMake projects: find_package(Velantro) gives
# velantro::library and velantro::framework_core, headers under include/velantro (the
# framework's under include/velantro/core).
include(CMakePackageConfigHelpers)

set(VELANTRO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velantro)
set(VELANTRO_DEV_COMPONENT velantro_development)

set_target_properties(library PROPERTIES EXPORT_NAME library)
set_target_properties(framework_core PROPERTIES EXPORT_NAME framework_core)
install(TARGETS library framework_core
  EXPORT VelantroTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${VELANTRO_DEV_COMPONENT})
install(FILES
    ${PROJECT_SOURCE_DIR}/library/chord.h
    ${PROJECT_SOURCE_DIR}/library/chord_library.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velantro COMPONENT ${VELANTRO_DEV_COMPONENT})
install(FILES
    ${PROJECT_SOURCE_DIR}/framework/core/atomic_file.h
    ${PROJECT_SOURCE_DIR}/framework/core/executable_path.h
    ${PROJECT_SOURCE_DIR}/framework/core/file.h
    ${PROJECT_SOURCE_DIR}/framework/core/memory_file.h
    ${PROJECT_SOURCE_DIR}/framework/core/message_box.h
    ${PROJECT_SOURCE_DIR}/framework/core/text_converter.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velantro/core COMPONENT ${VELANTRO_DEV_COMPONENT})
install(EXPORT VelantroTargets
  NAMESPACE velantro::
  DESTINATION ${VELANTRO_CMAKE_DIR} COMPONENT ${VELANTRO_DEV_COMPONENT})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VelantroConfig.cmake.in
  ${CMAKE_BINARY_DIR}/VelantroConfig.cmake
  INSTALL_DESTINATION ${VELANTRO_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VelantroConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VelantroConfig.cmake ${CMAKE_BINARY_DIR}/VelantroConfigVersion.cmake
  DESTINATION ${VELANTRO_CMAKE_DIR} COMPONENT ${VELANTRO_DEV_COMPONENT})

# Proof that the package works: install it into a prefix inside the build tree, then
# configure, build and run a separate project against it. The consumer is built with
# this build's compiler and sanitizers, which the installed archives need at link time.
if(BUILD_TESTING)
  set(consumer_flags "")
  if(VELANTRO_SANITIZE)
    set(consumer_flags "-fsanitize=address,undefined")
  elseif(VELANTRO_TSAN)
    set(consumer_flags "-fsanitize=thread")
  elseif(VELANTRO_FUZZ)
    set(consumer_flags "-fsanitize=fuzzer-no-link,address,undefined")
  endif()
  add_test(NAME package_consumer
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DCOMPONENT=${VELANTRO_DEV_COMPONENT}
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/tests/consumer
      -DWORK_DIR=${CMAKE_BINARY_DIR}/package_consumer
      -DGENERATOR=${CMAKE_GENERATOR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCXX_FLAGS=${consumer_flags}
      -P ${PROJECT_SOURCE_DIR}/tests/consumer/run_consumer.cmake)
  set_tests_properties(package_consumer PROPERTIES TIMEOUT 300 LABELS package)
endif()
