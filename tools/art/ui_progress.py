"""Pictures of the progress panels: the tower stage, the city-unlock map, the investment gain arrow and
the warning sign."""

import math

from svg import circle, ellipse, glyphs, glyphs_width, path, polygon, rect, star_points, linear, num, radial
from ui import GREEN, OUT, RED, YELLOW, padlock


def city_map():
    """A folded map of three panels with a flight route to a pinned city: the next city to open."""
    w, h = 300, 240
    folds = [(20, 40, 100, 20), (100, 20, 200, 40), (200, 40, 280, 20)]
    tones = ["#BFE7A0", "#E8F4C8", "#BFE7A0"]
    parts = [ellipse(150, 226, 120, 10, fill="#000000", fill_opacity="0.18")]
    for (x0, y0, x1, y1), tone in zip(folds, tones):
        parts.append(polygon([(x0, y0), (x1, y1), (x1, y1 + 180), (x0, y0 + 180)], fill=tone, stroke=OUT,
                             stroke_width="6", stroke_linejoin="round"))
    # water and a field on the map
    parts += [path("M24 170 Q60 150 96 176 L98 196 Q60 178 24 212Z", fill="#7FC8F0"),
              path("M206 70 Q240 60 276 76 L276 118 Q240 104 206 118Z", fill="#9AD27A")]
    # the dashed route from the home airport to the new city
    route = "M58 150 Q110 70 160 120 T236 86"
    parts += [path(route, fill="none", stroke="#FFFFFF", stroke_width="10", stroke_linecap="round"),
              path(route, fill="none", stroke=RED[1], stroke_width="6", stroke_linecap="round",
                   stroke_dasharray="14 12"),
              circle(58, 150, 12, fill="#3A8EEA", stroke=OUT, stroke_width="5")]
    # the pin of the new city
    pin = "M236 92 C212 64 210 40 236 30 C262 40 260 64 236 92Z"
    parts += [path(pin, fill=RED[1], stroke=OUT, stroke_width="6", stroke_linejoin="round"),
              circle(236, 48, 10, fill="#FFFFFF", stroke=OUT, stroke_width="3")]
    parts += padlock(110, 198, 44, "#FFC21F", "#E8EEF6")
    return w, h, parts, ""


def gain_arrow():
    """A fat right arrow between the multiplier before and after the reset."""
    w, h = 140, 100
    defs = linear("ga", 0, 0, 0, 1, [(0, GREEN[0]), (1, GREEN[1])])
    p = [(8, 32), (74, 32), (74, 8), (132, 50), (74, 92), (74, 68), (8, 68)]
    parts = [polygon([(x, y + 5) for x, y in p], fill=GREEN[2], stroke=OUT, stroke_width="6",
                     stroke_linejoin="round"),
             polygon(p, fill="url(#ga)", stroke=OUT, stroke_width="6", stroke_linejoin="round"),
             rect(16, 38, 56, 8, 4, fill="#FFFFFF", fill_opacity="0.45")]
    return w, h, parts, defs


def warning_sign():
    """A yellow triangle with an exclamation mark: the reset gains almost nothing."""
    w, h = 180, 160
    tri = [(90, 10), (172, 150), (8, 150)]
    parts = [polygon([(x, y + 6) for x, y in tri], fill=YELLOW[2], stroke=OUT, stroke_width="8",
                     stroke_linejoin="round"),
             polygon(tri, fill=YELLOW[1], stroke=OUT, stroke_width="8", stroke_linejoin="round"),
             polygon([(90, 34), (148, 136), (32, 136)], fill=YELLOW[0], fill_opacity="0.6")]
    size = 84
    parts.append(glyphs("!", 90 - glyphs_width("!", size) / 2, 50, size, OUT, weight=2.6))
    return w, h, parts, ""


def sparkles():
    """Four-point stars around the multiplier after the reset."""
    w, h = 120, 120
    parts = []
    for x, y, r in ((30, 34, 22), (88, 28, 14), (84, 88, 20), (28, 92, 10)):
        parts.append(polygon(star_points(x, y, r, r * 0.32, 4, -90), fill="#FFF3A0", stroke=OUT,
                             stroke_width=num(max(2, r * 0.14)), stroke_linejoin="round"))
    return w, h, parts, ""


def tower_spot():
    """A sunlit round of grass with a soft glow behind: the stage the new tower stands on."""
    w, h = 420, 420
    defs = (radial("spotGlow", 0.5, 0.45, 0.5, [(0, "#FFF6C8"), (0.6, "#FFE680", 0.55), (1, "#FFE680", 0)]) +
            linear("spotGrass", 0, 0, 0, 1, [(0, "#9AD27A"), (1, "#5FAE4E")]))
    parts = [circle(210, 190, 200, fill="url(#spotGlow)")]
    for i in range(12):  # rays of the glow, 10 degrees wide
        ends = [(210 + 200 * math.cos(math.radians(i * 30 + d)), 190 + 200 * math.sin(math.radians(i * 30 + d)))
                for d in (-5, 5)]
        parts.append(polygon([(210, 190)] + ends, fill="#FFFFFF", fill_opacity="0.28"))
    parts += [ellipse(210, 336, 170, 48, fill="#000000", fill_opacity="0.15"),
              ellipse(210, 326, 166, 46, fill="url(#spotGrass)", stroke=OUT, stroke_width="6"),
              ellipse(180, 316, 60, 12, fill="#FFFFFF", fill_opacity="0.25")]
    return w, h, parts, defs


def build(sheet):
    for name, fn in (("Icon_CityMap", city_map), ("Icon_GainArrow", gain_arrow), ("Icon_Warning", warning_sign),
                     ("Icon_Sparkles", sparkles), ("Icon_TowerSpot", tower_spot)):
        w, h, parts, defs = fn()
        sheet.write(name, w, h, parts, defs)
