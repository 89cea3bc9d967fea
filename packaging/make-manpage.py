#!/usr/bin/env python3
"""Writes the manual page airport(6) from the README's table of command-line options.

    python3 packaging/make-manpage.py README.md VERSION DATE > airport.6

The README's table is the one list of options that players read, so the manual page is made
from it rather than kept by hand; a test checks that the table lists every option of --help.
"""

import re
import sys


def roff(text):
    """Markdown inline text to roff: `code` in bold, **strong** in bold, hyphens and backslashes escaped."""
    text = text.replace("\\", "\\e")
    out = []
    for i, part in enumerate(re.split(r"`([^`]*)`", text)):
        part = part.replace("-", "\\-")
        if i % 2:
            out.append("\\fB" + part + "\\fR")
        else:
            out.append(re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", part))
    line = "".join(out)
    line = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", line)  # links keep their words
    return "\\&" + line if line.startswith((".", "'")) else line


def section(lines, title):
    """The lines below '## title' up to the next heading."""
    try:
        start = lines.index("## " + title) + 1
    except ValueError:
        raise SystemExit("make-manpage: the README has no section '%s'" % title)
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("#")), len(lines))
    return lines[start:end]


def options(lines):
    rows = []
    for line in section(lines, "Command-line options"):
        m = re.match(r"^\|\s*`([^`]+)`\s*\|\s*(.*?)\s*\|$", line)
        if m:
            rows.append((m.group(1), m.group(2)))
    if not rows:
        raise SystemExit("make-manpage: the README's options table is empty")
    return rows


def paragraphs(lines):
    """The prose paragraphs of a section, each joined into one line."""
    out, cur = [], []
    for line in lines:
        if line.startswith("|"):
            continue
        if line.strip():
            cur.append(line.strip())
        elif cur:
            out.append(" ".join(cur))
            cur = []
    if cur:
        out.append(" ".join(cur))
    return out


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: make-manpage.py README.md VERSION DATE")
    readme, version, date = sys.argv[1:]
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    intro = paragraphs(lines[1:next(i for i in range(1, len(lines)) if lines[i].startswith("!") or lines[i].startswith("#"))])
    w = sys.stdout.write
    w('.TH AIRPORT 6 "%s" "airport-tycoon %s" "Games"\n' % (date, version))
    w(".SH NAME\nairport \\- Airport Tycoon, an idle tycoon game about airports\n")
    w(".SH SYNOPSIS\n.B airport\n.RI [ options ]\n")
    w(".SH DESCRIPTION\n")
    for p in intro:
        w(".PP\n" + roff(p) + "\n")
    w(".SH OPTIONS\n")
    for name, meaning in options(lines):
        # The option in bold, its argument (DIR, FILE, N ...) in italics.
        term = " ".join(("\\fB" if word.startswith("-") else "\\fI") + word.replace("-", "\\-") + "\\fR"
                        for word in name.split())
        w(".TP\n" + term + "\n" + roff(meaning) + "\n")
    # The README's examples run the program from a build folder; installed, it is on the path.
    tail = [p.replace("build/release/airport", "airport") for p in paragraphs(section(lines, "Command-line options"))]
    for p in tail:
        if p.startswith("Exit status"):
            w(".SH EXIT STATUS\n" + roff(p) + "\n")
        else:
            w(".PP\n" + roff(p) + "\n")
    w(".SH FILES\n")
    w(".TP\n\\fI$XDG_DATA_HOME/airport\\-tycoon/\\fR (usually \\fI~/.local/share/airport\\-tycoon/\\fR)\n"
      "the player's folder: \\fBprefs.sqlite3\\fR (the saved game and settings), \\fBairport.log\\fR, "
      "\\fBairport.lock\\fR (one game at a time), \\fBanalytics.jsonl\\fR; \\fB\\-\\-data\\-dir\\fR names another.\n")
    w(".TP\n\\fI/usr/share/games/airport\\-tycoon/\\fR\nthe game's shipped data (tables, pictures, sounds); "
      "\\fB\\-\\-assets\\fR names another.\n")
    w(".SH SEE ALSO\n.BR airport\\-author (6)\n")


if __name__ == "__main__":
    main()
