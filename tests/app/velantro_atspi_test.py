#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds in the main window, read through AT-SPI from the real
program: the two selectors by their names, and the diagram as an image named after the
chord and described in words, also while a strum lights its strings.

Run inside a D-Bus session of its own (dbus-run-session); it starts its own X display.
    velantro_atspi_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def own_accessibility_bus():
    """Points the session's services at a runtime directory of this run's own.

    With no XDG_RUNTIME_DIR the accessibility bus's socket is ~/.cache/at-spi/bus, one
    path for every run on the machine: a run started beside this one binds it anew, and
    the programs this run starts afterwards join that other run's bus, where this run
    never sees them. Must happen before anything asks for the accessibility bus."""
    directory = tempfile.TemporaryDirectory(prefix="velantro_atspi_")
    os.environ["XDG_RUNTIME_DIR"] = directory.name
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": directory.name},)),
        None, Gio.DBusCallFlags.NONE, -1, None)
    return directory


RUNTIME_DIR = own_accessibility_bus()
import pyatspi  # noqa: E402

PROGRAM = None
TIMEOUT_S = 20.0


def wait_until(test, timeout_s=TIMEOUT_S):
    """Polls test, letting AT-SPI's events through, until it gives a true value."""
    deadline = time.monotonic() + timeout_s
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        value = test()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name))


class Display:
    """An Xvfb display of the test's own."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.name = ":" + pipe.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


class AccessibleWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        env = dict(os.environ, DISPLAY=self.display.name, SDL_AUDIODRIVER="dummy")
        # GTK joins the accessibility bus unless told not to.
        env.pop("NO_AT_BRIDGE", None)
        self.program = subprocess.Popen([PROGRAM], env=env, stderr=subprocess.PIPE, text=True)
        self.app = wait_until(self.find_application)
        self.assertIsNotNone(self.app, "the program is not on the accessibility bus")
        self.diagram = wait_until(lambda: find(self.app, pyatspi.ROLE_IMAGE))
        self.assertIsNotNone(self.diagram, "no image for the diagram")

    def tearDown(self):
        self.program.terminate()
        _, stderr = self.program.communicate(timeout=TIMEOUT_S)
        self.assertNotIn("Sanitizer", stderr)

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.program.pid and find(app, pyatspi.ROLE_IMAGE):
                return app
        return None

    def choose_chord(self, row, name):
        chords = find(self.app, pyatspi.ROLE_TABLE, "Chords") or find(self.app, pyatspi.ROLE_TREE_TABLE, "Chords")
        self.assertIsNotNone(chords)
        self.assertTrue(chords.queryTable().addRowSelection(row))
        self.assertTrue(wait_until(lambda: self.diagram.name == name), self.diagram.name)

    def test_selectors_have_their_names(self):
        self.assertIsNotNone(find(self.app, pyatspi.ROLE_COMBO_BOX, "Root"), "no combo box named Root")
        chords = find(self.app, pyatspi.ROLE_TABLE, "Chords") or find(self.app, pyatspi.ROLE_TREE_TABLE, "Chords")
        self.assertIsNotNone(chords, "no list named Chords")

    def test_diagram_before_any_chord(self):
        self.assertEqual(self.diagram.name, "Chord diagram")
        self.assertEqual(self.diagram.description, "No chord chosen")

    def test_diagram_after_choosing_a_chord(self):
        # The book's second chord of C: "C;C (3fr);3;-1,1,3,3,3,1".
        self.choose_chord(1, "C (3fr)")
        self.assertEqual(self.diagram.description, "C, 3rd fret: low E muted, A 3, D 5, G 5, B 5, high E 3")
        # An open chord at the nut says no fret.
        self.choose_chord(0, "C")
        self.assertEqual(self.diagram.description, "C: low E muted, A 3, D 2, G open, B 1, high E open")

    def test_strum_says_each_string_as_it_lights(self):
        self.choose_chord(1, "C (3fr)")
        seen = []

        def on_description(event):
            seen.append(event.any_data)

        pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
        try:
            play = find(self.app, pyatspi.ROLE_PUSH_BUTTON, "Play Chord")
            self.assertIsNotNone(play)
            play.queryAction().doAction(0)
            plain = "C, 3rd fret: low E muted, A 3, D 5, G 5, B 5, high E 3"
            wait_until(lambda: "; sounding: high E" in "".join(seen) and seen[-1] == plain)
        finally:
            pyatspi.Registry.deregisterEventListener(on_description, "object:property-change:accessible-description")
        # Changes from choosing the chords may still be on their way when the listener
        # starts: the strum's own begin with its first lit string.
        lit = [n for n, text in enumerate(seen) if "; sounding: " in text]
        self.assertTrue(lit, seen)
        self.assertEqual(seen[lit[0]:], [plain + "; sounding: " + string for string in ("A", "D", "G", "B", "high E")] + [plain])


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
