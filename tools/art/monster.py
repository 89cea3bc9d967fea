"""The monster (a friendly green dinosaur, facing left), its walk and fire-breath frames, the tap
flash, the fire and portal effects, the missile explosion frames and the missile itself.

Every dinosaur frame has the same 260 x 180 canvas with the body centred, so the frames line
up when played in turn and the picture mirrors in place when the monster turns right.
"""

import math
import random

from svg import circle, ellipse, g, path, polygon, rect, star_points, blob_points, smooth_d, num

OUT = "#23324D"
BODY, DARK, BELLY, SPIKE = "#6CCB5F", "#3E9B45", "#DDF4A8", "#FFA53D"

W, H = 260, 180


def _flame(x, y, length, spread):
    """Flame leaving the mouth at (x, y) towards the left."""
    layers = [("#FF5A3C", 1.0), ("#FFA53D", 0.72), ("#FFE680", 0.45)]
    parts = []
    for col, k in layers:
        L, s = length * k, spread * k
        parts.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            num(x + 4), num(y - s * 0.4), num(x - L * 0.4), num(y - s * 1.2), num(x - L * 0.9), num(y - s * 0.6),
            num(x - L), num(y), num(x - L * 0.9), num(y + s * 0.6), num(x - L * 0.4), num(y + s * 1.2),
            num(x + 4), num(y + s * 0.4)), fill=col))
    return parts


