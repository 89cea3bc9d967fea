"""Tower buildings (terminal and control tower) and the station stands around them.

Tower<i> and Station<i> are indexed 3 x city + tower. A tower is drawn in a three-quarter view,
bigger and richer for higher towers; a station is a stand of the apron seen from above, with the
tower's livery colour on its gate marker.
"""

import math
import random

from svg import (circle, ellipse, g, line, linear, path, polygon, rect, radial, darker, lighter, mix,
                 smooth_d, blob_points)
from planes import TOWER_LIVERY

OUTLINE = "#23324D"

CITY_STYLE = [
    # City 0: meadow town, white walls, teal roofs, blue glass.
    dict(wall="#F3F6FA", wall_dark="#CBD5E3", roof="#5EC7A5", roof_dark="#3E9C82", glass="#5AB4F0",
         glass_hi="#C8EBFF", cab="#5AB4F0", deco="bush", pad="#CDD5DF", pad_edge="#A9B4C3",
         mark="#FFD23F", drift=None),
    # City 1: desert coast, sandstone walls, terracotta domes, teal glass.
    dict(wall="#F7DDA6", wall_dark="#DDB46E", roof="#E9865A", roof_dark="#C0603A", glass="#3FB5D3",
         glass_hi="#BFF1FF", cab="#3FB5D3", deco="palm", pad="#E6D7B8", pad_edge="#C7B38C",
         mark="#FFC93C", drift="#F3D994"),
    # City 2: snowy night, slate walls, snow on the roofs, warm lit windows.
    dict(wall="#8DA2C8", wall_dark="#6A7EA6", roof="#F7FAFF", roof_dark="#C6D4EA", glass="#FFD966",
         glass_hi="#FFF4C2", cab="#7FE3FF", deco="pine", pad="#B7C5DA", pad_edge="#8C9DB9",
         mark="#FFE37A", drift="#FFFFFF"),
    # City 3: autumn lakeside, brick walls, red roofs, amber trees.
    dict(wall="#F2E2CC", wall_dark="#D4B894", roof="#C8553D", roof_dark="#973C2A", glass="#6BA8D6",
         glass_hi="#D2EBFF", cab="#6BA8D6", deco="bush", leaf="#E8892C", leaf_hi="#F7C04A", pad="#D8D0C2",
         pad_edge="#B3A790", mark="#FFD23F", drift="#E8892C"),
    # City 4: tropical islands, white walls, turquoise roofs, palms in the sand.
    dict(wall="#FFFFFF", wall_dark="#D6E4EC", roof="#2CC4C0", roof_dark="#1C8F8C", glass="#49A7E8",
         glass_hi="#CFF0FF", cab="#49A7E8", deco="palm", pad="#EFE3C6", pad_edge="#CDBB92",
         mark="#FFFFFF", drift="#F7E7B8"),
    # City 5: red canyon, adobe walls, clay domes, sage scrub.
    dict(wall="#EDB98A", wall_dark="#C98A5A", roof="#A8432E", roof_dark="#7C2E1F", glass="#3FA7B8",
         glass_hi="#C4F2F7", cab="#3FA7B8", deco="bush", leaf="#8FA36A", leaf_hi="#B9C98E", pad="#E2C3A2",
         pad_edge="#BC9470", mark="#FFE08A", drift="#D99A66", domes=True),
    # City 6: city at night, dark glass walls, neon roofs, lit windows.
    dict(wall="#4A5278", wall_dark="#363D5E", roof="#FF4FA3", roof_dark="#C2307A", glass="#FFE066",
         glass_hi="#FFF6C8", cab="#5CF2FF", deco="bush", leaf="#2E8F74", leaf_hi="#5CF2FF", pad="#5A6282",
         pad_edge="#3F4666", mark="#5CF2FF", drift=None, lamps=True, glow="#FF4FA3"),
]


def _has(st, key, c, old_city):
    """A look of the first three cities by their index, of the later ones by their style."""
    return st.get(key, False) or c == old_city

