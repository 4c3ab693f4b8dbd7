#!/usr/bin/python3
"""How long penwhistle's window is held by the commands that work over a whole large document, measured from outside
on a virtual X server with a window manager by the window manager's ping (as replace_hold.py measures Replace All).

  command_hold.py <penwhistle> <documents folder> [--only NAME] [--commands find,undo,paste]

The manual opens and is laid out to its end; then, in one session, each command named, the holds counted from its
key until the program's main thread waits for events again:
- find: Ctrl+F, a word the manual does not hold typed into the find box, and Enter (Find Next): it searches to the
  end and once more from the top, and says "Not found";
- undo: Replace All of "the" by "thy" from the find pane's All button, then Esc back to the document, Ctrl+Z (one
  Undo takes the whole run back) and Ctrl+Y (Redo);
- paste: Ctrl+A and Ctrl+C in the document (the copy is waited for), Ctrl+N and Ctrl+V: the whole manual pasted
  into a new document; the first hold is the one from the Ctrl+V to the first answer.
Without a display of its own the script runs itself under tests/support/with-xvfb."""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import key_to_paint  # noqa: E402
import print_hold  # noqa: E402
import replace_hold  # noqa: E402

MISSING_WORD = 'qzxwvk'


def timed(s, pinger, keys, limit=1200):
    """Presses the keys; the time until the program waits again, the first answer's wait and the longest hold."""
    started = time.monotonic()
    for key in keys:
        s.keyboard.press(key)
    ended = replace_hold.until_waiting(s, limit)
    if ended is None:
        return None
    first = next((w for t, w in pinger.waits if t >= started), 0.0)
    return ended - started, first, pinger.longest(started, ended)


def said(name, figures):
    if figures is None:
        return f'{name} did not end within 1200 s'
    took, first, hold = figures
    return f'{name} {took:.1f} s, first answer {first * 1000:.0f} ms, longest hold {hold * 1000:.0f} ms'


def find_missing(s, pinger):
    s.keyboard.press('ctrl+f')
    time.sleep(1.0)
    replace_hold.type_text(s.keyboard, MISSING_WORD)
    replace_hold.until_waiting(s, 60)
    line = said(f'Find Next of "{MISSING_WORD}"', timed(s, pinger, ['Return']))
    # the find pane closes again, the keyboard back in the document
    s.keyboard.press('ctrl+f')
    time.sleep(0.5)
    return line


def undo_replace(s, pinger):
    s.keyboard.press('ctrl+f')
    time.sleep(1.0)
    # the find box's text from before is replaced
    s.keyboard.press('ctrl+a')
    replace_hold.type_text(s.keyboard, 'the')
    for _ in range(replace_hold.TABS_TO_REPLACE_BOX):
        s.keyboard.press('Tab')
    replace_hold.type_text(s.keyboard, 'thy')
    for _ in range(replace_hold.TABS_TO_ALL):
        s.keyboard.press('Tab')
    replace_hold.until_waiting(s, 60)
    lines = [said('Replace All', timed(s, pinger, ['space']))]
    s.keyboard.press('Escape')
    time.sleep(0.5)
    lines.append(said('Undo', timed(s, pinger, ['ctrl+z'])))
    lines.append(said('Redo', timed(s, pinger, ['ctrl+y'])))
    return '; '.join(lines)


def paste_whole(s, pinger):
    lines = [said('Select All and Copy', timed(s, pinger, ['ctrl+a', 'ctrl+c']))]
    s.keyboard.press('ctrl+n')
    replace_hold.until_waiting(s, 60)
    lines.append(said('Paste into a new document', timed(s, pinger, ['ctrl+v'])))
    return '; '.join(lines)


COMMANDS = {'find': find_missing, 'undo': undo_replace, 'paste': paste_whole}


def measure(program, path, screen, display, commands):
    s = key_to_paint.Session(program, path, screen, display)
    name = os.path.basename(path)
    try:
        pinger, failed = replace_hold.laid_out_and_pinged(s, name, display)
        if pinger is None:
            return failed
        lines = []
        for command in commands:
            lines.append(f'{name}: ' + COMMANDS[command](s, pinger))
            if not s.program.alive():
                lines.append('the program ended')
                break
        pinger.stopping = True
        pinger.join(5)
        return '\n'.join(lines)
    finally:
        s.program.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('documents')
    parser.add_argument('--only', default='manual-10mb.rtf', help='the document to work in')
    parser.add_argument('--commands', default='find,undo,paste', help='of find, undo and paste, in this order')
    args = parser.parse_args()
    commands = [c for c in args.commands.split(',') if c]
    unknown = [c for c in commands if c not in COMMANDS]
    if unknown:
        parser.error(f'unknown commands: {", ".join(unknown)}')
    print_hold.measure_in_own_home(__file__, 'command hold', 'command-hold-', lambda screen, display, _: measure(
        os.path.abspath(args.program), os.path.abspath(os.path.join(args.documents, args.only)), screen, display,
        commands))


if __name__ == '__main__':
    main()
