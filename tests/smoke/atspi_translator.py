#!/usr/bin/python3
"""The translator seen through the desktop's accessibility bus, as a screen reader sees it.

    atspi_translator.py <translator executable>

Run on an X display (tests/support/with-xvfb). Starts a private session bus and the accessibility bus launcher,
starts the translator with Qt's accessibility bridge on, lists the buttons of its main window by name, presses
"Launch it !" of the VoiceToText group through its action interface and waits for the speech-to-text window.
Every wait has a deadline. Ends with 77 (skipped) only when the buses cannot be started here.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import warnings

SKIPPED = 77
APP_DEADLINE = 90.0
WINDOW_DEADLINE = 30.0
BUS_DEADLINE = 20.0
POLL = 0.2


def say(message):
    print("atspi_translator: " + message, flush=True)


def skip(message):
    say("SKIPPED: " + message)
    sys.exit(SKIPPED)


def fail(message):
    say("FAILED: " + message)
    sys.exit(1)


def pump():
    """Lets the client library take in what the bus announced (applications coming and going, new windows)."""
    if "gi.repository.GLib" in sys.modules:
        context = sys.modules["gi.repository.GLib"].MainContext.default()
        while context.pending():
            context.iteration(False)


def poll(deadline, probe):
    """probe() until it gives a value other than None, or None once the deadline (seconds from now) has passed."""
    end = time.monotonic() + deadline
    while True:
        pump()
        found = probe()
        if found is not None or time.monotonic() > end:
            return found
        time.sleep(POLL)


class Processes:
    """The processes this test starts, each in a group of its own, ended by their ids."""

    def __init__(self):
        self.started = []

    def start(self, arguments, **options):
        process = subprocess.Popen(arguments, start_new_session=True, **options)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.started):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


def start_buses(processes, environment):
    """A private session bus and the accessibility bus; their addresses go into the environment."""
    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.access(launcher, os.X_OK):
        skip("the accessibility bus launcher (at-spi2-core) is not installed")
    try:
        session = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  stdout=subprocess.PIPE, env=environment, text=True)
    except OSError as error:
        skip("the session bus could not start: %s" % error)
    address = session.stdout.readline().strip()
    if not address:
        skip("the session bus gave no address")
    environment["DBUS_SESSION_BUS_ADDRESS"] = address
    processes.start([launcher, "--launch-immediately"], env=environment, stdout=subprocess.DEVNULL)

    def accessibility_bus():
        asked = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               env=environment, capture_output=True, text=True, timeout=10)
        found = asked.stdout.strip()
        return found if asked.returncode == 0 and found else None

    bus = poll(BUS_DEADLINE, accessibility_bus)
    if bus is None:
        skip("the accessibility bus launcher gave no bus address")
    # the client finds the bus by this variable; the program asks the session bus for it, as on a desktop
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    os.environ["AT_SPI_BUS_ADDRESS"] = bus


def children(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield child


def walk(accessible):
    yield accessible
    for child in children(accessible):
        yield from walk(child)


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_translator.py <translator>")
    program = sys.argv[1]
    environment = dict(os.environ)
    processes = Processes()
    try:
        start_buses(processes, environment)
        import gi
        # the action calls used here are marked deprecated in favour of ones this library version lacks
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib  # noqa: F401 (GLib: the main context pump() runs)

        runtime = tempfile.mkdtemp(prefix="atspi-runtime-")
        environment.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
            "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu",
            "XDG_RUNTIME_DIR": runtime,
        })
        translator = processes.start([program], cwd=os.path.dirname(program), env=environment)

        role = Atspi.Role
        button_roles = {role.PUSH_BUTTON, role.CHECK_BOX, role.TOGGLE_BUTTON, role.LINK}

        def application():
            if translator.poll() is not None:
                fail("the translator ended with status %d before it showed" % translator.returncode)
            desktop = Atspi.get_desktop(0)
            # the list of applications is read anew: one that registered since the last look counts
            desktop.clear_cache()
            for app in children(desktop):
                if app.get_process_id() == translator.pid:
                    return app
            return None

        def main_window_buttons():
            app = application()
            if app is None:
                return None
            for window in children(app):
                buttons = [node for node in walk(window) if node.get_role() in button_roles]
                if any(button.get_name() == "Launch it !" for button in buttons):
                    return window, buttons
            return None

        found = poll(APP_DEADLINE, main_window_buttons)
        if found is None:
            fail("no window of the translator with a \"Launch it !\" button on the accessibility bus")
        window, buttons = found
        say("main window \"%s\": %d buttons" % (window.get_name(), len(buttons)))
        for button in buttons:
            say("  %s \"%s\"" % (button.get_role_name(), button.get_name()))
        unnamed = [button for button in buttons if not button.get_name().strip()]
        if unnamed:
            fail("%d buttons without a name" % len(unnamed))

        def in_group(button, group):
            parent = button.get_parent()
            while parent is not None:
                if parent.get_name() == group:
                    return True
                parent = parent.get_parent()
            return False

        launch = [button for button in buttons
                  if button.get_name() == "Launch it !" and in_group(button, "VoiceToText Converter")]
        if len(launch) != 1:
            fail("%d \"Launch it !\" buttons in the VoiceToText Converter group" % len(launch))
        action = launch[0].get_action_iface()
        if action is None:
            fail("\"Launch it !\" has no action interface")
        names = [action.get_action_name(index) for index in range(action.get_n_actions())]
        if "Press" not in names:
            fail("\"Launch it !\" offers no Press action, only %s" % names)
        if not action.do_action(names.index("Press")):
            fail("the Press action of \"Launch it !\" was refused")

        def speech_window():
            app = application()
            if app is None:
                return None
            for window in children(app):
                if window.get_name() == "Voice2Text":
                    return window
            return None

        if poll(WINDOW_DEADLINE, speech_window) is None:
            fail("the speech-to-text window did not open")
        say("the speech-to-text window opened")
    finally:
        processes.end_all()


if __name__ == "__main__":
    main()