TOWER_SIZE = [(190, 200), (220, 240), (250, 280)]


def _block(x, y_top, w, roof_d, front_h, st, livery, windows=True, rx=6):
    """A terminal block: roof face on top, front face with a glass band below it."""
    sw = dict(stroke=OUTLINE, stroke_width="3", stroke_linejoin="round")
    y_front = y_top + roof_d
    y_base = y_front + front_h
    parts = [
        rect(x, y_front - 2, w, front_h + 2, rx, fill=st["wall"], **sw),
        rect(x + 3, y_front + front_h * 0.62, w - 6, front_h * 0.38 - 3, 3, fill=st["wall_dark"]),
        rect(x, y_top, w, roof_d + 4, rx, fill=st["roof"], **sw),
        rect(x + 4, y_top + roof_d * 0.55, w - 8, roof_d * 0.35, 3, fill=st["roof_dark"], fill_opacity="0.55"),
        rect(x + 1.5, y_front + 2, w - 3, 6, 0, fill=livery),
    ]
    if windows:
        gy, gh = y_front + 12, front_h * 0.42
        parts.append(rect(x + 8, gy, w - 16, gh, 3, fill=st["glass"], stroke=darker(st["glass"], 0.35),
                          stroke_width="2"))
        parts.append(rect(x + 11, gy + 3, (w - 22) * 0.45, gh * 0.3, 2, fill=st["glass_hi"], fill_opacity="0.7"))
        n = max(2, int((w - 16) // 22))
        for i in range(1, n):
            xx = x + 8 + (w - 16) * i / n
            parts.append(line(xx, gy, xx, gy + gh, stroke=darker(st["glass"], 0.35), stroke_width="2"))
    return parts, y_base


def _control_tower(sx, cab_top, shaft_bottom, cab_w, cab_h, shaft_w, st, livery):
    sw = dict(stroke=OUTLINE, stroke_width="3", stroke_linejoin="round")
    cab_bottom = cab_top + cab_h
    parts = [
        # The shaft, lit on its left half.
        rect(sx - shaft_w / 2, cab_bottom - 4, shaft_w, shaft_bottom - cab_bottom + 4, 3, fill=st["wall"], **sw),
        rect(sx + 1, cab_bottom, shaft_w / 2 - 2.5, shaft_bottom - cab_bottom - 2, 0, fill=st["wall_dark"]),
        rect(sx - shaft_w / 2 + 1.5, cab_bottom + 10, shaft_w - 3, 5, 0, fill=livery),
        # Balcony under the cab.
        rect(sx - cab_w * 0.42, cab_bottom - 3, cab_w * 0.84, 9, 4, fill=st["wall_dark"], **sw),
        # The glass cab, wider at the top.
        polygon([(sx - cab_w / 2, cab_top), (sx + cab_w / 2, cab_top), (sx + cab_w * 0.38, cab_bottom),
                 (sx - cab_w * 0.38, cab_bottom)], fill=st["cab"], **sw),
        polygon([(sx - cab_w / 2 + 5, cab_top + 4), (sx - cab_w * 0.1, cab_top + 4), (sx - cab_w * 0.2, cab_bottom - 4),
                 (sx - cab_w * 0.36 + 3, cab_bottom - 4)], fill=lighter(st["cab"], 0.6), fill_opacity="0.75"),
        line(sx + cab_w * 0.12, cab_top + 2, sx + cab_w * 0.09, cab_bottom - 2, stroke=darker(st["cab"], 0.35),
             stroke_width="2"),
        # Roof cap and antenna with its warning light.
        rect(sx - cab_w / 2 - 4, cab_top - 9, cab_w + 8, 11, 5, fill=st["roof"], **sw),
        line(sx, cab_top - 9, sx, cab_top - 24, stroke=OUTLINE, stroke_width="3", stroke_linecap="round"),
        circle(sx, cab_top - 26, 4.5, fill="#FF4A4A", stroke=OUTLINE, stroke_width="2"),
    ]
    return parts


def _radar(x, y, st):
    """A radar dome on a short stand."""
    return [
        rect(x - 7, y - 10, 14, 10, 2, fill=st["wall_dark"], stroke=OUTLINE, stroke_width="2.5"),
        path("M%.1f %.1f A13 13 0 0 1 %.1f %.1f Z" % (x - 13, y - 9, x + 13, y - 9),
             fill="#FFFFFF", stroke=OUTLINE, stroke_width="2.5", stroke_linejoin="round"),
        path("M%.1f %.1f A9 9 0 0 1 %.1f %.1f" % (x - 8, y - 12, x - 1, y - 19),
             fill="none", stroke="#C6D4EA", stroke_width="2.5", stroke_linecap="round"),
        circle(x, y - 22, 2.5, fill="#FF4A4A"),
    ]


def _flag(x, y_base, h, livery):
    return [
        line(x, y_base, x, y_base - h, stroke=OUTLINE, stroke_width="2.5", stroke_linecap="round"),
        path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x, y_base - h, x + 18, y_base - h + 6, x, y_base - h + 12),
             fill=livery, stroke=OUTLINE, stroke_width="2", stroke_linejoin="round"),
    ]


