#!/usr/bin/python3
"""Key-to-paint of penwhistle as a user feels it: a key goes in through the X test extension (xdotool) and the time
runs until the screen changes, read from the framebuffer of a virtual X server (Xvfb -fbdir) with a window manager.

  key_to_paint.py <penwhistle> <documents folder> [--only NAME] [--seconds S]

Without a display of its own the script runs itself under tests/support/with-xvfb; it skips (exit 0) where Xvfb,
openbox or xdotool are missing. The documents (keys_documents writes them):
- manual-10mb.rtf and manual-35mb.rtf: from the first page on, a key every 100 ms: letters and arrows while the
  file still comes in (the program holds it open, and the status line shows how far the open has come; the letters
  have a figure of their own, as they are answered by the text they type and by nothing else), then
  arrows and letters at the top until the layout has ended and some seconds more, then Ctrl+End and keys at the
  end, then Ctrl+Home and keys at the top again. Keys count as sent during the layout until the layout has ended
  by the program's own state: its main thread waits for events (sleeping, in /proc) in nearly every look over a
  second, where a program with work left runs or waits for a processor however starved it is; after it from then
  on.
- paragraphs-100k/400k/800k.rtf: once the layout has ended, Ctrl+Home and a letter every 100 ms at the top; the
  figure to compare is a key at the top of 800,000 paragraphs against one at the top of 100,000.
- paragraph-300kb.rtf and paragraph-5mb.rtf: one long paragraph; once the layout has ended, Ctrl+Home and a letter
  every 100 ms at its start.
Only a change in the text area answers a key (the status line's or the title's does not), and one only as wide
as the caret counts only for a move, and only where the caret was not (its blinking in place does not); a letter is
answered by a change wider than the caret. The text area is the largest white box of the window as the first
page shows."""
import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

KEY_INTERVAL = 0.1
ANSWER_LIMIT = 10.0  # a key not answered by then counts as this long
QUIET_SHARE = 0.9  # a program whose main thread waits for events in this share of looks over a second is idle
CARET_WIDTH = 3  # a change no wider than this is the caret's
WHITE = 250  # a pixel of the text area's background has each of its colours at least this bright
VERBOSE = False


def run_under_xvfb(script=__file__):
    """Runs the script again with the same arguments on a virtual X server of its own, and ends with it."""
    missing = [tool for tool in ('Xvfb', 'openbox', 'xdotool') if not shutil.which(tool)]
    if missing:
        print(f"{os.path.basename(script)}: skipped, {', '.join(missing)} missing")
        sys.exit(0)
    here = os.path.dirname(os.path.abspath(__file__))
    folder = tempfile.mkdtemp(prefix='key-to-paint-')
    env = dict(os.environ, XVFB_FBDIR=folder)
    try:
        result = subprocess.run([os.path.join(here, '..', '..', 'tests', 'support', 'with-xvfb'), sys.executable,
                                 os.path.abspath(script)] + sys.argv[1:], env=env)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    sys.exit(result.returncode)


