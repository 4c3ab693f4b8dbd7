#!/usr/bin/python3
"""How long penwhistle's window is held while it prints a large document, measured from outside on a virtual X server
with a window manager: the program is asked over and over whether it answers (the window manager's ping,
_NET_WM_PING, which the program answers from its main thread between events), and the longest wait for an answer
is the longest hold of the window.

  print_hold.py <penwhistle> <documents folder> [--only NAME] [--escape SECONDS]

The manual opens and is laid out to its end; then Ctrl+P, and Enter in the print dialog prints to a PDF file. The
holds are counted from Enter until the progress window has gone. With --escape, Esc goes to the progress window the
given seconds after Enter, and the run checks that no PDF is left. The screen is read meanwhile: how many times the
document's text area changed where the progress window does not cover it, the caret aside (a document that flashes
while it prints changes there). Without a display of its own the script runs itself under tests/support/with-xvfb."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import key_to_paint  # noqa: E402

WINDOW_PING = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'window_ping.py')
CATCH_UP_LIMIT = 130.0  # seconds longest() waits for the answers to the pings sent by its end (window_ping's + 10)


class Pinger(threading.Thread):
    """Pings a window every 20 ms (window_ping.py, a process of its own) and notes how long each answer took; a ping
    sent while the program is held waits for the hold to end, so the longest wait is the longest hold (to within
    20 ms). The pings are sent and their answers timed in the other process: the script's own work, which holds this
    one, does not count."""

    def __init__(self, display, window):
        super().__init__(daemon=True)
        self.display = display
        self.window = window
        self.waits = []  # (sent at, wait)
        self.last_sent = 0.0
        self.child = None

    def start(self):
        self.child = subprocess.Popen([sys.executable, WINDOW_PING, self.display, str(self.window)],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        super().start()

    @property
    def stopping(self):
        return self.child is None or self.child.stdin.closed

    @stopping.setter
    def stopping(self, stop):
        # the pinger ends after the ping under way, whose wait is still noted
        if stop and self.child and not self.child.stdin.closed:
            self.child.stdin.close()

    def run(self):
        for line in self.child.stdout:
            kind, *times = line.split()
            if kind == 'sent':
                self.last_sent = float(times[0])
            else:
                self.waits.append((float(times[0]), float(times[1])))
        self.child.wait()

    def longest(self, since, until):
        # the answers come in as they are read: wait until a ping is sent after the end, which follows the answer to
        # the last one before it, so that a hold the end fell in is counted whole
        limit = time.monotonic() + CATCH_UP_LIMIT
        while self.is_alive() and self.last_sent <= until and time.monotonic() < limit:
            time.sleep(0.01)
        return max((w for t, w in self.waits if since <= t <= until), default=0.0)


def visible_window(program, name):
    """The id and box of a visible window of the program whose title is exactly name, or None."""
    for w in program.tool('search', '--onlyvisible', '--name', f'^{name}$', timeout=3).split():
        d = dict(l.split('=') for l in program.tool('getwindowgeometry', '--shell', w, timeout=3).split() if '=' in l)
        if d:
            return w, (int(d['X']), int(d['Y']), int(d['WIDTH']), int(d['HEIGHT']))
    return None


def outside(area, box):
    """The part of the area left of, right of, above or below the box that is largest."""
    x, y, w, h = area
    bx, by, bw, bh = box
    parts = [(x, y, max(0, bx - x), h), (bx + bw, y, max(0, x + w - bx - bw), h),
             (x, y, w, max(0, by - y)), (x, by + bh, w, max(0, y + h - by - bh))]
    return max(parts, key=lambda p: p[2] * p[3])


def print_once(program, path, screen, display, escape_after, folder):
    s = key_to_paint.Session(program, path, screen, display)
    name = os.path.basename(path)
    pdf = os.path.join(folder, 'print.pdf')
    if os.path.exists(pdf):
        os.remove(pdf)
    try:
        if not s.wait_for_first_page():
            return f'{name}: no first page within 120 s'
        if not s.wait_quiet(600):
            return f'{name}: the layout did not end within 600 s'
        frame = int(s.program.window()[0])
        pinger = Pinger(display, frame)
        pinger.start()
        s.keyboard.press('ctrl+p')
        dialog = None
        limit = time.monotonic() + 30
        while dialog is None and time.monotonic() < limit:
            dialog = visible_window(s.program, 'Print')
            time.sleep(0.05)
        if dialog is None:
            return f'{name}: no print dialog within 30 s'
        time.sleep(1.0)
        before = screen.grab()
        s.keyboard.press('Return')
        started = time.monotonic()
        # the job has ended when no window named Print is shown any more (the dialog closes, the progress window
        # shows and goes); the text area outside the progress window is compared with how it was before
        changes, last, progress, escaped = 0, before, None, None
        while time.monotonic() - started < 600:
            shown = visible_window(s.program, 'Print')
            if shown:
                progress = shown[1]
            elif time.monotonic() - started > 1.0:
                break
            now = screen.grab()
            box = screen.changed_box(last, now, outside(s.area, progress)) if progress and now != last else None
            # the caret going out as the progress window takes the keyboard is no change of the text
            if box and box[2] - box[0] > key_to_paint.CARET_WIDTH:
                changes += 1
            last = now
            if escape_after is not None and escaped is None and time.monotonic() - started >= escape_after:
                s.keyboard.press('Escape')
                escaped = time.monotonic()
            time.sleep(0.05)
        ended = time.monotonic()
        pinger.stopping = True
        pinger.join(5)
        hold = pinger.longest(started, ended)
        line = (f'{name}: print to PDF {ended - started:.1f} s from Enter, longest hold of the window '
                f'{hold * 1000:.0f} ms, text area changed {changes} times outside the progress window')
        if escaped is not None:
            left = 'a PDF was left behind' if os.path.exists(pdf) else 'no PDF left'
            line += f'; Esc after {escape_after:.1f} s ended it in {(ended - escaped) * 1000:.0f} ms, {left}'
        elif os.path.exists(pdf):
            line += f', PDF of {os.path.getsize(pdf) / 1048576:.1f} MB'
        else:
            line += ', no PDF written'
        return line
    finally:
        s.program.end()


def measure_in_own_home(script, title, prefix, measure):
    """Runs measure(screen, display, folder) on a virtual X server of the script's own where it has none, with HOME in
    a folder of the run's own (the print dialog offers print.pdf there when the program's folder is not under it),
    and prints the line it gives under one that names the processors and the load."""
    if not os.environ.get('XVFB_FBDIR') or not os.environ.get('DISPLAY'):
        key_to_paint.run_under_xvfb(script)
    folder = tempfile.mkdtemp(prefix=prefix)
    os.environ['HOME'] = folder
    try:
        screen = key_to_paint.Screen(os.environ['XVFB_FBDIR'])
        print(f'{title} on {os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}', flush=True)
        print(measure(screen, os.environ['DISPLAY'], folder), flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('documents')
    parser.add_argument('--only', default='manual-10mb.rtf', help='the document to print')
    parser.add_argument('--escape', type=float, help='press Esc this many seconds after the job starts')
    args = parser.parse_args()
    measure_in_own_home(__file__, 'print hold', 'print-hold-', lambda screen, display, folder: print_once(
        os.path.abspath(args.program), os.path.abspath(os.path.join(args.documents, args.only)), screen, display,
        args.escape, folder))


if __name__ == '__main__':
    main()