def _deco(kind, x, y, size, rnd, leaf="#5DBB4B", leaf_hi="#8EDB6A"):
    """A bush, palm or snowy pine standing at (x, y)."""
    if kind == "bush":
        pts = blob_points(x, y - size * 0.45, size * 0.55, size * 0.45, 9, 0.12, rnd)
        return [ellipse(x, y, size * 0.5, size * 0.16, fill="#000000", fill_opacity="0.15"),
                path(smooth_d(pts), fill=leaf, stroke=OUTLINE, stroke_width="2.5"),
                ellipse(x - size * 0.15, y - size * 0.6, size * 0.2, size * 0.13, fill=leaf_hi)]
    if kind == "palm":
        size *= 1.25
        top = y - size * 1.3
        leaves = []
        for dx, dy in ((-1, 0.35), (1, 0.35), (-0.8, -0.3), (0.8, -0.3), (0, -0.55)):
            ex, ey = x + dx * size * 0.8, top + dy * size * 0.6 + size * 0.1
            leaves.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                x, top, (x + ex) / 2, ey - size * 0.35, ex, ey, (x + ex) / 2, ey - size * 0.05, x, top),
                fill="#4DB04A", stroke=OUTLINE, stroke_width="2", stroke_linejoin="round"))
        return ([ellipse(x, y, size * 0.45, size * 0.14, fill="#000000", fill_opacity="0.15"),
                 path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x - 2, y, x + size * 0.2, y - size * 0.7, x, top),
                      fill="none", stroke="#A86B3C", stroke_width="6", stroke_linecap="round")] + leaves +
                [circle(x, top + 2, 3, fill="#7A4A2A")])
    # Snowy pine.
    w = size * 0.55
    return [ellipse(x, y, size * 0.45, size * 0.14, fill="#000000", fill_opacity="0.2"),
            rect(x - 3, y - size * 0.3, 6, size * 0.3, 1, fill="#6B4A3A"),
            polygon([(x, y - size * 1.3), (x + w, y - size * 0.25), (x - w, y - size * 0.25)], fill="#2F8F6B",
                    stroke=OUTLINE, stroke_width="2.5", stroke_linejoin="round"),
            polygon([(x, y - size * 1.3), (x + w * 0.5, y - size * 0.78), (x + w * 0.15, y - size * 0.84),
                     (x - w * 0.2, y - size * 0.76), (x - w * 0.5, y - size * 0.8)], fill="#FFFFFF"),
            path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x - w * 0.8, y - size * 0.3, x, y - size * 0.45,
                                                      x + w * 0.8, y - size * 0.3),
                 fill="none", stroke="#FFFFFF", stroke_width="4", stroke_linecap="round")]


