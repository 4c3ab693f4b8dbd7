#!/usr/bin/python3
"""How long penwhistle takes to save a large document when the user asks for it, measured from outside the window on
a virtual X server with a window manager.

  save_in_time.py <penwhistle> <documents folder> [--only NAME] [--shots FOLDER] [--limit SECONDS]

Each document (save_documents writes them) is copied to a folder of its own and opened there. As soon as its first
page shows, a letter goes in at the top and Ctrl+S at once, while the file still comes in or is laid out; the time
runs until the title has lost its "*" and the file on disk holds the whole document with the letter. Once the layout
has ended, another letter and Ctrl+S, timed the same way. Meanwhile the window manager asks the program again and
again whether it answers (print_hold.Pinger): the longest wait is the longest hold of the window. A title without
"*" while the file does not hold the letter yet is reported as a save that looked done and was not. With --shots,
the screen is kept as PNG pictures at moments of each save (the status line shows what the save does); taking one
holds the X server, so the holds are measured without --shots. With --early, the letter and Ctrl+S go as soon as the
window shows, before its first page. Without a display of its own the script runs itself under
tests/support/with-xvfb."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'keys'))
import key_to_paint  # noqa: E402
import print_hold  # noqa: E402

# what each document must hold once saved: its count of font table entries or of paragraphs
EXPECTED = {
    'fonts-30000.rtf': ('fonts', 30000),
    'lines-2100000.rtf': ('paragraphs', 2100000),
}
SHOT_MOMENTS = (0.3, 1.0, 3.0, 10.0, 30.0)
CHANGED_TITLE = re.compile(r'\*\]?\s*$')  # "name*", or "Penwhistle - [name*]" with the window maximized
BODY_START_BYTES = 64 * 1024  # where the first characters of the text are looked for, past the head
STAR_PATIENCE = 5.0  # seconds a title may take to show a change, or a file to be written once the title is clean


def group_end(rtf, at):
    """Where the group that opens at `at` ends (just after its closing brace)."""
    depth, end = 0, at
    while end < len(rtf):
        c = rtf[end:end + 1]
        if c == b'\\':
            end += 2
            continue
        depth += (c == b'{') - (c == b'}')
        end += 1
        if depth == 0:
            break
    return end


def head_group(rtf, name):
    """Where the head's group of that name (fonttbl, colortbl...) stands: (start, end), or None."""
    for opening in (b'{\\' + name, b'{\\*\\' + name):
        at = rtf.find(opening)
        if at >= 0:
            return at, group_end(rtf, at)
    return None


def plain_text_start(rtf, length=40):
    """The first characters of the body's text: the groups of the head left out, control words dropped."""
    body = rtf
    for name in (b'fonttbl', b'colortbl', b'stylesheet', b'listtable', b'listoverridetable', b'info'):
        found = head_group(body, name)
        if found:
            body = body[:found[0]] + body[found[1]:]
    # the text's start stands in the first bytes of the body: the words are dropped from those only
    start = body.find(b'{\\rtf1') + 6
    body = body[start:start + BODY_START_BYTES]
    text = re.sub(rb'\\[a-z]+-?\d* ?|[{}\r\n]', b'', body)
    return text[:length].decode('latin-1')


def check(path, letters):
    """What the saved file holds against what it must: (holds all, a line saying what)."""
    try:
        with open(path, 'rb') as f:
            rtf = f.read()
    except OSError as error:
        return False, f'cannot read it ({error})'
    kind, count = EXPECTED.get(os.path.basename(path), ('paragraphs', 0))
    if kind == 'fonts':
        table = head_group(rtf, b'fonttbl') or (0, 0)
        found = len(re.findall(rb'\{\\f\d+', rtf[table[0]:table[1]]))
    else:
        found = len(re.findall(rb'\\par\b', rtf))
    start = plain_text_start(rtf)
    ended = rtf.rstrip().endswith(b'}')
    holds = found >= count and start.startswith(letters) and ended
    return holds, f'{found} {kind} (of {count}), text begins "{start[:24]}"' + ('' if ended else ', not ended')


