#!/usr/bin/env python3
"""Writes every picture of the game into data/TexturesOnLoad/ (standard library only).

    python3 tools/art/make_art.py            regenerate all SVG files
    python3 tools/art/make_art.py --check    regenerate into a temporary folder and report any
                                             difference from the shipped files (exit status 1)

Folders: PlaneTextures, BuildingTextures, UITextures (the three sprite atlases the game loads)
and Backgrounds (the city pictures). Stale .svg files in these folders are removed, so the
folders hold exactly what this script draws.
"""

import filecmp
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import buildings  # noqa: E402
import monster  # noqa: E402
import planes  # noqa: E402
import ui  # noqa: E402
import ui_main  # noqa: E402
import ui_progress  # noqa: E402
import ui_settings  # noqa: E402
import ui_towerview  # noqa: E402
from svg import Sheet  # noqa: E402

FOLDERS = ["PlaneTextures", "BuildingTextures", "UITextures", "Backgrounds"]
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def generate(root):
    sheets = {name: Sheet(root, name) for name in FOLDERS}
    planes.build(sheets["PlaneTextures"], sheets["UITextures"])
    buildings.build(sheets["BuildingTextures"])
    ui.build(sheets["UITextures"])
    ui_main.build(sheets["UITextures"])
    ui_progress.build(sheets["UITextures"])
    ui_settings.build(sheets["UITextures"])
    ui_towerview.build(sheets["UITextures"])
    monster.build(sheets["UITextures"])
    sheets["UITextures"].write("Missile", 24, 56, planes.missile())
    backgrounds.build(sheets["Backgrounds"])
    for name, sheet in sheets.items():
        if len(set(sheet.names)) != len(sheet.names):
            raise SystemExit("duplicate sprite name in " + name)
        keep = {n + ".svg" for n in sheet.names}
        for f in os.listdir(sheet.dir):
            if f.endswith(".svg") and f not in keep:
                os.remove(os.path.join(sheet.dir, f))
    return sheets


def main():
    target = os.path.join(REPO, "data", "TexturesOnLoad")
    if "--check" in sys.argv[1:]:
        with tempfile.TemporaryDirectory() as tmp:
            generate(tmp)
            bad = []
            for name in FOLDERS:
                a, b = os.path.join(tmp, name), os.path.join(target, name)
                have = set(os.listdir(b)) if os.path.isdir(b) else set()
                want = set(os.listdir(a))
                bad += ["missing " + name + "/" + f for f in sorted(want - have)]
                bad += ["extra " + name + "/" + f for f in sorted(have - want) if f.endswith(".svg")]
                for f in sorted(want & have):
                    if not filecmp.cmp(os.path.join(a, f), os.path.join(b, f), shallow=False):
                        bad.append("differs " + name + "/" + f)
            for line in bad:
                print(line)
            sys.exit(1 if bad else 0)
    sheets = generate(target)
    for name in FOLDERS:
        print("%-17s %3d files" % (name, len(sheets[name].names)))


if __name__ == "__main__":
    main()
