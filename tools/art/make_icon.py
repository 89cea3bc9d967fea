#!/usr/bin/env python3
"""Writes the game's desktop icon, packaging/icons/airport-tycoon.svg (standard library only).

    python3 tools/art/make_icon.py           regenerate the icon
    python3 tools/art/make_icon.py --check   report whether the shipped icon differs (exit status 1)

A control tower of the first city under a jet climbing out along a curved flight line, on a
rounded sky tile. scripts/package turns it into the PNG sizes the desktops ask for.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import buildings  # noqa: E402
import planes  # noqa: E402
from svg import document, ellipse, g, linear, path, rect  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TARGET = os.path.join(REPO, "packaging", "icons", "airport-tycoon.svg")
SIZE = 256


def icon():
    style = buildings.CITY_STYLE[0]
    livery = planes.TOWER_LIVERY[0]
    defs = (linear("sky", 0, 0, 0, 1, [(0, "#3FA9F5"), (1, "#BFE8FF")]) +
            linear("grass", 0, 0, 0, 1, [(0, "#8EDB6A"), (1, "#4FAF4A")]))
    tile = "M48 8 L208 8 Q248 8 248 48 L248 208 Q248 248 208 248 L48 248 Q8 248 8 208 L8 48 Q8 8 48 8Z"
    body = [
        path(tile, fill="url(#sky)", stroke="#23324D", stroke_width="6"),
        ellipse(196, 70, 34, 12, fill="#FFFFFF", fill_opacity="0.85"),
        ellipse(60, 112, 28, 9, fill="#FFFFFF", fill_opacity="0.7"),
        path("M11 196 Q128 170 245 196 L245 208 Q245 245 208 245 L48 245 Q11 245 11 208Z", fill="url(#grass)"),
        rect(40, 214, 176, 14, 7, fill="#CDD5DF", stroke="#23324D", stroke_width="3"),
        # The flight line the jet follows out of the tower.
        path("M92 150 C120 96 150 70 206 46", fill="none", stroke="#FFFFFF", stroke_width="6",
             stroke_linecap="round", stroke_dasharray="12 10", stroke_opacity="0.9"),
    ]
    body += buildings._control_tower(92, 104, 216, 58, 34, 24, style, livery)
    jet = planes.four_engine_jet(planes.CITY_BODY[0], livery, planes.CITY_ACCENT[0])
    body.append(g(jet, transform="translate(148 20) rotate(50 40 40) scale(0.8)"))
    return document(SIZE, SIZE, body, defs)


def main():
    text = icon()
    if "--check" in sys.argv[1:]:
        try:
            with open(TARGET, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print("differs " + os.path.relpath(TARGET, REPO))
        sys.exit(0 if same else 1)
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    with open(TARGET, "w", encoding="utf-8") as f:
        f.write(text)
    print(os.path.relpath(TARGET, REPO))


if __name__ == "__main__":
    main()