def _snow_cap(x, y, w):
    """Icicle-edged snow lying along a roof edge (night city)."""
    d = "M%.1f %.1f L%.1f %.1f" % (x, y, x + w, y)
    n = int(w // 14)
    for i in range(n, 0, -1):
        xx = x + w * i / n
        d += " L%.1f %.1f L%.1f %.1f" % (xx - 3, y + 6 + (i % 2) * 4, xx - 6, y + 2)
    return path(d + "Z", fill="#FFFFFF", stroke="#C6D4EA", stroke_width="1.5", stroke_linejoin="round")


def tower(c, t):
    st = CITY_STYLE[c]
    livery = TOWER_LIVERY[t]
    w, h = TOWER_SIZE[t]
    rnd = random.Random(100 + 10 * c + t)
    cx = w / 2
    ground = h - 20
    parts = [ellipse(cx, ground + 2, w * 0.47, 16, fill="#000000", fill_opacity="0.18")]
    front_h = [46, 52, 58][t]
    roof_d = [22, 26, 30][t]
    main_w = [w * 0.66, w * 0.5, w * 0.52][t]
    main_top = ground - front_h - roof_d
    cab_w, cab_h, shaft_w = [(46, 24, 18), (52, 27, 20), (58, 30, 22)][t]
    sx = cx + main_w * 0.2 if t == 0 else cx
    cab_top = 36
    # The control tower stands behind the terminal.
    parts += _control_tower(sx, cab_top, main_top + roof_d, cab_w, cab_h, shaft_w, st, livery)
    if t >= 1:
        wing_w = (w - main_w) / 2 + 6
        wing_h, wing_d = front_h * 0.72, roof_d * 0.8
        wing_top = ground - wing_h - wing_d
        for wx in (4, w - wing_w - 4):
            block, _ = _block(wx, wing_top, wing_w, wing_d, wing_h, st, livery)
            parts += block
            if c == 2:
                parts.append(_snow_cap(wx + 2, wing_top + 1, wing_w - 4))
    block, _ = _block(cx - main_w / 2, main_top, main_w, roof_d, front_h, st, livery)
    parts += block
    if c == 2:
        parts.append(_snow_cap(cx - main_w / 2 + 2, main_top + 1, main_w - 4))
    # Door of the main hall.
    parts.append(rect(cx - 10, ground - 20, 20, 20, 3, fill=darker(st["glass"], 0.3), stroke=OUTLINE,
                      stroke_width="2.5"))
    if _has(st, "domes", c, 1):
        # Domes on the desert terminals.
        if t == 2:
            domes = [(4 + wing_w / 2, wing_top + 4), (w - 4 - wing_w / 2, wing_top + 4)]
        else:
            domes = [(cx + dx * main_w, main_top + 4) for dx in ([-0.28] if t == 0 else [-0.3, 0.3])]
        for dxp, dy in domes:
            parts.append(path("M%.1f %.1f A16 14 0 0 1 %.1f %.1f Z" % (dxp - 16, dy, dxp + 16, dy),
                              fill=st["roof"], stroke=OUTLINE, stroke_width="3"))
            parts.append(ellipse(dxp - 5, dy - 8, 4, 3, fill=lighter(st["roof"], 0.45)))
    if t == 2:
        # The big hall gets an arched glass roof and flags.
        ax0, ax1 = cx - main_w / 2 + 10, cx + main_w / 2 - 10
        parts.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (ax0, main_top + 6, cx, main_top - 34, ax1, main_top + 6),
                          fill=st["glass"], stroke=OUTLINE, stroke_width="3", stroke_linejoin="round"))
        for s_ in (0.25, 0.5, 0.75):
            xx = ax0 + s_ * (ax1 - ax0)
            top = (main_top + 6) - 2 * s_ * (1 - s_) * 40  # on the arch's curve
            parts.append(line(xx, main_top + 5, xx, top + 2, stroke=darker(st["glass"], 0.35), stroke_width="2"))
        parts.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (ax0 + 8, main_top, cx - 10, main_top - 22, cx, main_top - 20),
                          fill="none", stroke=st["glass_hi"], stroke_width="3", stroke_linecap="round"))
        parts += _flag(14, ground - 4, 70, livery) + _flag(w - 32, ground - 4, 70, livery)
    if t >= 1 and not (_has(st, "domes", c, 1) and t == 2):
        parts += _radar(22 if t == 1 else 44, ground - front_h * 0.72 - roof_d * 0.8 + 4, st)
    # Plants or trees at the foot of the building.
    spots = [(cx - main_w / 2 - 2, ground + 4), (w - 16, ground + 6)] if t == 0 else \
        [(20, ground + 8), (w - 20, ground + 8), (cx - main_w / 2 - 4, ground + 10)]
    for x, y in spots:
        parts += _deco(st["deco"], x, y, [22, 26, 28][t], rnd, st.get("leaf", "#5DBB4B"), st.get("leaf_hi", "#8EDB6A"))
    if _has(st, "lamps", c, 2):
        # Lamp glows in the snowy night.
        for x in (cx - main_w / 2 + 12, cx + main_w / 2 - 12):
            parts.append(circle(x, ground - front_h + 4, 9, fill="#FFE27A", fill_opacity="0.35"))
            parts.append(circle(x, ground - front_h + 4, 3.5, fill="#FFF6C8"))
    return w, h, parts


