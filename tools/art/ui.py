"""Icons, button faces, badges and panel shapes of the user interface atlas."""

import math

from svg import (circle, ellipse, g, glyphs, glyphs_width, line, linear, path, polygon, polyline, radial, rect,
                 star_points, darker, lighter, mix, num)

OUT = "#23324D"
GOLD = ("#FFE680", "#FFB51F", "#C77A00")
GREEN = ("#8BEA6E", "#3DBB4C", "#23873A")
BLUE = ("#7FD0FF", "#2F95F0", "#1A63B8")
YELLOW = ("#FFE36B", "#FFB21F", "#D07A0A")
RED = ("#FF8A8A", "#F0464F", "#B02633")
GREY = ("#D7DDE6", "#A9B3C2", "#7A8597")
PURPLE = ("#E59BFF", "#A450F0", "#6E2BB0")


def button(w, h, tones, rx=None, rim=10, outline=5):
    """A raised button face: darker rim below, shaded face, gloss band on top."""
    top, mid, low = tones
    rx = rx if rx is not None else min(h * 0.32, 40)
    o = outline / 2
    defs = linear("face", 0, 0, 0, 1, [(0, top), (1, mid)])
    parts = [
        rect(o, o + rim, w - outline, h - outline - rim, rx, fill=low, stroke=OUT, stroke_width=str(outline)),
        rect(o, o, w - outline, h - outline - rim, rx, fill="url(#face)", stroke=OUT, stroke_width=str(outline)),
        rect(o + 10, o + 6, w - outline - 20, (h - rim) * 0.3, rx * 0.6, fill="#FFFFFF", fill_opacity="0.35"),
    ]
    return parts, defs


def padlock(cx, cy, s, body, shackle, open_=False, key="#23324D"):
    """A padlock centred on (cx, cy), s = body width."""
    bw, bh = s, s * 0.8
    sw = s * 0.16
    sx0, sx1 = cx - bw * 0.3, cx + bw * 0.3
    top = cy - bh * 0.5
    if open_:
        d = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
            num(sx0), num(top), num(sx0), num(top - s * 0.3), num(bw * 0.3), num(bw * 0.3), num(sx1),
            num(top - s * 0.3), num(sx1), num(top - s * 0.45))
    else:
        d = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
            num(sx0), num(top + 2), num(sx0), num(top - s * 0.2), num(bw * 0.3), num(bw * 0.3), num(sx1),
            num(top - s * 0.2), num(sx1), num(top + 2))
    return [
        path(d, fill="none", stroke=OUT, stroke_width=num(sw + 6), stroke_linecap="round"),
        path(d, fill="none", stroke=shackle, stroke_width=num(sw), stroke_linecap="round"),
        rect(cx - bw / 2, top, bw, bh, s * 0.18, fill=body, stroke=OUT, stroke_width=num(max(3, s * 0.06))),
        rect(cx - bw / 2 + s * 0.08, top + s * 0.07, bw - s * 0.16, bh * 0.25, s * 0.08, fill="#FFFFFF",
             fill_opacity="0.35"),
        circle(cx, cy + bh * 0.02, s * 0.1, fill=key),
        path("M%s %s L%s %s" % (num(cx), num(cy + bh * 0.05), num(cx), num(cy + bh * 0.28)), stroke=key,
             stroke_width=num(s * 0.09), stroke_linecap="round"),
    ]


def coin(cx, cy, r, mark="$", outline=None):
    ow = outline if outline is not None else max(2.5, r * 0.09)
    parts = [
        circle(cx, cy + r * 0.1, r, fill=GOLD[2], stroke=OUT, stroke_width=num(ow)),
        circle(cx, cy, r, fill="url(#coin)", stroke=OUT, stroke_width=num(ow)),
        circle(cx, cy, r * 0.72, fill="none", stroke=GOLD[2], stroke_width=num(r * 0.08), stroke_opacity="0.7"),
        path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - r * 0.62), num(cy - r * 0.2), num(r * 0.66), num(r * 0.66),
                                           num(cx - r * 0.1), num(cy - r * 0.64)),
             fill="none", stroke="#FFFFFF", stroke_width=num(r * 0.12), stroke_linecap="round", stroke_opacity="0.8"),
    ]
    if mark:
        size = r * 1.0
        parts.append(glyphs(mark, cx - glyphs_width(mark, size) / 2, cy - size / 2, size, GOLD[2], weight=2.4))
    return parts


COIN_DEFS = radial("coin", 0.4, 0.35, 0.7, [(0, "#FFF4B0"), (0.6, GOLD[1]), (1, "#F09A00")])