class Watch:
    """The program's window title and the saved file, looked at until the save has come."""

    def __init__(self, session, path, shots, label):
        self.s = session
        self.path = path
        self.shots = shots
        self.label = label
        self.before = os.stat(path).st_mtime_ns

    def title(self):
        win = self.s.program.window()
        return self.s.program.tool('getwindowname', win[0], timeout=3).strip() if win else ''

    def shot(self, name):
        if self.shots:
            subprocess.run(['import', '-window', 'root', os.path.join(self.shots, f'{self.label}-{name}.png')],
                           env=self.s.program.env, capture_output=True, timeout=30)

    def until_saved(self, letters, limit):
        """Seconds from now until the title has no "*" and the file holds the letters and the whole document, with
        notes of what was seen on the way; None when it did not come within the limit."""
        start = time.monotonic()
        asked = time.time()
        moments = list(SHOT_MOMENTS)
        notes = []
        clean_at = written_at = None
        starred = False  # the title showed the change of the letter typed (it may come after Ctrl+S)
        while time.monotonic() - start < limit and self.s.program.alive():
            elapsed = time.monotonic() - start
            if moments and elapsed >= moments[0]:
                self.shot(f'{moments.pop(0):g}s')
            title = self.title()
            elapsed = time.monotonic() - start  # as the title was read
            if CHANGED_TITLE.search(title):
                starred, clean_at = True, None
            elif title and clean_at is None and (starred or elapsed > STAR_PATIENCE):
                clean_at = elapsed
                if not starred:
                    notes.append(f'the title never showed "*" for the letter typed')
            changed = os.path.exists(self.path) and os.stat(self.path).st_mtime_ns != self.before
            if changed and written_at is None:
                written_at = elapsed
            if clean_at is not None:
                holds, what = check(self.path, letters)
                if holds:
                    self.shot('saved')
                    written = os.stat(self.path).st_mtime_ns / 1e9 - asked
                    notes.append(f'file written {written:.1f} s after Ctrl+S, title without "*" by {clean_at:.1f} s: '
                                 f'{what}')
                    return max(written, clean_at), notes
                if elapsed - clean_at > STAR_PATIENCE:
                    # the title says saved, and the file does not hold the document: a save that looks done
                    self.shot('looked-saved')
                    notes.append(f'LOOKED SAVED after {clean_at:.1f} s and was not: {what}')
                    return None, notes
            time.sleep(0.1)
        self.shot('gave-up')
        holds, what = check(self.path, letters)
        notes.append(f'no save within {limit:.0f} s (title "{self.title()}"; file: {what})')
        return None, notes


def save_once(session, path, pinger, shots, label, letters, limit):
    watch = Watch(session, path, shots, label)
    session.keyboard.press(letters[-1])
    session.keyboard.press('ctrl+s')
    asked = time.monotonic()
    seconds, notes = watch.until_saved(letters, limit)
    hold = pinger.longest(asked, time.monotonic())
    took = f'saved {seconds:.1f} s after Ctrl+S' if seconds is not None else 'NOT SAVED'
    return [f'  {label}: {took}, longest hold of the window {hold * 1000:.0f} ms'] + [f'    {n}' for n in notes]


def document(program, source, screen, display, shots, limit, early):
    name = os.path.basename(source)
    folder = tempfile.mkdtemp(prefix='save-in-time-')
    path = os.path.join(folder, name)
    shutil.copyfile(source, path)
    s = key_to_paint.Session(program, path, screen, display)
    lines = [f'{name} ({os.path.getsize(source) / 1048576:.1f} MB):']
    try:
        if early:
            # keys as soon as the window shows, before its first page
            while s.program.alive() and not s.program.window() and time.monotonic() - s.t0 < 120:
                time.sleep(0.02)
            win = s.program.window()
            if not win:
                return f'{name}: no window within 120 s'
            s.program.tool('windowactivate', '--sync', win[0], timeout=3)
            s.first_page = time.monotonic() - s.t0
        elif not s.wait_for_first_page():
            return f'{name}: no first page within 120 s'
        pinger = print_hold.Pinger(display, int(s.program.window()[0]))
        pinger.start()
        reading = s.program.reading()
        lines.append(f'  {"window" if early else "first page"} after {s.first_page:.1f} s, the file '
                     + ('still coming in' if reading else 'read, the layout under way') + ' at Ctrl+S')
        lines += save_once(s, path, pinger, shots, name + '-during-open', 'j', limit)
        quiet = s.wait_quiet(600)
        lines += save_once(s, path, pinger, shots, name + '-after-layout', 'jk', limit)
        if not quiet:
            lines.append('  (the layout had not ended by the second save)')
        pinger.stopping = True
        pinger.join(5)
        return '\n'.join(lines)
    finally:
        s.program.end()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('documents')
    parser.add_argument('--only', help='run only the documents whose name holds this')
    parser.add_argument('--shots', help='keep pictures of the screen in this folder')
    parser.add_argument('--early', action='store_true', help='type and save as soon as the window shows')
    parser.add_argument('--limit', type=float, default=300, help='seconds to wait for each save')
    args = parser.parse_args()
    if not os.environ.get('XVFB_FBDIR') or not os.environ.get('DISPLAY'):
        key_to_paint.run_under_xvfb(__file__)
    screen = key_to_paint.Screen(os.environ['XVFB_FBDIR'])
    display = os.environ['DISPLAY']
    program = os.path.abspath(args.program)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    print(f'save in time on {os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}', flush=True)
    for name in EXPECTED:
        if not args.only or args.only in name:
            print(document(program, os.path.join(args.documents, name), screen, display, args.shots, args.limit,
                           args.early),
                  flush=True)


if __name__ == '__main__':
    main()
