# SPDX-License-Identifier: MIT
# The main window's keys, finding by name, its accessible objects and its theme, through
# the real program.
velantro_add_test(NAME velantro_keys_test
  SOURCES velantro_keys_test.cpp key_typing.cpp
  LIBS e2e_session X11::X11 X11::Xtst
  GUI
  TIMEOUT 300)
# Chords found by the name typed in the root box.
velantro_add_test(NAME velantro_find_test
  SOURCES velantro_find_test.cpp key_typing.cpp
  LIBS e2e_session X11::X11 X11::Xtst
  GUI
  TIMEOUT 300)
velantro_add_test(NAME velantro_theme_test
  SOURCES velantro_theme_test.cpp
  LIBS e2e_session
  GUI
  TIMEOUT 180)
foreach(name velantro_keys_test velantro_find_test velantro_theme_test)
  add_dependencies(${name} velantro)
  # The program's control numbers.
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:velantro::app,INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()

# Through the accessibility bus, as a screen reader reads the window: a D-Bus session of
# the test's own (dbus-run-session) starts the bus; the test starts its own display. The
# system's Python, which has pyatspi (Debian package python3-pyatspi).
find_program(VELANTRO_DBUS_RUN_SESSION dbus-run-session)
find_program(VELANTRO_SYSTEM_PYTHON python3 HINTS /usr/bin)
add_test(NAME velantro_atspi_test
  COMMAND ${VELANTRO_DBUS_RUN_SESSION} -- ${VELANTRO_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/velantro_atspi_test.py
    $<TARGET_FILE:velantro>)
set_tests_properties(velantro_atspi_test PROPERTIES LABELS gui TIMEOUT 180
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;PYTHONWARNINGS=ignore::DeprecationWarning")

# The View menu: zoom, chords found by frets, the diagram's styles and the left hand,
# through the real program; the diagram's own drawing is made in the test for them.
velantro_add_test(NAME velantro_view_test
  SOURCES velantro_view_test.cpp key_typing.cpp
  LIBS e2e_session diagram_test_support velantro::fretboard velantro::sound X11::X11 X11::Xtst
  GUI OWN_MAIN
  TIMEOUT 300)
add_dependencies(velantro_view_test velantro)
target_include_directories(velantro_view_test PRIVATE $<TARGET_PROPERTY:velantro::app,INTERFACE_INCLUDE_DIRECTORIES>)

# The View menu's steel voice, heard at a sound server of the test's own.
velantro_add_test(NAME velantro_voice_test
  SOURCES velantro_voice_test.cpp
  LIBS e2e_session e2e_pulse velantro::signal_analysis
  GUI
  TIMEOUT 180)
add_dependencies(velantro_voice_test velantro)