def bolt(cx, cy, s, fill="#FFE23D"):
    p = [(0.1, -0.5), (-0.32, 0.08), (-0.02, 0.08), (-0.12, 0.5), (0.32, -0.1), (0.02, -0.1), (0.14, -0.5)]
    return polygon([(cx + x * s, cy + y * s) for x, y in p], fill=fill, stroke=OUT, stroke_width=num(s * 0.05),
                   stroke_linejoin="round")


def badge_circle(cx, cy, r, tones, gid="bg"):
    defs = radial(gid, 0.5, 0.35, 0.75, [(0, tones[0]), (1, tones[1])])
    parts = [circle(cx, cy + r * 0.06, r, fill=tones[2], stroke=OUT, stroke_width=num(r * 0.06)),
             circle(cx, cy, r, fill="url(#%s)" % gid, stroke=OUT, stroke_width=num(r * 0.06)),
             path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - r * 0.7), num(cy - r * 0.3), num(r * 0.78), num(r * 0.78),
                                                num(cx + r * 0.1), num(cy - r * 0.76)),
                  fill="none", stroke="#FFFFFF", stroke_width=num(r * 0.08), stroke_linecap="round",
                  stroke_opacity="0.55")]
    return parts, defs


def arrow_up(cx, cy, s, fill, outline_w=None):
    p = [(0, -0.5), (0.45, 0), (0.18, 0), (0.18, 0.5), (-0.18, 0.5), (-0.18, 0), (-0.45, 0)]
    return polygon([(cx + x * s, cy + y * s) for x, y in p], fill=fill, stroke=OUT,
                   stroke_width=num(outline_w or s * 0.08), stroke_linejoin="round")


def icon_speed_boost():
    w = h = 360
    parts, defs = badge_circle(180, 176, 160, BLUE)
    # Speedometer dial with the needle at the top of the range.
    parts.append(path("M70 230 A118 118 0 1 1 290 230", fill="none", stroke="#FFFFFF", stroke_width="16",
                      stroke_linecap="round", stroke_opacity="0.9"))
    parts.append(path("M236 86 A118 118 0 0 1 290 230", fill="none", stroke="#FF5A5A", stroke_width="16",
                      stroke_linecap="round"))
    for i in range(9):
        a = math.radians(160 + i * 27.5)
        parts.append(line(180 + 92 * math.cos(a), 176 + 92 * math.sin(a), 180 + 78 * math.cos(a),
                          176 + 78 * math.sin(a), stroke="#FFFFFF", stroke_width="7", stroke_linecap="round"))
    parts.append(bolt(180, 188, 190))
    # Speed streaks.
    for y, x0, x1 in ((300, 120, 200), (318, 150, 240), (282, 210, 260)):
        parts.append(line(x0, y, x1, y, stroke="#FFFFFF", stroke_width="9", stroke_linecap="round",
                          stroke_opacity="0.8"))
    return w, h, parts, defs


def icon_carnival():
    w = h = 360
    parts, defs = badge_circle(180, 176, 160, PURPLE)
    for cx, cy, r, col in ((96, 96, 46, "#FFE23D"), (270, 110, 38, "#7FF0FF"), (268, 250, 30, "#FF8AD8")):
        for i in range(12):
            a = math.radians(i * 30)
            parts.append(line(cx + r * 0.35 * math.cos(a), cy + r * 0.35 * math.sin(a), cx + r * math.cos(a),
                              cy + r * math.sin(a), stroke=col, stroke_width="7", stroke_linecap="round"))
        parts.append(circle(cx, cy, r * 0.2, fill="#FFFFFF"))
    parts.append(polygon(star_points(170, 196, 112, 52), fill="url(#star)", stroke=OUT, stroke_width="8",
                         stroke_linejoin="round"))
    defs += linear("star", 0, 0, 0, 1, [(0, "#FFF3A0"), (1, "#FFAE1F")])
    text = "x5"
    parts.append(glyphs(text, 170 - glyphs_width(text, 74) / 2, 164, 74, "#FFFFFF", weight=3, outline=OUT,
                        outline_w=6))
    for x, y, col, a in ((60, 200, "#7FF0FF", 20), (110, 300, "#FFE23D", -30), (300, 190, "#FFE23D", 40),
                         (230, 316, "#7FF0FF", 10), (160, 40, "#FF8AD8", -20), (320, 290, "#FF8AD8", 60)):
        parts.append(rect(x - 9, y - 4, 18, 8, 2, fill=col, transform="rotate(%d %d %d)" % (a, x, y)))
    return w, h, parts, defs


def tower_lock(reachable):
    w, h = 96, 112
    parts = [ellipse(48, 104, 30, 6, fill="#000000", fill_opacity="0.18")]
    if reachable:
        parts.append(circle(48, 60, 44, fill="#FFE680", fill_opacity="0.45"))
        parts += padlock(48, 66, 58, "#FFC21F", "#E8EEF6")
        parts.append(circle(78, 30, 15, fill=GREEN[1], stroke=OUT, stroke_width="3"))
        parts.append(arrow_up(78, 30, 18, "#FFFFFF", 2))
    else:
        parts += padlock(48, 66, 58, GREY[1], "#D7DDE6", key="#4A5568")
    return w, h, parts, ""