class Screen:
    """The virtual server's framebuffer, an XWD image in a file."""

    def __init__(self, folder):
        self.path = os.path.join(folder, 'Xvfb_screen0')
        raw = self.grab()
        field = lambda index: int.from_bytes(raw[index * 4:index * 4 + 4], 'big')
        self.width, self.height, self.line = field(4), field(5), field(12)
        self.start = field(0) + field(19) * 12  # header and colour map

    def grab(self):
        with open(self.path, 'rb') as f:
            return f.read()

    def row(self, raw, y, x, w):
        at = self.start + y * self.line + x * 4
        return raw[at:at + w * 4]

    def changed_box(self, before, after, area):
        """The box (x0, y0, x1, y1) of the pixels that differ inside area, or None."""
        x, y, w, h = area
        box = None
        for r in range(y, y + h):
            a, b = self.row(before, r, x, w), self.row(after, r, x, w)
            if a == b:
                continue
            lo, hi = 0, w  # first differing pixel by halving
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if a[:mid * 4] == b[:mid * 4]:
                    lo = mid
                else:
                    hi = mid
            left = lo
            lo, hi = 0, w
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if a[(w - mid) * 4:] == b[(w - mid) * 4:]:
                    lo = mid
                else:
                    hi = mid
            right = w - lo
            box = (min(box[0], left), min(box[1], r), max(box[2], right), r + 1) if box else (left, r, right, r + 1)
        return box

    def white_share(self, raw, y, x, w, step=4):
        row = self.row(raw, y, x, w)
        looks = range(0, len(row) - 3, 4 * step)
        white = sum(1 for i in looks if row[i] >= WHITE and row[i + 1] >= WHITE and row[i + 2] >= WHITE)
        return white / max(len(looks), 1)

    def text_area(self, raw, window):
        """The largest white box of the window: its rows and columns that are mostly white, around the middle; None
        where the window shows none yet."""
        x, y, w, h = window

        def longest(marks):
            best, start = (0, 0), None
            for i, mark in enumerate(marks + [False]):
                if mark and start is None:
                    start = i
                elif not mark and start is not None:
                    best = max(best, (i - start, start))
                    start = None
            return best[1], best[0]

        top, rows = longest([self.white_share(raw, r, x + w // 4, w // 2) > 0.6 for r in range(y, y + h)])
        if rows < h // 4:
            return None
        lefts = [0] * w
        sampled = range(y + top, y + top + rows, 8)
        for r in sampled:
            row = self.row(raw, r, x, w)
            for c in range(w):
                i = c * 4
                if row[i] >= WHITE and row[i + 1] >= WHITE and row[i + 2] >= WHITE:
                    lefts[c] += 1
        left, columns = longest([count > 0.6 * len(sampled) for count in lefts])
        if columns < w // 4:
            return None
        return (x + left, y + top, columns, rows)

    def dark_share(self, raw, area):
        x, y, w, h = area
        dark = total = 0
        for r in range(y, y + h, 3):
            pixels = self.row(raw, r, x, w)[1::4]
            dark += sum(1 for value in pixels if value < 110)
            total += len(pixels)
        return dark / max(total, 1)


class Keyboard:
    """Keys sent through the X test extension from this process, so that the time taken starts as the key goes out
    (starting a tool for each key would add its start-up to every figure)."""

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library('X11'))
        self.test = ctypes.CDLL(ctypes.util.find_library('Xtst'))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.test.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f'cannot open display {display}')

    def code(self, name):
        names = {'ctrl': 'Control_L', 'shift': 'Shift_L', 'alt': 'Alt_L'}
        keysym = self.x.XStringToKeysym(names.get(name, name).encode())
        return self.x.XKeysymToKeycode(self.display, keysym)

    def press(self, combination):
        """Presses and lets go of a key such as 'a', 'Down' or 'ctrl+End'."""
        codes = [self.code(part) for part in combination.split('+')]
        for code in codes:
            self.test.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.test.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)