def station(c, t):
    """A round stand of the apron, 90 x 90 px; seven of them ring a tower at about 0.85 units."""
    st = CITY_STYLE[c]
    livery = TOWER_LIVERY[t]
    rnd = random.Random(200 + 10 * c + t)
    cx = cy = 45
    parts = [circle(cx + 3, cy + 5, 41, fill="#000000", fill_opacity="0.18"),
             circle(cx, cy, 41, fill=st["pad"], stroke=st["pad_edge"], stroke_width="4"),
             circle(cx, cy, 32, fill=lighter(st["pad"], 0.3))]
    if st["drift"]:
        # Sand or snow blown onto the rim.
        for a in (200, 330):
            x, y = cx + 33 * math.cos(math.radians(a)), cy + 33 * math.sin(math.radians(a))
            parts.append(path(smooth_d(blob_points(x, y, 11, 6, 7, 0.25, rnd)), fill=st["drift"], fill_opacity="0.95"))
    parts.append(circle(cx, cy, 36.5, fill="none", stroke=st["mark"], stroke_width="3", stroke_dasharray="9 7"))
    if t >= 1:
        parts.append(circle(cx, cy, 27, fill="none", stroke=livery, stroke_width="5"))
    # Stand mark: lead-in line, stop bar and the gate badge in the tower's livery.
    parts += [line(cx, cy + 30, cx, cy - 6, stroke=st["mark"], stroke_width="4", stroke_linecap="round"),
              line(cx - 13, cy - 14, cx + 13, cy - 14, stroke=st["mark"], stroke_width="5", stroke_linecap="round"),
              circle(cx, cy + 9, 10, fill=livery, stroke=OUTLINE, stroke_width="2.5"),
              path("M%d %d L%d %d L%d %d" % (cx - 4.5, cy + 11, cx, cy + 5.5, cx + 4.5, cy + 11), fill="none",
                   stroke="#FFFFFF", stroke_width="3", stroke_linecap="round", stroke_linejoin="round")]
    if t == 2:
        glow = "#7FE3FF" if c == 2 else st.get("glow", livery)
        for i in range(6):
            a = math.radians(-90 + 30 + i * 60)
            x, y = cx + 41 * math.cos(a), cy + 41 * math.sin(a)
            parts.append(circle(x, y, 6, fill=glow, fill_opacity="0.4"))
            parts.append(circle(x, y, 3, fill="#FFFFFF", stroke=darker(glow, 0.3), stroke_width="1.5"))
    return 90, 90, parts


def build(sheet):
    for c in range(len(CITY_STYLE)):
        for t in range(3):
            i = 3 * c + t
            w, h, parts = tower(c, t)
            sheet.write("Tower%d" % i, w, h, parts)
            w, h, parts = station(c, t)
            sheet.write("Station%d" % i, w, h, parts)