def map_lock(reachable):
    w, h = 220, 240
    parts = []
    if reachable:
        parts.append(circle(110, 122, 104, fill="#FFE680", fill_opacity="0.35"))
        parts.append(circle(110, 122, 84, fill="#FFE680", fill_opacity="0.4"))
        parts += padlock(110, 136, 124, "#FFC21F", "#E8EEF6")
        for x, y, r in ((36, 60, 13), (188, 52, 10), (192, 190, 12)):
            parts.append(polygon(star_points(x, y, r, r * 0.35, 4, -90), fill="#FFFFFF"))
    else:
        parts.append(circle(110, 122, 96, fill="#23324D", fill_opacity="0.28"))
        parts += padlock(110, 136, 124, GREY[1], "#D7DDE6", key="#4A5568")
    return w, h, parts, ""


def red_dot():
    parts = [circle(24, 25, 20, fill="#B02633"), circle(24, 23, 20, fill="#FF3B46", stroke="#FFFFFF", stroke_width="4"),
             ellipse(17, 15, 6, 4, fill="#FFFFFF", fill_opacity="0.55")]
    parts.append(glyphs("!", 24 - glyphs_width("!", 24) / 2 - 0.3, 11.5, 24, "#FFFFFF", weight=3.2))
    return 48, 48, parts, ""


def finger():
    """A pointing hand, fingertip at the top left (12, 6)."""
    w, h = 130, 150
    skin, shade = "#FFD9B8", "#F0B48A"
    sw = dict(stroke=OUT, stroke_width="5", stroke_linejoin="round")
    hand = [
        path("M20 14 C26 4 40 8 42 18 L60 66 L60 66 C68 58 80 62 82 72 C90 66 100 70 101 80 C110 76 120 84 118 96 "
             "L114 118 C110 134 96 142 78 142 L64 142 C50 142 40 134 34 122 L22 96 C18 86 26 78 36 82 L44 90 "
             "L20 26 C18 22 18 18 20 14Z", fill=skin, **sw),
        path("M62 70 L70 92 M84 76 L90 96 M102 84 L106 100", fill="none", stroke=OUT, stroke_width="4",
             stroke_linecap="round"),
        path("M44 130 C60 140 90 140 108 122", fill="none", stroke=shade, stroke_width="8", stroke_linecap="round"),
        ellipse(30, 18, 5, 7, fill="#FFFFFF", fill_opacity="0.6", transform="rotate(-20 30 18)"),
    ]
    cuff = rect(56, 130, 56, 18, 7, fill=BLUE[1], stroke=OUT, stroke_width="5",
                transform="rotate(-12 84 139)")
    return w, h, [g(hand, transform="translate(0 -2)"), cuff], ""


def star(filled):
    w = h = 110
    pts = star_points(55, 58, 50, 23)
    if filled:
        defs = linear("s", 0, 0, 0, 1, [(0, "#FFF3A0"), (1, "#FFAE1F")])
        parts = [polygon([(x, y + 5) for x, y in pts], fill=GOLD[2], stroke=OUT, stroke_width="6",
                         stroke_linejoin="round"),
                 polygon(pts, fill="url(#s)", stroke=OUT, stroke_width="6", stroke_linejoin="round"),
                 polygon(star_points(55, 58, 28, 13), fill="#FFFFFF", fill_opacity="0.3")]
        return w, h, parts, defs
    parts = [polygon(pts, fill="#C9D2E0", stroke=OUT, stroke_width="6", stroke_linejoin="round"),
             polygon(star_points(55, 60, 32, 15), fill="#AEB9CB")]
    return w, h, parts, ""


def jump_arrow(up):
    w, h = 120, 110
    parts = []
    for y, a in ((62, 0.55), (30, 1.0)):
        d = "M20 %d L60 %d L100 %d" % (y + 24, y - 14, y + 24)
        parts.append(path(d, fill="none", stroke=OUT, stroke_width="26", stroke_linecap="round",
                          stroke_linejoin="round", stroke_opacity=num(a)))
        parts.append(path(d, fill="none", stroke="#FFFFFF", stroke_width="15", stroke_linecap="round",
                          stroke_linejoin="round", stroke_opacity=num(a)))
    body = g(parts) if up else g(parts, transform="rotate(180 60 55)")
    return w, h, [body], ""


