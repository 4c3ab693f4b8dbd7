#!/usr/bin/python3
"""penwhistle's bars walked with the keyboard, followed through the desktop's accessibility bus.

    atspi_penwhistle.py <penwhistle executable> <document>

Run on an X display with a window manager (tests/support/with-xvfb). Starts a private session bus and the
accessibility bus launcher, starts penwhistle with Qt's accessibility bridge on and a document open, then types F6,
Shift+F6, arrows and Esc as a user does (xdotool, through the X server) and after each key asks the bus which
object has the focus: the tool bar's, the format bar's and the symbol bar's buttons in turn, and the document.
Every wait has a deadline. Ends with 77 (skipped) only when the buses cannot be started here.
"""

import os
import shutil
import subprocess
import sys

from atspi_support import (APP_DEADLINE, WINDOW_DEADLINE, Processes, application_of, children, fail, load_atspi,
                           poll, program_environment, say, skip, start_buses, walk)

DOCUMENT = "the document"

# Each key and what has the focus after it: a button's name, or the document.
STEPS = [
    ("F6", "New"),
    ("Right", "Open"),
    ("Right", "Open Recent"),
    ("Left", "Open"),
    ("F6", "N"),
    ("Right", "2"),
    ("F6", "\u00d7"),
    ("Right", "\u00f7"),
    ("F6", DOCUMENT),
    ("shift+F6", "\u00f7"),
    ("shift+F6", "2"),
    ("Escape", DOCUMENT),
]


def main():
    if len(sys.argv) != 3:
        fail("usage: atspi_penwhistle.py <penwhistle> <document>")
    program, document = sys.argv[1], sys.argv[2]
    if shutil.which("xdotool") is None:
        skip("xdotool is not installed")
    environment = dict(os.environ)
    processes = Processes()
    try:
        start_buses(processes, environment)
        Atspi = load_atspi()
        penwhistle = processes.start([program, '"%s"' % document], cwd=os.path.dirname(program),
                                     env=program_environment(environment))

        def frame():
            app = application_of(Atspi, penwhistle, "penwhistle")
            if app is None:
                return None
            for window in children(app):
                if window.get_role() == Atspi.Role.FRAME and "penwhistle" in window.get_name().lower():
                    return window
            return None

        def document_focused():
            window = frame()
            if window is None:
                return None
            window.clear_cache()
            for node in walk(window):
                states = node.get_state_set()
                if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.DOCUMENT_TEXT, Atspi.Role.PARAGRAPH) \
                        and states.contains(Atspi.StateType.EDITABLE) and states.contains(Atspi.StateType.FOCUSED):
                    return node
            return None

        if poll(APP_DEADLINE, document_focused) is None:
            fail("no penwhistle frame with its document focused on the accessibility bus")
        window = frame()
        say("frame \"%s\" with its document focused" % window.get_name())

        def focused():
            """Every object below the frame that says it has the focus (a text box's inner pane says so with it)."""
            window.clear_cache()
            return [node for node in walk(window) if node.get_state_set().contains(Atspi.StateType.FOCUSED)]

        def described(nodes):
            return ", ".join("%s \"%s\"" % (node.get_role_name(), node.get_name()) for node in nodes) or "nothing"

        buttons = {Atspi.Role.PUSH_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.LINK, Atspi.Role.SPIN_BUTTON}
        for key, expected in STEPS:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True, timeout=10)

            def arrived():
                nodes = focused()
                pressable = [node for node in nodes if node.get_role() in buttons]
                if expected == DOCUMENT:
                    editable = [node for node in nodes if node.get_state_set().contains(Atspi.StateType.EDITABLE)]
                    return editable[0] if editable and not pressable else None
                # one button has the focus, the one expected
                return pressable[0] if [node.get_name() for node in pressable] == [expected] else None

            node = poll(WINDOW_DEADLINE, arrived)
            if node is None:
                fail("after %s the focus is on %s, not %s" % (key, described(focused()), expected))
            say("%s: %s" % (key, DOCUMENT if expected == DOCUMENT else described([node])))
    finally:
        processes.end_all()


if __name__ == "__main__":
    main()
