#!/usr/bin/python3
"""How long penwhistle's window is held while Replace All runs over a large document, and while one Undo takes it
back, measured from outside on a virtual X server with a window manager by the window manager's ping (as
print_hold.py measures a print job).

  replace_hold.py <penwhistle> <documents folder> [--only NAME] [--find TEXT] [--replace TEXT]

The manual opens and is laid out to its end; then Ctrl+F, the find and replace texts typed into the find pane, and
Space on its All button (reached by Tab, as from the keyboard). The holds are counted from the Space until the
program's main thread waits for events again (the run and the layout after it have ended); then Esc back to the
document and Ctrl+Z there, and the holds until it waits again. The first wait is the click's own hold: how long the click kept the window from
answering. Without a display of its own the script runs itself under tests/support/with-xvfb."""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import key_to_paint  # noqa: E402
import print_hold  # noqa: E402

# from the find box: Previous, Next and Special to the replace box, then Replace to All
TABS_TO_REPLACE_BOX = 4
TABS_TO_ALL = 2


def type_text(keyboard, text):
    for c in text:
        keyboard.press('space' if c == ' ' else c)
        time.sleep(0.03)


def until_waiting(s, limit):
    """Waits until the program's main thread has waited for events for a second; the time it began to, or None."""
    s.quiet_at = None
    s.looks = []
    return s.quiet_at + s.t0 if s.wait_quiet(limit) else None


def laid_out_and_pinged(s, name, display):
    """Waits for the document's first page and for the end of its layout, then starts pinging the window: the pinger,
    or the line that says why there is none."""
    if not s.wait_for_first_page():
        return None, f'{name}: no first page within 120 s'
    if not s.wait_quiet(600):
        return None, f'{name}: the layout did not end within 600 s'
    pinger = print_hold.Pinger(display, int(s.program.window()[0]))
    pinger.start()
    return pinger, None


def replace_once(program, path, screen, display, find, replacement):
    s = key_to_paint.Session(program, path, screen, display)
    name = os.path.basename(path)
    try:
        pinger, failed = laid_out_and_pinged(s, name, display)
        if pinger is None:
            return failed
        s.keyboard.press('ctrl+f')
        time.sleep(1.0)
        type_text(s.keyboard, find)
        for _ in range(TABS_TO_REPLACE_BOX):
            s.keyboard.press('Tab')
        type_text(s.keyboard, replacement)
        for _ in range(TABS_TO_ALL):
            s.keyboard.press('Tab')
        if until_waiting(s, 60) is None:
            return f'{name}: the program did not wait for events before All'
        started = time.monotonic()
        s.keyboard.press('space')
        ended = until_waiting(s, 1200)
        if ended is None:
            return f'{name}: Replace All did not end within 1200 s'
        first = next((w for t, w in pinger.waits if t >= started), 0.0)
        hold = pinger.longest(started, ended)
        # Esc takes the keyboard from the find pane back to the document, whose Ctrl+Z undoes
        s.keyboard.press('Escape')
        time.sleep(0.5)
        undo_started = time.monotonic()
        s.keyboard.press('ctrl+z')
        undo_ended = until_waiting(s, 1200)
        pinger.stopping = True
        pinger.join(5)
        undo = (f'Undo {undo_ended - undo_started:.1f} s, longest hold {pinger.longest(undo_started, undo_ended) * 1000:.0f} ms'
                if undo_ended is not None else 'Undo did not end within 1200 s')
        return (f'{name}: Replace All of "{find}" by "{replacement}" {ended - started:.1f} s from the click, '
                f'first answer after the click {first * 1000:.0f} ms, longest hold of the window {hold * 1000:.0f} ms; '
                + undo + ('' if s.program.alive() else '; the program ended'))
    finally:
        s.program.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('documents')
    parser.add_argument('--only', default='manual-10mb.rtf', help='the document to replace in')
    parser.add_argument('--find', default='the')
    parser.add_argument('--replace', default='thy')
    args = parser.parse_args()
    print_hold.measure_in_own_home(__file__, 'replace hold', 'replace-hold-', lambda screen, display, _: replace_once(
        os.path.abspath(args.program), os.path.abspath(os.path.join(args.documents, args.only)), screen, display,
        args.find, args.replace))


if __name__ == '__main__':
    main()
