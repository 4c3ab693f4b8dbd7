#!/usr/bin/python3
"""How long penwhistle's window is held by the commands that work over a whole large document, measured from outside
on a virtual X server with a window manager by the window manager's ping (as replace_hold.py measures Replace All).

  command_hold.py <penwhistle> <documents folder> [--only NAME] [--commands find,undo,paste] [--save-to FILE]

The manual opens and is laid out to its end; then, in one session, each command named, the holds counted from its
key until the program's main thread waits for events again:
- find: Ctrl+F, a word the manual does not hold typed into the find box, and Enter (Find Next): it searches to the
  end and once more from the top, and says "Not found";
- undo: Replace All of "the" by "thy" from the find pane's All button, then Esc back to the document, Ctrl+Z (one
  Undo takes the whole run back) and Ctrl+Y (Redo);
- paste: Ctrl+A and Ctrl+C in the document (the copy is waited for), Ctrl+N and Ctrl+V: the whole manual pasted
  into a new document; the first hold is the one from the Ctrl+V to the first answer;
- copy: Ctrl+A and Ctrl+C, each timed;
- ends: Ctrl+End and Ctrl+Home;
- moves: Ctrl+End, then Up, Up, Down, PageUp, PageDown, Home and End at the end, each timed, and Ctrl+Home;
- type: Ctrl+End and a word typed there (MARK_WORD, which the saved file must hold);
- cut: Ctrl+A, Ctrl+X, Ctrl+Z, Ctrl+Y, then Ctrl+V (the text comes back whole), Ctrl+Z and Ctrl+Y;
- delete: Ctrl+A, Delete, Ctrl+Z and Ctrl+Y, then Ctrl+Z again (the text comes back whole).
With --save-to the program works on a copy of the document, saves it with Ctrl+S after the commands, and the saved
file is copied to FILE, to be compared with the document (rtf-roundtrip counts the text of both).
Without a display of its own the script runs itself under tests/support/with-xvfb."""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import key_to_paint  # noqa: E402
import print_hold  # noqa: E402
import replace_hold  # noqa: E402

MISSING_WORD = 'qzxwvk'
MARK_WORD = 'walkmark'
MOVES_AT_END = ['Up', 'Up', 'Down', 'Prior', 'Next', 'Home', 'End']


def timed(s, pinger, keys, limit=1200):
    """Presses the keys; the time until the program waits again, the first answer's wait and the longest hold (the
    second in which the program counted as waiting included: a hold shorter than a tenth of it passes for a wait)."""
    started = time.monotonic()
    for key in keys:
        s.keyboard.press(key)
    ended = replace_hold.until_waiting(s, limit)
    if ended is None:
        return None
    first = next((w for t, w in pinger.waits if t >= started), 0.0)
    return ended - started, first, pinger.longest(started, ended + 1.0)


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


def keys_in_turn(s, pinger, steps):
    """Each step (a name and its keys) timed in turn."""
    return '; '.join(said(name, timed(s, pinger, keys)) for name, keys in steps)


COMMANDS = {
    'find': find_missing,
    'undo': undo_replace,
    'paste': paste_whole,
    'copy': lambda s, p: keys_in_turn(s, p, [('Select All', ['ctrl+a']), ('Copy', ['ctrl+c'])]),
    'ends': lambda s, p: keys_in_turn(s, p, [('Ctrl+End', ['ctrl+End']), ('Ctrl+Home', ['ctrl+Home'])]),
    'moves': lambda s, p: keys_in_turn(s, p, [('Ctrl+End', ['ctrl+End'])] + [(key, [key]) for key in MOVES_AT_END]
                                       + [('Ctrl+Home', ['ctrl+Home'])]),
    'type': lambda s, p: keys_in_turn(s, p, [('Ctrl+End', ['ctrl+End']), (f'typing {MARK_WORD}', list(MARK_WORD))]),
    'cut': lambda s, p: keys_in_turn(s, p, [('Select All', ['ctrl+a']), ('Cut', ['ctrl+x']), ('Undo', ['ctrl+z']),
                                           ('Redo', ['ctrl+y']), ('Paste', ['ctrl+v']), ('Undo', ['ctrl+z']),
                                           ('Redo', ['ctrl+y'])]),
    'delete': lambda s, p: keys_in_turn(s, p, [('Select All', ['ctrl+a']), ('Delete', ['Delete']),
                                              ('Undo', ['ctrl+z']), ('Redo', ['ctrl+y']), ('Undo', ['ctrl+z'])]),
}


def save(s, pinger, saved):
    line = said('Save', timed(s, pinger, ['ctrl+s']))
    shutil.copyfile(s.program.document, saved)
    return line


def measure(program, path, screen, display, commands, saved, folder):
    if saved:
        path = shutil.copy(path, folder)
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
        if saved and s.program.alive():
            lines.append(f'{name}: ' + save(s, pinger, saved))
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
    parser.add_argument('--commands', default='find,undo,paste', help=f'of {", ".join(COMMANDS)}, in this order')
    parser.add_argument('--save-to', help='save after the commands and copy the saved file here')
    args = parser.parse_args()
    commands = [c for c in args.commands.split(',') if c]
    unknown = [c for c in commands if c not in COMMANDS]
    if unknown:
        parser.error(f'unknown commands: {", ".join(unknown)}')
    saved = os.path.abspath(args.save_to) if args.save_to else None
    print_hold.measure_in_own_home(__file__, 'command hold', 'command-hold-', lambda screen, display, folder: measure(
        os.path.abspath(args.program), os.path.abspath(os.path.join(args.documents, args.only)), screen, display,
        commands, saved, folder))


if __name__ == '__main__':
    main()