class Program:
    def __init__(self, program, document, display):
        self.document = document
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb')
        self.process = subprocess.Popen([program, document], cwd=os.path.dirname(program), env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def tool(self, *args, timeout=5):
        try:
            return subprocess.run(['xdotool'] + list(args), env=self.env, capture_output=True,
                                  timeout=timeout).stdout.decode()
        except subprocess.TimeoutExpired:
            return ''

    def window(self):
        """The largest visible window that names the document: (id, (x, y, width, height))."""
        best = None
        name = re.escape(os.path.basename(self.document))
        for w in self.tool('search', '--onlyvisible', '--name', name, timeout=3).split():
            d = dict(l.split('=') for l in self.tool('getwindowgeometry', '--shell', w, timeout=3).split() if '=' in l)
            if d and int(d['WIDTH']) > 400 and int(d['HEIGHT']) > 300:
                g = (int(d['X']), int(d['Y']), int(d['WIDTH']), int(d['HEIGHT']))
                if best is None or g[2] * g[3] > best[1][2] * best[1][3]:
                    best = (w, g)
        return best

    def waiting(self):
        """Whether the program's main thread waits for events (sleeps) rather than runs or waits for a processor."""
        try:
            with open(f'/proc/{self.process.pid}/task/{self.process.pid}/stat') as f:
                return f.read().rsplit(')', 1)[1].split()[0] == 'S'
        except OSError:
            return False

    def reading(self):
        """Whether the program still holds the document's file open: the file is still coming in."""
        folder = f'/proc/{self.process.pid}/fd'
        target = os.path.realpath(self.document)
        try:
            for fd in os.listdir(folder):
                try:
                    if os.readlink(os.path.join(folder, fd)) == target:
                        return True
                except OSError:
                    pass
        except OSError:
            pass
        return False

    def alive(self):
        return self.process.poll() is None

    def end(self):
        self.process.kill()
        self.process.wait()


class Session:
    """One document open in the program, keys sent to it and each answer timed."""

    def __init__(self, program, document, screen, display):
        self.screen = screen
        self.program = Program(program, document, display)
        self.keyboard = Keyboard(display)
        self.t0 = time.monotonic()
        self.first_page = None
        self.area = None
        self.caret = None  # the box of the caret's last change, where it blinks
        self.delays = []  # (sent at, delay, phase: 'reading', 'layout' or 'after', key)
        self.quiet_at = None
        self.looks = []  # (time, whether the main thread waited for events)

    def wait_for_first_page(self, limit=120):
        while time.monotonic() - self.t0 < limit and self.program.alive():
            win = self.program.window()
            if win:
                x, y, w, h = win[1]
                if self.shows_text(self.screen.grab(), win[1]):
                    self.first_page = time.monotonic() - self.t0
                    window = (max(x, 0), max(y, 0), min(w, self.screen.width - x), min(h, self.screen.height - y))
                    # the text area once the window is whole (the splash window closes over it at first); never
                    # the whole window, whose status line and title change with keys that the text has not taken
                    settle = time.monotonic() + 5
                    self.area = self.screen.text_area(self.screen.grab(), window)
                    while (self.area is None or self.area[3] < window[3] // 2) and time.monotonic() < settle:
                        time.sleep(0.05)
                        self.area = self.screen.text_area(self.screen.grab(), window)
                    if self.area is None:
                        return False
                    if VERBOSE:
                        print(f'    window {window}, text area {self.area}')
                    self.program.tool('windowactivate', '--sync', win[0], timeout=3)
                    self.program.tool('mousemove', str(x + w // 2), str(y + h // 2))
                    self.look()
                    return True
            time.sleep(0.05)
        return False

    def shows_text(self, raw, window):
        """Whether the window shows text: dark pixels in its middle, or, where lines are short and stand at the
        left only (one short line a paragraph), in the text area, the largest white box of the window."""
        x, y, w, h = window
        if self.screen.dark_share(raw, (x + w // 6, y + h // 3, w * 2 // 3, h // 2)) > 1 / 300:
            return True
        area = self.screen.text_area(raw, (max(x, 0), max(y, 0), min(w, self.screen.width - x),
                                           min(h, self.screen.height - y)))
        return area is not None and self.screen.dark_share(raw, area) > 1 / 1000

    def look(self, seconds=0.0):
        """Looks at the program's main thread every 10 ms for the given time (once at least); the layout has ended
        once it waited for events in nearly every look over a second."""
        end = time.monotonic() + seconds
        while True:
            now = time.monotonic()
            self.looks.append((now, self.program.waiting()))
            self.looks = [m for m in self.looks if now - m[0] <= 1.0]
            if self.quiet_at is None and now - self.looks[0][0] >= 0.9 and len(self.looks) >= 20:
                if sum(1 for _, waited in self.looks if waited) >= QUIET_SHARE * len(self.looks):
                    self.quiet_at = self.looks[0][0] - self.t0
            if now >= end:
                return
            time.sleep(0.01)

    def phase(self):
        if self.quiet_at is not None:
            return 'after'
        return 'reading' if self.program.reading() else 'layout'

    def key(self, name):
        """Sends a key and waits until the screen answers; returns the delay."""
        phase = self.phase()
        before = self.screen.grab()
        sent = time.monotonic()
        self.keyboard.press(name)
        while True:
            now = self.screen.grab()
            if now != before:
                box = self.screen.changed_box(before, now, self.area)
                # a letter shows as text, wider than the caret: the caret shown again or moved elsewhere (a blink
                # after a move) answers a move, never a letter
                typed = len(name) == 1
                if box and (box[2] - box[0] > CARET_WIDTH or (box != self.caret and not typed)):
                    # text changed, or the caret went elsewhere (a move shows the caret at once, its blinking
                    # starts again from there)
                    self.caret = box if box[2] - box[0] <= CARET_WIDTH else None
                    break
                before = now  # the caret blinked where it stood
            if time.monotonic() - sent > ANSWER_LIMIT or not self.program.alive():
                if VERBOSE:
                    with open(f'/tmp/key-to-paint-unanswered-{len(self.delays)}.xwd', 'wb') as f:
                        f.write(now)
                break
            time.sleep(0.003)
        delay = time.monotonic() - sent
        self.delays.append((sent - self.t0, delay, phase, name))
        if VERBOSE:
            print(f'    {sent - self.t0:7.2f} s  {name:10s} {delay * 1000:6.0f} ms  {phase}')
        return delay

    def keys(self, cycle, seconds, until_quiet=False, limit=None, while_reading=False):
        """Sends the keys of the cycle one every 100 ms for the given seconds (or, until_quiet, until the program has
        been quiet that long, up to limit; or, while_reading, as long as the file is coming in)."""
        start = time.monotonic()
        index = 0
        while self.program.alive():
            now = time.monotonic()
            if while_reading:
                if not self.program.reading() or now - start > 240:
                    break
            elif until_quiet:
                if limit is not None and now - start > limit:
                    break
                if self.quiet_at is not None and now - self.t0 > self.quiet_at + seconds:
                    break
            elif now - start > seconds:
                break
            sent = time.monotonic()
            self.key(cycle[index % len(cycle)])
            index += 1
            self.look(max(0.0, KEY_INTERVAL - (time.monotonic() - sent)))

    def wait_quiet(self, limit):
        start = time.monotonic()
        while self.quiet_at is None and time.monotonic() - start < limit and self.program.alive():
            self.look(0.1)
        return self.quiet_at is not None


def figures(delays):
    if not delays:
        return 'no keys'
    ms = sorted(d * 1000 for d in delays)
    at = lambda share: ms[min(len(ms) - 1, int(share * len(ms)))]
    return f'{len(ms):4d} keys: 50th {at(0.5):5.0f} ms, 95th {at(0.95):5.0f} ms, worst {ms[-1]:5.0f} ms'


READING_KEYS = ['q', 'Down', 'w', 'Right', 'e', 'Up']  # a letter first: the file may be read within a few keys
TOP_KEYS = ['Down', 'a', 'Down', 'b', 'Up', 'c']
END_KEYS = ['x', 'Up', 'y', 'Down', 'z', 'BackSpace']
LETTERS = [chr(c) for c in range(ord('a'), ord('z') + 1)]


def manual(program, path, screen, display, seconds):
    s = Session(program, path, screen, display)
    try:
        if not s.wait_for_first_page():
            return f'{os.path.basename(path)}: no first page with a text area within 120 s'
        # from the first page on: arrows and letters while the file still comes in (the status line shows how far
        # the open has come), then keys at the top until the layout has ended and some seconds after
        s.keys(READING_KEYS, seconds, while_reading=True)
        s.keys(TOP_KEYS, seconds, until_quiet=True, limit=240)
        ctrl_end = s.key('ctrl+End')
        s.keys(END_KEYS, seconds)
        ctrl_home = s.key('ctrl+Home')
        s.keys(TOP_KEYS, seconds)
        of = lambda phase: [d for _, d, p, _ in s.delays if p == phase]
        letters = [d for _, d, p, name in s.delays if p == 'reading' and len(name) == 1]
        read = max([t for t, _, p, _ in s.delays if p == 'reading'], default=s.first_page)
        quiet = f'{s.quiet_at:.1f} s' if s.quiet_at is not None else 'not within the run'
        return '\n'.join([
            f'{os.path.basename(path)}: first page {s.first_page:.2f} s, file read by {read:.1f} s, '
            f'layout ended (program waiting for events) at {quiet}',
            f'  while the file comes in          {figures(of("reading"))}',
            f'    of them letters (in the text)  {figures(letters)}',
            f'  during the layout                {figures(of("layout"))}',
            f'  after it                         {figures(of("after"))}',
            f'  Ctrl+End {ctrl_end * 1000:.0f} ms, Ctrl+Home {ctrl_home * 1000:.0f} ms'
            + ('' if s.program.alive() else '; the program ended'),
        ])
    finally:
        s.program.end()


def typing_at_top(program, path, screen, display, seconds):
    s = Session(program, path, screen, display)
    try:
        if not s.wait_for_first_page():
            return None, f'{os.path.basename(path)}: no first page with a text area within 120 s'
        quiet = s.wait_quiet(240)
        s.key('ctrl+Home')
        s.delays.clear()
        s.keys(LETTERS, seconds)
        delays = [d for _, d, _, _ in s.delays]
        note = '' if quiet else ' (the layout had not ended)'
        return delays, f'{os.path.basename(path)}: typing at the top {figures(delays)}{note}'
    finally:
        s.program.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('documents')
    parser.add_argument('--only', help='run only the documents whose name holds this')
    parser.add_argument('--seconds', type=float, default=10, help='seconds of keys in each stretch')
    parser.add_argument('--verbose', action='store_true', help='print every key with its delay')
    args = parser.parse_args()
    global VERBOSE
    VERBOSE = args.verbose
    if not os.environ.get('XVFB_FBDIR') or not os.environ.get('DISPLAY'):
        run_under_xvfb()
    screen = Screen(os.environ['XVFB_FBDIR'])
    display = os.environ['DISPLAY']
    program = os.path.abspath(args.program)
    documents = os.path.abspath(args.documents)  # the program runs in its own folder
    print(f'key to paint on {os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}', flush=True)
    wanted = lambda name: not args.only or args.only in name
    for name in ('manual-10mb.rtf', 'manual-35mb.rtf'):
        if wanted(name):
            print(manual(program, os.path.join(documents, name), screen, display, args.seconds), flush=True)
    tops = {}
    for name in ('paragraphs-100k.rtf', 'paragraphs-400k.rtf', 'paragraphs-800k.rtf'):
        if wanted(name):
            delays, line = typing_at_top(program, os.path.join(documents, name), screen, display, args.seconds)
            print(line, flush=True)
            if delays:
                tops[name] = sorted(delays)[len(delays) // 2]
    for name in ('paragraph-300kb.rtf', 'paragraph-5mb.rtf'):
        if wanted(name):
            print(typing_at_top(program, os.path.join(documents, name), screen, display, args.seconds)[1],
                  flush=True)
    if 'paragraphs-100k.rtf' in tops and 'paragraphs-800k.rtf' in tops:
        ratio = tops['paragraphs-800k.rtf'] / max(tops['paragraphs-100k.rtf'], 1e-9)
        print(f'a key at the top of 800,000 paragraphs takes {ratio:.1f}x one at the top of 100,000 (50th)')


if __name__ == '__main__':
    main()
