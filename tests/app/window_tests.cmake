# SPDX-License-Identifier: MIT
# The main window's keys, its accessible objects and its theme, through the real program.
velantro_add_test(NAME velantro_keys_test
  SOURCES velantro_keys_test.cpp key_typing.cpp
  LIBS e2e_session X11::X11 X11::Xtst
  GUI
  TIMEOUT 300)
add_dependencies(velantro_keys_test velantro)
# The program's control numbers.
target_include_directories(velantro_keys_test PRIVATE $<TARGET_PROPERTY:velantro::app,INTERFACE_INCLUDE_DIRECTORIES>)

velantro_add_test(NAME velantro_theme_test
  SOURCES velantro_theme_test.cpp
  LIBS e2e_session
  GUI
  TIMEOUT 180)
add_dependencies(velantro_theme_test velantro)
target_include_directories(velantro_theme_test PRIVATE $<TARGET_PROPERTY:velantro::app,INTERFACE_INCLUDE_DIRECTORIES>)
