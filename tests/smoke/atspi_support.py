"""What the accessibility smoke runs share: the buses, the processes they start, waits with deadlines and walks of
the accessible tree as a screen reader does them.

Every wait has a deadline. A run ends with 77 (skipped) only when the buses cannot be started here.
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


NAME = os.path.splitext(os.path.basename(sys.argv[0]))[0]


def say(message):
    print(NAME + ": " + message, flush=True)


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
        try:
            found = probe()
        except Exception as error:  # noqa: BLE001 (only the bus's own errors are taken for "not yet")
            # an object that went away while it was being read (a splash window closing) is looked for again
            glib = sys.modules.get("gi.repository.GLib")
            if glib is None or not isinstance(error, glib.Error):
                raise
            found = None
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


def load_atspi():
    """The AT-SPI client library, after start_buses."""
    import gi
    # the action calls used here are marked deprecated in favour of ones this library version lacks
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib  # noqa: F401 (GLib: the main context pump() runs)
    return Atspi


def program_environment(environment):
    """The environment a program of the suite runs in, with Qt's accessibility bridge on."""
    runtime = tempfile.mkdtemp(prefix="atspi-runtime-")
    found = dict(environment)
    found.update({
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QTWEBENGINE_DISABLE_SANDBOX": "1",
        "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu",
        "XDG_RUNTIME_DIR": runtime,
    })
    return found


def application_of(Atspi, process, program_name):
    """The process's application on the bus, or None; fails when the process has ended."""
    if process.poll() is not None:
        fail("%s ended with status %d" % (program_name, process.returncode))
    desktop = Atspi.get_desktop(0)
    # the list of applications is read anew: one that registered since the last look counts
    desktop.clear_cache()
    for app in children(desktop):
        if app.get_process_id() == process.pid:
            return app
    return None


def window_named(Atspi, process, program_name, name):
    app = application_of(Atspi, process, program_name)
    if app is None:
        return None
    for window in children(app):
        if window.get_name() == name:
            return window
    return None


def press(accessible, what):
    """Runs the object's Press action as a screen reader does."""
    action = accessible.get_action_iface()
    if action is None:
        fail("%s has no action interface" % what)
    names = [action.get_action_name(index) for index in range(action.get_n_actions())]
    if "Press" not in names:
        fail("%s offers no Press action, only %s" % (what, names))
    if not action.do_action(names.index("Press")):
        fail("the Press action of %s was refused" % what)


def extents(Atspi, accessible):
    """The object's place on the screen as (x, y, width, height)."""
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


def inside(inner, outer):
    x, y, width, height = inner
    left, top, outer_width, outer_height = outer
    return x >= left and y >= top and x + width <= left + outer_width and y + height <= top + outer_height


def texts(Atspi, accessible):
    """What a screen reader reads below an object: names and the text of text objects."""
    found = []
    for node in walk(accessible):
        name = node.get_name()
        if name:
            found.append(name)
        text = node.get_text_iface()
        if text is not None:
            found.append(text.get_text(0, text.get_character_count()))
    return found