def close_button():
    w = h = 96
    parts, defs = badge_circle(48, 46, 40, RED)
    for d in ("M33 31 L63 61", "M63 31 L33 61"):
        parts.append(path(d, stroke=RED[2], stroke_width="13", stroke_linecap="round", transform="translate(0 3)"))
    for d in ("M33 31 L63 61", "M63 31 L33 61"):
        parts.append(path(d, stroke="#FFFFFF", stroke_width="13", stroke_linecap="round"))
    return w, h, parts, defs


def video_icon():
    w, h = 96, 72
    parts = [rect(4, 10, 66, 52, 12, fill="#FFFFFF", stroke=OUT, stroke_width="5"),
             polygon([(70, 30), (92, 16), (92, 56), (70, 42)], fill="#FFFFFF", stroke=OUT, stroke_width="5",
                     stroke_linejoin="round"),
             polygon([(28, 22), (52, 36), (28, 50)], fill=RED[1], stroke=OUT, stroke_width="3",
                     stroke_linejoin="round")]
    return w, h, parts, ""


def panel(w, h, body="#F5F8FF", border="#3A7BD5", header=True):
    defs = linear("hd", 0, 0, 0, 1, [(0, "#6CC4FF"), (1, "#3A8EEA")])
    parts = [rect(10, 18, w - 20, h - 22, 44, fill="#000000", fill_opacity="0.22"),
             rect(6, 6, w - 12, h - 20, 44, fill=border, stroke=OUT, stroke_width="6"),
             rect(20, 20, w - 40, h - 48, 32, fill=body)]
    if header:
        parts += [rect(20, 20, w - 40, 120, 32, fill="url(#hd)"), rect(20, 100, w - 40, 40, 0, fill="#3A8EEA"),
                  rect(40, 32, w - 80, 30, 15, fill="#FFFFFF", fill_opacity="0.25")]
    return w, h, parts, defs


def simple_box(w, h, fill, rx, stroke=None, sw=0, opacity=None):
    return w, h, [rect(sw / 2 + 1, sw / 2 + 1, w - sw - 2, h - sw - 2, rx, fill=fill, stroke=stroke,
                       stroke_width=num(sw) if sw else None, fill_opacity=opacity)], ""


def mask():
    """The dimming behind a panel: edge to edge, since it is stretched over the whole screen (an inset
    edge would show as a light frame 17 times as wide)."""
    return 64, 64, [rect(0, 0, 64, 64, 0, fill="#0B1426", fill_opacity="0.65")], ""


def row_bg():
    w, h = 860, 220
    parts = [rect(6, 12, w - 12, h - 16, 30, fill="#000000", fill_opacity="0.12"),
             rect(4, 4, w - 8, h - 14, 30, fill="#FFFFFF", stroke="#B9CBE6", stroke_width="5"),
             rect(18, 18, 184, h - 42, 22, fill="#E6F1FF")]
    return w, h, parts, ""


def title_ribbon():
    w, h = 720, 130
    defs = linear("rb", 0, 0, 0, 1, [(0, "#FFD45C"), (1, "#FF9F1C")])
    parts = [polygon([(4, 40), (90, 40), (90, 118), (4, 118), (34, 79)], fill="#D9730D", stroke=OUT, stroke_width="5",
                     stroke_linejoin="round"),
             polygon([(716, 40), (630, 40), (630, 118), (716, 118), (686, 79)], fill="#D9730D", stroke=OUT,
                     stroke_width="5", stroke_linejoin="round"),
             rect(60, 10, 600, 96, 26, fill="url(#rb)", stroke=OUT, stroke_width="6"),
             rect(80, 20, 560, 26, 13, fill="#FFFFFF", fill_opacity="0.35")]
    return w, h, parts, defs


def top_bar():
    w, h = 1080, 220
    defs = linear("tb", 0, 0, 0, 1, [(0, "#2F6FC9", 0.95), (1, "#2F6FC9", 0.0)])
    return w, h, [rect(0, 0, w, h, 0, fill="url(#tb)")], defs


def bottom_bar():
    w, h = 1080, 300
    defs = linear("bb", 0, 0, 0, 1, [(0, "#4D8FE0"), (1, "#2A5FB0")])
    parts = [rect(0, 14, w, h - 14, 0, fill="#1E4B8C"), rect(0, 24, w, h - 24, 0, fill="url(#bb)"),
             rect(0, 0, w, 30, 15, fill="#7CC0FF", stroke=OUT, stroke_width="4"),
             rect(20, 40, w - 40, 12, 6, fill="#FFFFFF", fill_opacity="0.2")]
    return w, h, parts, defs


