#!/usr/bin/env python3
"""Checks that another office suite reads our saved RTF as it reads the original.

Every RTF file given (by default every fixture under tests/fixtures/rtf) is opened and saved with the
rtf-roundtrip tool; the other office suite (soffice, run headless with a profile of its own) converts the
original and the copy to text and to HTML, and the two readings are compared: words kept and added, table
cells, list labels at line starts, headings, pictures, links and characters read as U+FFFD.

    tools/office-check/office_check.py [--roundtrip build/tools/rtf-roundtrip/rtf-roundtrip] [FILE.rtf ...]

The suite is not part of the build and no test needs it; this is a check run by hand before and after a
change to the RTF reader or writer.
"""

import argparse
import collections
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A list label as the suite's text export puts it at a line's start: a bullet, or a number, letter or roman
# numeral (with its parts, "1.2.") followed by "." or ")".
LABEL = re.compile(
    r"^\s*(?:[\u2022\u00b7\u25aa\u25cf\u25e6\u25cb\u25a0\u25a1\u25ba\u27a2\u2713\u2756\u2666\u2013\u2014\uf0a7\uf0b7\uf0d8\uf076o\-\*]"
    r"|\(?(?:\d+[.)])+\d*|\(?[a-zA-Z][.)]|\(?[ivxlcdmIVXLCDM]+[.)])\s")
WORD = re.compile(r"\w+", re.UNICODE)


