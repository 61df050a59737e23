# SPDX-License-Identifier: MIT
# Build options shared by every target of the project.

include(GNUInstallDirs)

if(VELANTRO_SANITIZE AND VELANTRO_TSAN)
  message(FATAL_ERROR "VELANTRO_SANITIZE and VELANTRO_TSAN cannot be combined")
endif()

if(VELANTRO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELANTRO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VELANTRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELANTRO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings and language level of one of the project's own targets.
function(velantro_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VELANTRO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One of the project's static libraries, with its alias velantro::<name>; users include
# its headers by file name, from the source folder or from include/velantro once installed.
# INCLUDE_ROOT: the folder that its headers are named from instead, as the framework's
# parts are ("graphics/dc.h").
#   velantro_add_library(name [INCLUDE_ROOT dir] source...)
function(velantro_add_library name)
  cmake_parse_arguments(L "" "INCLUDE_ROOT" "" ${ARGN})
  if(NOT L_INCLUDE_ROOT)
    set(L_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  add_library(velantro::${name} ALIAS ${name})
  # Also linked into the program's modules, which are shared objects.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  velantro_target_defaults(${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${L_INCLUDE_ROOT}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/velantro>)
endfunction()

# Runs a command on an X display of its own (tests/support/private_display.sh).
set(VELANTRO_PRIVATE_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/private_display.sh)

# A GoogleTest executable registered with CTest.
#   velantro_add_test(NAME name SOURCES ... LIBS ... [GUI] [SERIAL] [OWN_MAIN] [TIMEOUT s]
#                     [LABELS ...] [ENVIRONMENT VAR=value ...])
# Each case becomes a CTest test of its own, unless SERIAL (or GUI) registers the whole
# executable as one test, for cases that share files or state. OWN_MAIN: the sources
# bring their own main() (to set up a toolkit first) instead of GoogleTest's. GUI tests
# run on a display of their own, started for them, so that they run side by side. ALONE:
# the cases run with no other test beside them (CTest's RUN_SERIAL).
function(velantro_add_test)
  cmake_parse_arguments(T "GUI;SERIAL;OWN_MAIN;ALONE" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${T_NAME} ${T_SOURCES})
  velantro_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(VELANTRO_SANITIZE)
    # The GUI stack's own allocations are suppressed also when CTest runs on its own.
    list(PREPEND T_ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
  set(labels ${T_LABELS})
  set(launcher)
  if(T_GUI)
    list(APPEND labels gui)
    set(launcher ${VELANTRO_PRIVATE_DISPLAY})
  endif()
  if(T_SERIAL OR T_GUI)
    add_test(NAME ${T_NAME} COMMAND ${launcher} $<TARGET_FILE:${T_NAME}>)
    set_property(TEST ${T_NAME} PROPERTY TIMEOUT ${T_TIMEOUT})
    set_property(TEST ${T_NAME} PROPERTY LABELS ${labels})
    set_property(TEST ${T_NAME} PROPERTY ENVIRONMENT ${T_ENVIRONMENT})
    set_property(TEST ${T_NAME} PROPERTY RUN_SERIAL ${T_ALONE})
  else()
    include(GoogleTest)
    # A parameterized case is known by its GoogleTest name (every suite names its cases),
    # not by the printed parameter that CMake would append.
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_LIST ${T_NAME}_TESTS NO_PRETTY_VALUES
      PROPERTIES TIMEOUT ${T_TIMEOUT})
    # Discovery flattens list-valued properties, so labels and environment are set on
    # the discovered cases by a script that CTest reads after the discovered list.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake)
    file(GENERATE OUTPUT ${script} CONTENT
"if(${T_NAME}_TESTS)
  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS [==[${labels}]==] ENVIRONMENT [==[${T_ENVIRONMENT}]==]
    RUN_SERIAL ${T_ALONE})
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