def dinosaur(bob=0.0, fdx=0.0, flift=0.0, bdx=0.0, blift=0.0, tail=0.0, jaw=0.0, flame=0.0, glow=False):
    def paint(fill):
        if glow:
            return dict(fill="#FFFFFF", stroke="#FFFFFF", stroke_width="6", stroke_linejoin="round")
        return dict(fill=fill, stroke=OUT, stroke_width="4", stroke_linejoin="round")

    def detail(shape):
        return [] if glow else [shape]

    feet = []
    # Far leg, in the body's shade, then the near leg.
    for lx, dx, lift, col in ((140, bdx, blift, DARK), (100, fdx, flift, BODY)):
        fx, fy = lx - 6 + dx, 160 - lift
        feet += [
            path("M%s %s L%s %s" % (num(lx - 2), num(132 + bob), num(fx + 2), num(fy - 4)), fill="none",
                 stroke=OUT if not glow else "#FFFFFF", stroke_width="20", stroke_linecap="round"),
            path("M%s %s L%s %s" % (num(lx - 2), num(132 + bob), num(fx + 2), num(fy - 4)), fill="none",
                 stroke=col if not glow else "#FFFFFF", stroke_width="13", stroke_linecap="round"),
            ellipse(fx, fy, 18, 8, **paint(col)),
        ]
        feet += detail(g([polygon([(fx - 18, fy - 1), (fx - 12, fy - 5), (fx - 11, fy + 3)]),
                          polygon([(fx - 10, fy + 4), (fx - 4, fy + 1), (fx - 4, fy + 8)])], fill="#FFFFFF"))
    far_foot, near_foot = feet[:len(feet) // 2], feet[len(feet) // 2:]

    body = []
    body.append(path("M148 86 C176 90 200 %s 214 %s C198 %s 176 128 150 132 Z" % (
        num(106 + tail), num(124 + tail), num(128 + tail)), **paint(BODY)))
    for sx, sy, a in ((98, 64, -10), (120, 60, 5), (142, 66, 22), (162, 80, 40), (184, 98, 55)):
        body.append(polygon([(sx - 9, sy + 8), (sx + 2, sy - 14), (sx + 10, sy + 6)], transform="rotate(%d %d %d)" % (a, sx, sy),
                            **paint(SPIKE)))
    body.append(ellipse(140, 128, 20, 24, **paint(DARK)))
    body.append(ellipse(118, 104, 52, 44, **paint(BODY)))
    body += detail(ellipse(104, 118, 32, 26, fill=BELLY))
    body += detail(path("M84 108 Q96 112 100 122 M92 128 Q104 130 110 138", fill="none", stroke="#B9E07A",
                        stroke_width="3", stroke_linecap="round"))
    # The near thigh and everything in front of it go over the near shin.
    back = body
    body = front_body = [ellipse(100, 134, 20, 22, **paint(BODY))]
    # Little arm.
    body.append(path("M92 102 Q76 104 70 116", fill="none", stroke=OUT if not glow else "#FFFFFF", stroke_width="14",
                     stroke_linecap="round"))
    body.append(path("M92 102 Q76 104 70 116", fill="none", stroke=BODY if not glow else "#FFFFFF", stroke_width="8",
                     stroke_linecap="round"))
    # Head: open mouth shows first, then the lower jaw turned about its hinge, then the skull.
    if jaw > 0 and not glow:
        body.append(ellipse(50, 84, 26, 4 + 10 * jaw, fill="#A8243A", stroke=OUT, stroke_width="3"))
    body.append(path("M26 80 L86 80 C86 92 72 98 52 96 C38 95 28 90 26 80Z", transform="rotate(%s 88 78)" % num(-24 * jaw),
                     **paint(BODY)))
    body.append(path("M20 56 C20 30 44 18 70 18 C96 18 112 34 110 56 C108 72 98 82 86 82 L36 82 C26 82 20 70 20 56 Z",
                     **paint(BODY)))
    if not glow:
        body += [
            polygon([(32, 81), (37, 89), (41, 81)], fill="#FFFFFF", stroke=OUT, stroke_width="1.5"),
            polygon([(46, 81), (51, 89), (55, 81)], fill="#FFFFFF", stroke=OUT, stroke_width="1.5"),
            ellipse(30, 48, 3, 2.4, fill=OUT),
            ellipse(92, 64, 9, 5.5, fill="#FF8FA3", fill_opacity="0.6"),
            ellipse(72, 42, 13, 14, fill="#FFFFFF", stroke=OUT, stroke_width="3.5"),
            circle(67, 44, 6.5, fill=OUT),
            circle(64.5, 41, 2.4, fill="#FFFFFF"),
            path("M58 24 Q72 18 86 26", fill="none", stroke=DARK, stroke_width="4", stroke_linecap="round"),
            ellipse(50, 30, 12, 5, fill="#FFFFFF", fill_opacity="0.3"),
        ]
    parts = [] if glow else [ellipse(118, 168, 70, 9, fill="#000000", fill_opacity="0.18")]
    parts += far_foot
    parts.append(g(back, transform="translate(0 %s)" % num(bob)))
    parts += near_foot
    parts.append(g(front_body, transform="translate(0 %s)" % num(bob)))
    if flame > 0 and not glow:
        mouth_y = 86 + bob + 4 * jaw
        parts += _flame(26, mouth_y, 8 + 22 * flame, 7 + 8 * flame)
    return [g(parts, transform="translate(13 0)")]


WALK = [dict(fdx=-12, bdx=12, tail=0), dict(fdx=0, flift=9, bob=-3, tail=6), dict(fdx=12, bdx=-12, tail=0),
        dict(bdx=0, blift=9, bob=-3, tail=-6)]
FIRE = [dict(jaw=0.55, flame=0.35, bob=-1, tail=3), dict(jaw=1.0, flame=0.7, bob=-2, tail=6),
        dict(jaw=1.0, flame=1.0, bob=-2, tail=6)]


def fire_effect():
    """The fire breath effect ("huo"): a long flame towards the left, base at the right."""
    w, h = 150, 90
    parts = [ellipse(70, 45, 70, 38, fill="#FF7A3C", fill_opacity="0.25")] + _flame(140, 45, 136, 30)
    rnd = random.Random(7)
    for _ in range(6):
        x, y = rnd.uniform(16, 110), rnd.uniform(16, 74)
        parts.append(circle(x, y, rnd.uniform(2, 4), fill="#FFE680"))
    return w, h, parts


def portal():
    """The portal the monster steps out of ("chuansongmen"), seen at a slant."""
    w, h = 220, 130
    parts = [ellipse(110, 70, 106, 56, fill="#B57BFF", fill_opacity="0.3"),
             ellipse(110, 70, 92, 46, fill="#7B3FD6", stroke=OUT, stroke_width="5"),
             ellipse(110, 72, 74, 34, fill="#3B1F6E"),
             path("M50 72 Q70 44 110 44 Q150 44 168 66", fill="none", stroke="#7FE3FF", stroke_width="6",
                  stroke_linecap="round"),
             path("M70 84 Q100 98 140 92", fill="none", stroke="#E59BFF", stroke_width="5", stroke_linecap="round"),
             path("M86 66 Q110 56 134 70", fill="none", stroke="#7FE3FF", stroke_width="4", stroke_linecap="round",
                  stroke_opacity="0.7")]
    for x, y, r in ((30, 30, 6), (190, 24, 5), (200, 100, 4), (20, 104, 4)):
        parts.append(polygon(star_points(x, y, r * 1.8, r * 0.5, 4), fill="#FFFFFF"))
    return w, h, parts


def explosion(k):
    """Frame k (0..5) of the missile explosion ("boom_2")."""
    w = h = 160
    c = 80
    rnd = random.Random(30 + k)
    parts = []
    if k == 0:
        parts += [polygon(star_points(c, c, 34, 14, 8), fill="#FFE680"), circle(c, c, 14, fill="#FFFFFF")]
    elif k in (1, 2):
        s = 1.0 if k == 1 else 1.35
        parts += [circle(c, c, 58 * s, fill="#FF7A3C", fill_opacity="0.25"),
                  polygon(star_points(c, c, 56 * s, 32 * s, 10, -80), fill="#FF5A3C", stroke=OUT, stroke_width="4",
                          stroke_linejoin="round"),
                  polygon(star_points(c, c, 42 * s, 24 * s, 10, -62), fill="#FFA53D"),
                  circle(c, c, 26 * s, fill="#FFE680"), circle(c, c, 13 * s, fill="#FFFFFF")]
    elif k == 3:
        for i in range(7):
            a = math.radians(i * 360 / 7 + 10)
            x, y = c + 40 * math.cos(a), c + 40 * math.sin(a)
            parts.append(circle(x, y, 22, fill="#7D8799", stroke=OUT, stroke_width="3"))
        parts += [circle(c, c, 40, fill="#FF7A3C", stroke=OUT, stroke_width="4"), circle(c, c, 26, fill="#FFC94D"),
                  circle(c - 6, c - 6, 10, fill="#FFF3A0")]
    elif k == 4:
        for i in range(8):
            a = math.radians(i * 45 + 20)
            x, y = c + 50 * math.cos(a), c + 50 * math.sin(a)
            parts.append(circle(x, y, 20, fill="#9AA3B5", fill_opacity="0.85", stroke=OUT, stroke_width="2.5",
                                stroke_opacity="0.6"))
        parts.append(circle(c, c, 24, fill="#B5BDCB", fill_opacity="0.8"))
        for _ in range(5):
            parts.append(circle(c + rnd.uniform(-50, 50), c + rnd.uniform(-50, 50), 4, fill="#FFA53D"))
    else:
        for i in range(9):
            a = math.radians(i * 40)
            x, y = c + 60 * math.cos(a), c + 60 * math.sin(a)
            parts.append(circle(x, y, 16, fill="#B5BDCB", fill_opacity="0.4"))
        for _ in range(4):
            parts.append(circle(c + rnd.uniform(-64, 64), c + rnd.uniform(-64, 64), 3, fill="#FFE680",
                                fill_opacity="0.8"))
    return w, h, parts


def build(sheet):
    sheet.write("konglong", W, H, dinosaur())
    sheet.write("konglong_glow", W, H, dinosaur(glow=True))
    for i, pose in enumerate(WALK):
        sheet.write("konglong_zoulu_%d" % i, W, H, dinosaur(**pose))
    for i, pose in enumerate(FIRE):
        sheet.write("konglong_penhuo_%d" % i, W, H, dinosaur(**pose))
    w, h, parts = fire_effect()
    sheet.write("huo", w, h, parts)
    w, h, parts = portal()
    sheet.write("chuansongmen", w, h, parts)
    for k in range(6):
        w, h, parts = explosion(k)
        sheet.write("boom_2_%d" % k, w, h, parts)