def slider(fill):
    w, h = 420, 44
    if fill:
        defs = linear("f", 0, 0, 0, 1, [(0, "#9CF27B"), (1, "#3DBB4C")])
        return w, h, [rect(2, 2, w - 4, h - 4, 20, fill="url(#f)"),
                      rect(14, 7, w - 28, 10, 5, fill="#FFFFFF", fill_opacity="0.45")], defs
    return w, h, [rect(2.5, 2.5, w - 5, h - 5, 20, fill="#1E3A66", stroke=OUT, stroke_width="5"),
                  rect(8, 24, w - 16, 10, 5, fill="#FFFFFF", fill_opacity="0.08")], ""


def gear():
    w = h = 100
    parts = []
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(rect(50 - 9, 6, 18, 22, 4, transform="rotate(%d 50 50)" % (i * 45)))
    parts.append(g(teeth, fill="#E8EEF6", stroke=OUT, stroke_width="5", stroke_linejoin="round"))
    parts.append(circle(50, 50, 32, fill="#E8EEF6", stroke=OUT, stroke_width="5"))
    parts.append(g(teeth, fill="#E8EEF6"))
    parts.append(circle(50, 50, 29, fill="#E8EEF6"))
    parts.append(circle(50, 50, 13, fill=BLUE[1], stroke=OUT, stroke_width="5"))
    return w, h, parts, ""


def exp_star():
    w = h = 100
    defs = linear("s", 0, 0, 0, 1, [(0, "#8FDBFF"), (1, "#2F95F0")])
    parts = [polygon(star_points(50, 54, 46, 22), fill="url(#s)", stroke=OUT, stroke_width="5",
                     stroke_linejoin="round"),
             polygon(star_points(50, 54, 24, 12), fill="#FFFFFF", fill_opacity="0.35")]
    return w, h, parts, defs


def icon_profit():
    w = h = 120
    parts = []
    for i, y in enumerate((92, 78, 64)):
        parts += [ellipse(52, y + 6, 38, 13, fill=GOLD[2], stroke=OUT, stroke_width="4"),
                  ellipse(52, y, 38, 13, fill=GOLD[1], stroke=OUT, stroke_width="4"),
                  ellipse(52, y - 1, 24, 6, fill="#FFE680")]
    parts.append(arrow_up(94, 40, 48, GREEN[1], 4))
    return w, h, parts, ""


def icon_speed():
    w = h = 120
    parts = [circle(62, 66, 44, fill="#FFFFFF", stroke=OUT, stroke_width="6"),
             rect(52, 10, 20, 14, 4, fill=RED[1], stroke=OUT, stroke_width="4"),
             path("M62 66 L62 34", stroke=OUT, stroke_width="7", stroke_linecap="round"),
             path("M62 66 L84 54", stroke=RED[1], stroke_width="7", stroke_linecap="round"),
             circle(62, 66, 6, fill=OUT)]
    for y, x0 in ((50, 4), (70, 0), (90, 6)):
        parts.append(line(x0, y, x0 + 14, y, stroke="#FFFFFF", stroke_width="7", stroke_linecap="round"))
    return w, h, parts, ""


def icon_airline():
    """A mini control tower beside a route arc."""
    w = h = 120
    parts = [path("M10 96 Q60 20 110 70", fill="none", stroke="#FFFFFF", stroke_width="6", stroke_dasharray="10 8",
                  stroke_linecap="round"),
             rect(46, 48, 22, 62, 4, fill="#E8EEF6", stroke=OUT, stroke_width="5"),
             polygon([(30, 26), (84, 26), (76, 52), (38, 52)], fill="#5AB4F0", stroke=OUT, stroke_width="5",
                     stroke_linejoin="round"),
             rect(28, 14, 58, 14, 6, fill="#5EC7A5", stroke=OUT, stroke_width="5"),
             rect(20, 104, 74, 12, 5, fill="#A9B3C2", stroke=OUT, stroke_width="4")]
    return w, h, parts, ""


def icon_double():
    w = h = 150
    parts = coin(66, 70, 54, mark="$")
    parts += [rect(70, 92, 76, 52, 20, fill=RED[1], stroke=OUT, stroke_width="5"),
              glyphs("x2", 108 - glyphs_width("x2", 38) / 2, 99, 38, "#FFFFFF", weight=3)]
    return w, h, parts, COIN_DEFS


def fill_ring(bg):
    w = h = 180
    if bg:
        return w, h, [circle(90, 90, 76, fill="none", stroke="#1E3A66", stroke_width="20", stroke_opacity="0.55")], ""
    return w, h, [circle(90, 90, 76, fill="none", stroke="#FFFFFF", stroke_width="16")], ""


