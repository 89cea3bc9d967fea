#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, for the browser build (which has no
fontconfig and carries its fonts in its data package).

The characters are those of every shipped table (data/**/*.json: the language table, the native
layer's texts, names) and the non-ASCII characters of the source's string literals, plus printable
ASCII and Latin-1. Each face the game asks for by family (engine/render/FontLibrary.cpp) is written as
<Family without spaces>-<Regular|Bold>.<otf|ttf>, which is the name FontLibrary looks for in its font
folder.

    tools/web/subset_fonts.py --data data --src src --out build-web/fonts
"""
import argparse
import glob
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# Family -> (file of each weight). Debian's fonts-noto-cjk and fonts-noto-core.
CJK_DIR = "/usr/share/fonts/opentype/noto"
CORE_DIR = "/usr/share/fonts/truetype/noto"
FACES = {
    "Noto Sans CJK SC": {w: f"{CJK_DIR}/NotoSansCJK-{w}.ttc" for w in ("Regular", "Bold")},
    "Noto Sans CJK JP": {w: f"{CJK_DIR}/NotoSansCJK-{w}.ttc" for w in ("Regular", "Bold")},
    "Noto Sans CJK KR": {w: f"{CJK_DIR}/NotoSansCJK-{w}.ttc" for w in ("Regular", "Bold")},
    "Noto Sans Arabic": {w: f"{CORE_DIR}/NotoSansArabic-{w}.ttf" for w in ("Regular", "Bold")},
}
# Characters the text code itself puts into shown text (bidi marks, no-break and zero-width spaces).
EXTRA = "\u00a0\u200b\u200c\u200d\u200e\u200f\u2026\u2013\u2014\u00d7"
STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def shown_characters(data_dir, src_dir):
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100)) | set(EXTRA)
    for path in sorted(glob.glob(os.path.join(data_dir, "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            chars |= set(f.read())
    for path in sorted(glob.glob(os.path.join(src_dir, "**", "*.[ch]*"), recursive=True)):
        with open(path, encoding="utf-8", errors="replace") as f:
            for literal in STRING_LITERAL.findall(f.read()):
                chars |= {c for c in literal if ord(c) > 0x7F}
    return {c for c in chars if c.isprintable() or c in EXTRA}


def face_font(path, family):
    """The font of `family` in a file (a collection holds several)."""
    if not path.endswith(".ttc"):
        return TTFont(path)
    for font in TTCollection(path).fonts:
        if font["name"].getDebugName(1) == family:
            return font
    raise SystemExit(f"subset_fonts: {path} has no face {family!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True, help="the game's data folder")
    parser.add_argument("--src", required=True, help="the game's source folder")
    parser.add_argument("--out", required=True, help="folder of the cut fonts")
    args = parser.parse_args()
    text = "".join(sorted(shown_characters(args.data, args.src)))
    os.makedirs(args.out, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["*"]  # Arabic joining, CJK locale forms, kerning: all kept
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # the game draws with light hinting, which FreeType does on its own
    total = 0
    for family, weights in FACES.items():
        for weight, path in weights.items():
            if not os.path.exists(path):
                sys.exit(f"subset_fonts: {path} is missing (apt-get install fonts-noto-cjk fonts-noto-core)")
            font = face_font(path, family)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(font)
            ext = ".otf" if "CFF " in font else ".ttf"
            out = os.path.join(args.out, family.replace(" ", "") + "-" + weight + ext)
            font.save(out)
            total += os.path.getsize(out)
    print(f"subset_fonts: {len(text)} characters, {len(FACES) * 2} faces, {total // 1024} KiB in {args.out}")


if __name__ == "__main__":
    main()