class HtmlCounts(html.parser.HTMLParser):
    """Table cells, headings, pictures and links of the suite's HTML export."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cells = 0
        self.headings = 0
        self.pictures = 0
        self.links = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("td", "th"):
            self.cells += 1
        elif re.fullmatch(r"h[1-6]", tag):
            self.headings += 1
        elif tag == "img":
            self.pictures += 1
        elif tag == "a":
            href = dict(attrs).get("href") or ""
            # anchors inside the document (bookmarks, footnote marks) are no links of the text
            if href and not href.startswith("#"):
                self.links += 1


def read_text(path):
    with open(path, encoding="utf-8-sig", errors="replace") as f:
        return f.read()


def convert(soffice, profile, files, out_dir, target):
    """Converts files into out_dir; the suite is started once for all of them."""
    os.makedirs(out_dir, exist_ok=True)
    command = [soffice, f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
               "--convert-to", target, "--outdir", out_dir] + files
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=1800, check=False)


def measures(text_path, html_path):
    """What the suite read of one file, or None where it converted nothing."""
    if not os.path.exists(text_path) or not os.path.exists(html_path):
        return None
    text = read_text(text_path)
    counts = HtmlCounts()
    counts.feed(read_text(html_path))
    return {
        "words": collections.Counter(WORD.findall(text)),
        "cells": counts.cells,
        "labels": sum(1 for line in text.splitlines() if LABEL.match(line)),
        "headings": counts.headings,
        "pictures": counts.pictures,
        "links": counts.links,
        "fffd": text.count("\ufffd"),
    }


COUNTS = ("cells", "labels", "headings", "pictures", "links", "fffd")

# Fixtures whose original the suite itself reads otherwise than the file says (found by reading the original, the
# copy and the suite's text and HTML of both): a difference in them is the suite's, not ours.
SUITE_MISREADS = {
    "bare-row-repeats.rtf":
        "the original ends in rows repeated by bare \\row words, without a \\par: the suite reads nothing of it, "
        "not even the text before the rows",
    "codepage-default-charset-and-japanese.rtf":
        "text in fonts of the default character set (\\fcharset1) and of a Mac one (\\fcharset78) is read by the "
        "suite as U+FFFD; we read it in the document's code page and save it as \\uN",
    "fields-either-side-of-a-list-label.rtf":
        "the suite goes on numbering a \\pn paragraph after an unnumbered one (2), where the file's own label "
        "(\\pntext 1.) starts at 1 again, as we read it",
    "list-empty-last-item-at-end.rtf":
        "the suite drops the document's last paragraph, an empty bullet without \\par; we keep it and end it with "
        "\\par, so the suite shows in the copy the bullet the original has",
    "list-label-before-a-picture-alone.rtf":
        "a \\pn without \\pnstart is numbered from 0 by the suite; numbers start at 1 where no start is given, and "
        "we write \\pnstart1",
    "list-label-before-hidden-text-alone.rtf":
        "a \\pn without \\pnstart is numbered from 0 by the suite; numbers start at 1 where no start is given, and "
        "we write \\pnstart1",
    "lists-pn-wordpad.rtf":
        "the suite numbers all \\pnlvlbody paragraphs as one list and passes over each one's own kind, start and "
        "texts (\\pnucrm\\pnstart3, \\pnlcltr\\pnstart2, \\pntxtb Bab): (3), (4), (5) where the file's own labels "
        "say III., b), Bab 1:, as we read them",
    "style-with-table-words.rtf":
        "the suite applies the \\intbl, \\itap2 and \\pard of the styles: it puts a paragraph outside tables into "
        "the next table's cell and drops that cell's own text (\"cell\"); the copy's styles hold none of these words, "
        "so the suite reads its paragraphs where they are, as we do",
    "style-with-table-words-around-a-table.rtf":
        "as style-with-table-words.rtf: the suite drops the whole table of the original (its cells and their text); "
        "in the copy it reads the table, its cells and their styles as we do",
    "style-spreads-to-next-cells.rtf":
        "the suite keeps a cell's heading style in the cells after it, whose \\pard\\plain names no style (two "
        "headings more in the original); we write each paragraph's style, \\s0 included",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="*", help="RTF files (default: every fixture of tests/fixtures/rtf)")
    parser.add_argument("--roundtrip", default=os.path.join(ROOT, "build", "tools", "rtf-roundtrip", "rtf-roundtrip"))
    parser.add_argument("--soffice", default=shutil.which("soffice") or "soffice")
    parser.add_argument("--work", help="folder for the copies and conversions (default: a new temporary one)")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    args = parser.parse_args()

    files = args.files or sorted(
        os.path.join(ROOT, "tests", "fixtures", "rtf", name)
        for name in os.listdir(os.path.join(ROOT, "tests", "fixtures", "rtf")) if name.lower().endswith(".rtf"))
    if not os.path.exists(args.roundtrip):
        sys.exit(f"no rtf-roundtrip at {args.roundtrip}: build the target rtf-roundtrip first")
    work = args.work or tempfile.mkdtemp(prefix="office-check-")
    profile = os.path.join(work, "profile")
    originals = os.path.join(work, "original")
    copies = os.path.join(work, "copy")
    os.makedirs(originals, exist_ok=True)
    os.makedirs(copies, exist_ok=True)

    # names may repeat across folders: each file gets a numbered name of its own
    pairs = []
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for index, path in enumerate(files):
        stem = f"{index:03d}-{os.path.splitext(os.path.basename(path))[0]}"
        original = os.path.join(originals, stem + ".rtf")
        copy = os.path.join(copies, stem + ".rtf")
        shutil.copyfile(path, original)
        done = subprocess.run([args.roundtrip, original, copy], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=300, check=False)
        stable = "identical" in done.stdout
        pairs.append((path, stem, os.path.exists(copy), stable))

    for folder in (originals, copies):
        rtfs = sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".rtf"))
        convert(args.soffice, profile, rtfs, os.path.join(folder, "txt"), "txt:Text (encoded):UTF8")
        convert(args.soffice, profile, rtfs, os.path.join(folder, "html"), "html:HTML (StarWriter)")

    totals = collections.Counter()
    misread = []
    ours = []
    print(f"{'file':44} {'words kept':>14} {'added':>6}  " + "  ".join(f"{c:>9}" for c in COUNTS) + "  round trip")
    for path, stem, saved, stable in pairs:
        name = os.path.basename(path)
        totals["files"] += 1
        if not saved:
            print(f"{name:44} not saved by rtf-roundtrip")
            totals["not saved"] += 1
            continue
        before = measures(os.path.join(originals, "txt", stem + ".txt"), os.path.join(originals, "html", stem + ".html"))
        after = measures(os.path.join(copies, "txt", stem + ".txt"), os.path.join(copies, "html", stem + ".html"))
        if before is None or after is None:
            print(f"{name:44} not converted by the suite ({'original' if before is None else 'copy'})")
            totals["not converted"] += 1
            if before is not None:
                ours.append(name)
            continue
        words = sum(before["words"].values())
        kept = sum((before["words"] & after["words"]).values())
        added = sum((after["words"] - before["words"]).values())
        differs = [c for c in COUNTS if before[c] != after[c]]
        same = kept == words and added == 0 and not differs and after["fffd"] == 0
        cols = "  ".join(f"{str(before[c]) + ('>' + str(after[c]) if before[c] != after[c] else ''):>9}" for c in COUNTS)
        faults = (["words lost"] if kept != words else []) + (["words added"] if added else []) + differs
        if after["fffd"] and "fffd" not in differs:
            faults.append("U+FFFD in copy")
        line = f"{name:44} {kept:>6}/{words:<7} {added:>6}  {cols}  {'same' if stable else 'DIFFERS'}"
        if faults and name in SUITE_MISREADS:
            faults.append("the suite's")
            totals["suite's"] += 1
            misread.append(name)
        elif faults:
            totals["ours"] += 1
            ours.append(name)
            totals["ours lost"] += words - kept
            totals["ours added"] += added
        print(line + ("   <- " + ", ".join(faults) if faults else ""))
        totals["words"] += words
        totals["kept"] += kept
        totals["added"] += added
        totals["same"] += same
        totals["unstable"] += not stable
        for c in differs:
            totals["files with " + c + " changed"] += 1
        totals["U+FFFD in copies"] += after["fffd"]
        totals["U+FFFD in originals"] += before["fffd"]

    changed = ", ".join(f"{k.removeprefix('files with ').removesuffix(' changed')} {v}"
                        for k, v in sorted(totals.items()) if k.startswith("files with "))
    print()
    print(f"summary: {totals['same']} of {totals['files']} files read alike; words kept {totals['kept']} of "
          f"{totals['words']}, added {totals['added']}; files with counts changed: {changed or 'none'}; "
          f"U+FFFD {totals['U+FFFD in originals']} in originals, {totals['U+FFFD in copies']} in copies; "
          f"round trip unstable {totals['unstable']}; not saved {totals['not saved']}; "
          f"not converted {totals['not converted']}")
    print(f"differences: {len(ours)} ours{': ' + ', '.join(ours) if ours else ''} (words lost {totals['ours lost']}, "
          f"added {totals['ours added']}); {len(misread)} where the suite misreads the original{':' if misread else ''}")
    for name in misread:
        print(f"  {name}: {SUITE_MISREADS[name]}")
    if args.keep or args.work:
        print(f"work folder: {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