def icon_invest():
    w = h = 150
    parts = [rect(16, 46, 118, 88, 16, fill="#B8743A", stroke=OUT, stroke_width="6"),
             path("M54 46 L54 30 Q54 22 62 22 L88 22 Q96 22 96 30 L96 46", fill="none", stroke=OUT,
                  stroke_width="8"),
             rect(16, 78, 118, 12, 0, fill="#8E5526"),
             rect(64, 72, 22, 22, 5, fill="#FFD23F", stroke=OUT, stroke_width="4"),
             polyline([(20, 124), (60, 96), (84, 110), (128, 60)], stroke=OUT, stroke_width="16",
                      stroke_linecap="round", stroke_linejoin="round"),
             polyline([(20, 124), (60, 96), (84, 110), (128, 60)], stroke=GREEN[0], stroke_width="9",
                      stroke_linecap="round", stroke_linejoin="round"),
             polygon([(136, 46), (138, 78), (110, 62)], fill=GREEN[0], stroke=OUT, stroke_width="4",
                     stroke_linejoin="round")]
    return w, h, parts, ""


def icon_offline():
    """Night sky with a moon and a sleeping plane's coins: money earned while away."""
    w = h = 300
    parts, defs = badge_circle(150, 146, 130, ("#6D7CFF", "#3B3FA8", "#262A78"))
    parts += [path("M170 50 A72 72 0 1 0 236 150 A56 56 0 1 1 170 50Z", fill="#FFE680", stroke=OUT,
                   stroke_width="6", stroke_linejoin="round")]
    for x, y, r in ((80, 80, 9), (110, 50, 6), (236, 86, 7), (70, 150, 5)):
        parts.append(polygon(star_points(x, y, r, r * 0.45), fill="#FFFFFF"))
    parts += coin(96, 214, 40) + coin(160, 232, 32)
    for x, y, s in ((200, 190, 30), (228, 160, 22)):
        parts.append(path("M%d %d L%d %d L%d %d L%d %d" % (x, y, x + s, y, x, y + s, x + s, y + s), fill="none",
                          stroke="#FFFFFF", stroke_width="7", stroke_linecap="round", stroke_linejoin="round"))
    return w, h, parts, defs + COIN_DEFS


def icon_level_up():
    w = h = 300
    defs = linear("s", 0, 0, 0, 1, [(0, "#FFF3A0"), (1, "#FFAE1F")])
    parts = [polygon([(70, 200), (40, 286), (84, 266), (110, 296), (130, 214)], fill=RED[1], stroke=OUT,
                     stroke_width="6", stroke_linejoin="round"),
             polygon([(230, 200), (260, 286), (216, 266), (190, 296), (170, 214)], fill=RED[1], stroke=OUT,
                     stroke_width="6", stroke_linejoin="round"),
             circle(150, 140, 118, fill="#FFE680", fill_opacity="0.45"),
             polygon(star_points(150, 148, 118, 56), fill="url(#s)", stroke=OUT, stroke_width="8",
                     stroke_linejoin="round"),
             arrow_up(150, 146, 96, GREEN[1], 7)]
    return w, h, parts, defs


def spinner():
    w = h = 100
    parts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        parts.append(circle(50 + 38 * math.cos(a), 50 + 38 * math.sin(a), 4 + i * 0.6, fill="#FFFFFF",
                            fill_opacity=num(0.15 + i * 0.085)))
    return w, h, parts, ""


def music(on):
    w = h = 100
    parts, defs = badge_circle(50, 48, 44, GREEN if on else GREY)
    note = [path("M42 70 L42 28 L74 20 L74 60", fill="none", stroke=OUT, stroke_width="13", stroke_linejoin="round"),
            path("M42 70 L42 28 L74 20 L74 60", fill="none", stroke="#FFFFFF", stroke_width="6", stroke_linejoin="round"),
            ellipse(34, 71, 11, 8.5, fill="#FFFFFF", stroke=OUT, stroke_width="4"),
            ellipse(66, 62, 11, 8.5, fill="#FFFFFF", stroke=OUT, stroke_width="4")]
    parts += note
    if not on:
        parts += [line(20, 20, 80, 78, stroke=OUT, stroke_width="14", stroke_linecap="round"),
                  line(20, 20, 80, 78, stroke=RED[1], stroke_width="8", stroke_linecap="round")]
    return w, h, parts, defs


def sound(on):
    w = h = 100
    parts, defs = badge_circle(50, 48, 44, BLUE if on else GREY)
    parts.append(polygon([(22, 38), (36, 38), (54, 22), (54, 74), (36, 58), (22, 58)], fill="#FFFFFF", stroke=OUT,
                         stroke_width="4", stroke_linejoin="round"))
    if on:
        for r in (9, 19):
            parts.append(path("M%d %d Q%d 48 %d %d" % (58, 48 - r, 58 + r * 1.3, 58, 48 + r), fill="none",
                              stroke="#FFFFFF", stroke_width="6", stroke_linecap="round"))
    else:
        parts += [line(64, 36, 82, 60, stroke="#FFFFFF", stroke_width="7", stroke_linecap="round"),
                  line(82, 36, 64, 60, stroke="#FFFFFF", stroke_width="7", stroke_linecap="round")]
    return w, h, parts, defs


