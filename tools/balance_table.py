#!/usr/bin/env python3
"""Milestone table of the balance simulator's reports, as Markdown, with the spread over seeds.

    python3 tools/balance_table.py DIR SHIPPED_SEED SEED...

DIR holds PLAYER_SEED.csv and PLAYER_SEED.milestones.csv for the players idle, greedy, ads and
prestige (scripts/plot-balance --keep DIR writes them). A cell is the time of the shipped seed;
in brackets the earliest and latest over the seeds when they are more than a minute apart, and how
many seeds reached it when not all did. A seed played for fewer hours than the others counts only
for what it reached and for the milestones the shipped seed reached within its hours. "—" is a
milestone not reached. Standard library only.
"""
import csv
import os
import sys

PLAYERS = ["idle", "greedy", "ads", "prestige"]
MILESTONES = [
    ("first upgrade", None), ("money 5K", None), ("money 500K", "the design's 5000"), ("level 2", None),
    ("Map0 tower 2", None), ("Map0 tower 3", None), ("Map1 unlocked", None), ("Map1 tower 3", None),
    ("Map2 unlocked", None), ("Map2 tower 3", None), ("Map3 unlocked", None), ("Map3 tower 3", None),
    ("Map4 unlocked", None), ("Map4 tower 3", None), ("Map5 unlocked", None), ("Map5 tower 3", None),
    ("Map6 unlocked", None), ("Map6 tower 3", None), ("money 1aa", "10^15"), ("reset 1", "the first reset"),
    ("end of the content", None),
]


def clock(s):
    s = int(s)
    return "%d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)


def short(s):
    s = int(s)
    return "%d:%02d" % (s // 3600, s // 60 % 60) if s >= 3600 else "%d:%02d" % (s // 60, s % 60)


def read_marks(path):
    out = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            out.setdefault(row["milestone"], float(row["seconds"]))
    return out


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def longest_unchanged(rows, value):
    """Minutes of the longest run of report minutes over which `value(row)` stays the same."""
    best = run = 0
    last = None
    for r in rows:
        n = value(r)
        run = 0 if n != last else run + 1
        last = n
        best = max(best, run)
    return best


def longest_wait(rows, hours=24):
    """Minutes of the longest run of report minutes without a purchase (the count changes with each)."""
    return longest_unchanged([r for r in rows if int(r["minute"]) <= hours * 60],
                             lambda r: int(r["purchases"]) + 1000 * int(r["resets"]))


def longest_without_reset(rows, day):
    """Minutes of the longest run of report minutes of day `day` (1 = the first) without a reset."""
    return longest_unchanged(rows[(day - 1) * 1440:day * 1440], lambda r: int(r["resets"]))


def spread_cell(shipped, values, lengths):
    """`values` per seed (None: not reached), `lengths` per seed: the seconds it was played."""
    horizon = shipped if shipped is not None else max(lengths)
    counted = [v for v, n in zip(values, lengths) if v is not None or n >= horizon]
    reached = [v for v in counted if v is not None]
    text = clock(shipped) if shipped is not None else "—"
    notes = []
    if reached and max(reached) - min(reached) > 60:
        notes.append("%s–%s" % (short(min(reached)), short(max(reached))))
    if 0 < len(reached) < len(counted):
        notes.append("%d of %d seeds" % (len(reached), len(counted)))
    return text + (" (" + ", ".join(notes) + ")" if notes else "")


def multiplier_text(v):
    """A multiplier in percent as a designer reads it: whole below a million, else 1.5e+26."""
    return "%d" % v if v < 1e6 else "%.2g" % v


def number_cell(shipped, values, text=str):
    """The shipped seed's figure, and the spread over the seeds where their texts differ."""
    values = [v for v in values if v is not None]
    lo, hi = text(min(values)), text(max(values))
    return text(shipped) + (" (%s–%s)" % (lo, hi) if lo != hi else "")


def main():
    folder, shipped, seeds = sys.argv[1], sys.argv[2], sys.argv[2:]
    seeds = list(dict.fromkeys(seeds))
    marks = {(p, s): read_marks(os.path.join(folder, "%s_%s.milestones.csv" % (p, s))) for p in PLAYERS for s in seeds}
    rows = {(p, s): read_rows(os.path.join(folder, "%s_%s.csv" % (p, s))) for p in PLAYERS for s in seeds}
    hours = max(len(r) for r in rows.values()) // 60
    print("| milestone | " + " | ".join(PLAYERS) + " |")
    print("|---|" + "---|" * len(PLAYERS))
    lengths = {k: 60 * len(r) for k, r in rows.items()}
    for name, note in MILESTONES:
        cells = [spread_cell(marks[(p, shipped)].get(name), [marks[(p, s)].get(name) for s in seeds],
                             [lengths[(p, s)] for s in seeds]) for p in PLAYERS]
        if all(c == "—" for c in cells):
            continue
        print("| %s | %s |" % (name + (" (%s)" % note if note else ""), " | ".join(cells)))

    def at(r, minute, col):
        return int(r[minute - 1][col]) if len(r) >= minute else None
    days = hours // 24
    # The day before the last beside the last: whether a player still rises at the end.
    levels = [("level after 24 hours", 24 * 60)] + [("level after %d days" % d, d * 24 * 60) for d in (days - 1, days) if d > 1]
    for label, minute in levels:
        print("| %s | %s |" % (label, " | ".join(number_cell(at(rows[(p, shipped)], minute, "level"),
                                                            [at(rows[(p, s)], minute, "level") for s in seeds])
                                                for p in PLAYERS)))
    def multiplier(r, minute):
        return float(r[minute - 1]["multiplier"]) if len(r) >= minute else None
    # The prestige player's multiplier: whether it still rises at the end.
    for label, minute in levels:
        print("| %s | %s |" % (label.replace("level", "multiplier (%)"), " | ".join(
            number_cell(multiplier(rows[(p, shipped)], minute), [multiplier(rows[(p, s)], minute) for s in seeds],
                        multiplier_text)
            for p in PLAYERS)))
    for d in ([days - 1] if days > 2 else []) + [days]:
        print("| resets in %s | %s |" % ("%d days" % d if days > 1 else "the first day", " | ".join(
            number_cell(at(rows[(p, shipped)], d * 24 * 60, "resets"), [at(rows[(p, s)], d * 24 * 60, "resets") for s in seeds])
            for p in PLAYERS)))
    if days > 1:
        def last_day(r):
            return at(r, days * 24 * 60, "resets") - at(r, (days - 1) * 24 * 60, "resets") if len(r) >= days * 24 * 60 else None
        print("| resets in day %d | %s |" % (days, " | ".join(
            number_cell(last_day(rows[(p, shipped)]), [last_day(rows[(p, s)]) for s in seeds]) for p in PLAYERS)))
        print("| longest wait for a reset in day %d, minutes | %s |" % (days, " | ".join(
            "—" if p != "prestige" else number_cell(
                longest_without_reset(rows[(p, shipped)], days),
                [longest_without_reset(rows[(p, s)], days) for s in seeds if len(rows[(p, s)]) >= days * 1440])
            for p in PLAYERS)))
    print("| longest wait for a purchase in the first day, minutes | %s |" % " | ".join(
        "—" if p == "idle" else number_cell(longest_wait(rows[(p, shipped)]),
                                            [longest_wait(rows[(p, s)]) for s in seeds if len(rows[(p, s)]) >= 1440])
        for p in PLAYERS))


if __name__ == "__main__":
    main()