def globe():
    w = h = 100
    parts, defs = badge_circle(50, 48, 44, BLUE)
    parts += [ellipse(50, 48, 16, 36, fill="none", stroke="#FFFFFF", stroke_width="5"),
              line(16, 48, 84, 48, stroke="#FFFFFF", stroke_width="5"),
              path("M22 30 Q50 40 78 30 M22 66 Q50 56 78 66", fill="none", stroke="#FFFFFF", stroke_width="5"),
              line(50, 12, 50, 84, stroke="#FFFFFF", stroke_width="5")]
    return w, h, parts, defs


def toggle(on):
    w = h = 72
    if on:
        return w, h, [circle(36, 36, 31, fill=GREEN[1], stroke=OUT, stroke_width="5"),
                      path("M20 37 L31 48 L53 24", fill="none", stroke="#FFFFFF", stroke_width="9",
                           stroke_linecap="round", stroke_linejoin="round")], ""
    return w, h, [circle(36, 36, 31, fill="#FFFFFF", stroke=OUT, stroke_width="5"),
                  circle(36, 36, 22, fill="#E3E9F2")], ""


def shield():
    w = h = 120
    parts = [path("M60 8 L106 24 L104 62 C100 90 82 106 60 114 C38 106 20 90 16 62 L14 24Z", fill=BLUE[1],
                  stroke=OUT, stroke_width="6", stroke_linejoin="round"),
             path("M60 20 L94 32 L92 62 C89 82 76 95 60 101Z", fill="#FFFFFF", fill_opacity="0.25"),
             path("M38 60 L54 76 L84 44", fill="none", stroke="#FFFFFF", stroke_width="11", stroke_linecap="round",
                  stroke_linejoin="round")]
    return w, h, parts, ""


def small_coin():
    w = h = 48
    return w, h, coin(24, 22, 19), COIN_DEFS


def money_coin():
    w = h = 96
    return w, h, coin(48, 45, 40), COIN_DEFS


def sparkle():
    w = h = 64
    return w, h, [circle(32, 32, 14, fill="#FFF6C8", fill_opacity="0.45"),
                  polygon(star_points(32, 32, 30, 6, 4, -90), fill="#FFFFFF"),
                  polygon(star_points(32, 32, 16, 4, 4, -45), fill="#FFF3A0")], ""


def tap_ring():
    w = h = 220
    parts = [circle(110, 110, 100, fill="#FFFFFF", fill_opacity="0.12", stroke="#FFFFFF", stroke_width="8",
                    stroke_opacity="0.85"),
             circle(110, 110, 78, fill="none", stroke="#FFFFFF", stroke_width="5", stroke_dasharray="18 14",
                    stroke_opacity="0.7")]
    for a in (0, 90, 180, 270):
        parts.append(path("M100 14 L110 0 L120 14", fill="none", stroke="#FFFFFF", stroke_width="7",
                          stroke_linecap="round", stroke_linejoin="round", transform="rotate(%d 110 110)" % a))
    return w, h, parts, ""


def hp_bar(fill):
    w, h = 140, 22
    if fill:
        return w, h, [rect(3, 3, w - 6, h - 6, 8, fill="#FFFFFF"),
                      rect(7, 5, w - 14, 4, 2, fill="#FFFFFF", fill_opacity="0.6")], ""
    return w, h, [rect(1.5, 1.5, w - 3, h - 3, 10, fill="#2A2F45", stroke=OUT, stroke_width="3")], ""


def loading_bg():
    """Loading screen: sky, clouds, hills and a runway with a jet climbing away."""
    from planes import four_engine_jet, scaled
    w, h = 1080, 1920
    defs = (linear("sky", 0, 0, 0, 1, [(0, "#3FA9F5"), (0.6, "#8ED6FF"), (1, "#D6F2FF")]) +
            radial("sun", 0.5, 0.5, 0.5, [(0, "#FFF6C8"), (0.5, "#FFE680", 0.6), (1, "#FFE680", 0.0)]))
    parts = [rect(0, 0, w, h, 0, fill="url(#sky)"), circle(860, 300, 220, fill="url(#sun)"),
             circle(860, 300, 80, fill="#FFF6C8")]
    for cx, cy, s in ((180, 240, 1.2), (640, 520, 0.9), (300, 1010, 1.0), (900, 1180, 1.3), (120, 1380, 0.8)):
        parts.append(cloud(cx, cy, s))
    # Hills and the airfield.
    parts += [path("M0 1500 Q200 1400 420 1480 T820 1460 T1080 1440 L1080 1920 L0 1920Z", fill="#7FCB5C"),
              path("M0 1600 Q260 1520 540 1590 T1080 1560 L1080 1920 L0 1920Z", fill="#63B54A"),
              polygon([(380, 1920), (500, 1600), (580, 1600), (700, 1920)], fill="#5B6677"),
              polygon([(392, 1920), (506, 1612), (574, 1612), (688, 1920)], fill="#6E7A8C")]
    for i in range(6):
        y0 = 1640 + i * 48
        y1 = y0 + 22 + i * 4
        parts.append(polygon([(537, y0), (543, y0), (545 + i, y1), (535 - i, y1)], fill="#FFFFFF"))
    jet = scaled(four_engine_jet("#FFFFFF", "#3D9BF0", "#FFD23F"), 420)
    parts.append(path("M540 1560 Q560 1280 620 1140", fill="none", stroke="#FFFFFF", stroke_width="26",
                      stroke_opacity="0.6", stroke_linecap="round"))
    parts.append(g([jet], transform="translate(420 900) rotate(14 210 210)"))
    return w, h, parts, defs


def cloud(cx, cy, s, fill="#FFFFFF", opacity=None):
    bumps = [(-70, 10, 44), (-30, -18, 56), (28, -26, 62), (76, 4, 46), (0, 14, 60)]
    parts = [circle(cx + dx * s, cy + dy * s, r * s, fill=fill) for dx, dy, r in bumps]
    parts.append(rect(cx - 110 * s, cy, 220 * s, 52 * s, 26 * s, fill=fill))
    return g(parts, fill_opacity=opacity)


def build(sheet):
    def put(name, fn, *args):
        w, h, parts, defs = fn(*args)
        sheet.write(name, w, h, parts, defs)

    put("UI_05", money_coin)
    put("UI_19", icon_speed_boost)
    put("UI_28", icon_carnival)
    put("UI21", tower_lock, False)
    put("UI22", tower_lock, True)
    put("UI26", map_lock, False)
    put("UI25", map_lock, True)
    # The buttons by size and rim, each size in its tones.
    for w, h, rim, named in ((320, 200, 10, (("Btn_07", YELLOW), ("Btn_06", GREY))),
                             (260, 110, 9, (("Btn_12", GREEN), ("Btn_13", GREY))),
                             (360, 130, 10, (("Btn_Green", GREEN), ("Btn_Blue", BLUE), ("Btn_Yellow", YELLOW),
                                             ("Btn_Red", RED), ("Btn_Grey", GREY), ("Btn_Purple", PURPLE)))):
        for name, tones in named:
            parts, defs = button(w, h, tones, rim=rim)
            sheet.write(name, w, h, parts, defs)
    put("RedPointTip", red_dot)
    put("shouzhi", finger)
    put("starF", star, True)
    put("starB", star, False)
    put("ArrowNext", jump_arrow, True)
    put("ArrowPrevious", jump_arrow, False)
    put("Btn_Close", close_button)
    put("Icon_Video", video_icon)
    put("PanelBg", panel, 920, 1180)
    put("PanelBgSmall", panel, 900, 720)
    put("PanelBgPlain", panel, 900, 720, "#F5F8FF", "#3A7BD5", False)
    put("PanelInner", simple_box, 800, 260, "#E3EEFC", 28, "#B9CBE6", 5)
    put("PanelTitle", title_ribbon)
    put("RowBg", row_bg)
    put("BuffRowBg", simple_box, 380, 96, "#1E3A66", 44, None, 0, "0.6")
    put("MaskBg", mask)
    put("TopBarBg", top_bar)
    put("BottomBarBg", bottom_bar)
    put("SliderBg", slider, False)
    put("SliderFill", slider, True)
    put("Icon_Setting", gear)
    put("Icon_Exp", exp_star)
    put("Icon_Profit", icon_profit)
    put("Icon_Speed", icon_speed)
    put("Icon_Airline", icon_airline)
    put("Icon_Double", icon_double)
    put("FillRing", fill_ring, False)
    put("FillRingBg", fill_ring, True)
    put("Icon_Invest", icon_invest)
    put("Icon_Offline", icon_offline)
    put("Icon_LevelUp", icon_level_up)
    put("LoadingSpinner", spinner)
    put("Icon_MusicOn", music, True)
    put("Icon_MusicOff", music, False)
    put("Icon_SoundOn", sound, True)
    put("Icon_SoundOff", sound, False)
    put("Icon_Language", globe)
    put("ToggleOn", toggle, True)
    put("ToggleOff", toggle, False)
    put("Icon_Privacy", shield)
    put("Icon_CoinSmall", small_coin)
    put("Sparkle", sparkle)
    put("TapRing", tap_ring)
    put("HpBarBg", hp_bar, False)
    put("HpBarFill", hp_bar, True)
    put("LoadingBg", loading_bg)
