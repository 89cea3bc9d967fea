"""Ground, water and sky pictures of the seven cities, 1080 x 1920 px (10.8 x 19.2 world units).

The picture's centre is the city's origin, +y up: world (x, y) is pixel (540 + 100 x, 960 - 100 y).
The tower clearings sit at the tower centres of data/Design/Map<i>.json (the mean of each
tower's seven station points), so the rings of stands fall on the paved aprons.

  City<i>_Ground  opaque: land, water, roads, aprons and scenery
  City<i>_Water   transparent overlay of glints and foam over the water of the ground picture
  City<i>_Sky     transparent overlay above the planes: clouds, haze or the night's snowfall
  MapLock         the fog laid over a locked city
"""

import math
import random

from svg import (circle, ellipse, g, line, linear, path, polygon, radial, rect, smooth_d, blob_points, star_points,
                 darker, lighter, num, poly_d)

W, H = 1080, 1920
OUT = "#23324D"

# Tower centres per city in world units (from the stand positions of the design files).
TOWERS = [
    [(-1.9, -1.85), (1.6, -1.85), (0.2, 1.3)],
    [(1.6, -1.85), (-1.9, -1.85), (0.2, 1.3)],
    [(1.6, -1.85), (-1.9, -1.85), (0.2, 1.3)],
    [(-1.9, -1.85), (1.6, -1.85), (0.2, 1.3)],
    [(1.6, -1.85), (-1.9, -1.85), (0.2, 1.3)],
    [(-1.9, -1.85), (1.6, -1.85), (0.2, 1.3)],
    [(1.6, -1.85), (-1.9, -1.85), (0.2, 1.3)],
]
APRON_R = 150


def px(p):
    return 540 + 100 * p[0], 960 - 100 * p[1]


def catmull(points, steps=12):
    """Sample the open Catmull-Rom curve that smooth_d draws through the points."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
    out.append(points[-1])
    return out


class Layout:
    """Places taken by aprons, water, roads and runways, so scattered scenery keeps off them."""

    def __init__(self):
        self.discs = []
        self.paths = []  # (sampled points, half width)
        self.polys = []

    def free(self, x, y, r):
        if x < -r or x > W + r or y < -r or y > H + r:
            return False
        for cx, cy, cr in self.discs:
            if (x - cx) ** 2 + (y - cy) ** 2 < (cr + r) ** 2:
                return False
        for pts, hw in self.paths:
            for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
                if _seg_dist(x, y, x1, y1, x2, y2) < hw + r:
                    return False
        for poly in self.polys:
            if _inside(x, y, poly):
                return False
        return True


def _seg_dist(x, y, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / L))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy)


def _inside(x, y, poly):
    inside = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def scatter(layout, rnd, count, radius, make, area=(0, 0, W, H), tries=40):
    parts = []
    for _ in range(count):
        for _ in range(tries):
            x, y = rnd.uniform(area[0], area[2]), rnd.uniform(area[1], area[3])
            if layout.free(x, y, radius):
                layout.discs.append((x, y, radius * 0.8))
                parts += make(x, y, rnd)
                break
    return parts


def stroke_path(points, width, color, opacity=None, cap="round", dash=None):
    return path(smooth_d(points, closed=False), fill="none", stroke=color, stroke_width=num(width),
                stroke_linecap=cap, stroke_linejoin="round", stroke_opacity=opacity, stroke_dasharray=dash)


def placed(x, y, a):
    """The transform that puts a shape drawn about the origin at (x, y), turned by a degrees."""
    return "translate(%s %s) rotate(%s)" % (num(x), num(y), num(a))


# --- scenery -------------------------------------------------------------------------------------

def round_tree(x, y, rnd, s=None, leaf="#4FAE4A", hi="#7CD15E"):
    s = s or rnd.uniform(18, 30)
    return [ellipse(x + s * 0.3, y + s * 0.35, s, s * 0.8, fill="#000000", fill_opacity="0.16"),
            path(smooth_d(blob_points(x, y, s, s, 8, 0.1, rnd)), fill=leaf, stroke=darker(leaf, 0.3), stroke_width="3"),
            ellipse(x - s * 0.3, y - s * 0.3, s * 0.45, s * 0.35, fill=hi)]


def house(x, y, rnd, roofs=("#E8584F", "#4F8FE8", "#F2A33A")):
    w, h = rnd.uniform(34, 48), rnd.uniform(26, 34)
    roof = rnd.choice(roofs)
    a = rnd.choice((0, 90, 20, -15))
    return [g([rect(-w / 2 + 4, -h / 2 + 6, w, h, 3, fill="#000000", fill_opacity="0.18"),
               rect(-w / 2, -h / 2, w, h, 3, fill=roof, stroke=darker(roof, 0.35), stroke_width="3"),
               rect(-w / 2, -h / 2, w, h / 2, 3, fill=lighter(roof, 0.2)),
               line(-w / 2 + 3, 0, w / 2 - 3, 0, stroke=darker(roof, 0.3), stroke_width="2")],
              transform="translate(%s %s) rotate(%d)" % (num(x), num(y), a))]


def apron(x, y, fill, edge, mark):
    return [circle(x + 6, y + 10, APRON_R, fill="#000000", fill_opacity="0.12"),
            circle(x, y, APRON_R, fill=fill, stroke=edge, stroke_width="8"),
            circle(x, y, APRON_R - 26, fill=lighter(fill, 0.15)),
            circle(x, y, 85, fill="none", stroke=mark, stroke_width="5", stroke_dasharray="22 16", stroke_opacity="0.8")]


def runway(x1, y1, x2, y2, asphalt="#6E7684", edge="#4F5663", mark="#FFFFFF"):
    L = math.hypot(x2 - x1, y2 - y1)
    a = math.degrees(math.atan2(y2 - y1, x2 - x1))
    parts = [rect(0, -38, L, 76, 10, fill=edge), rect(4, -33, L - 8, 66, 8, fill=asphalt)]
    for i in range(int((L - 160) // 60)):
        parts.append(rect(80 + i * 60, -3, 34, 6, 2, fill=mark))
    for k in range(4):
        parts.append(rect(16, -26 + k * 14, 40, 7, 2, fill=mark))
        parts.append(rect(L - 56, -26 + k * 14, 40, 7, 2, fill=mark))
    return [g(parts, transform=placed(x1, y1, a))]


def field(x, y, w, h, a, colors, rnd):
    c = rnd.choice(colors)
    parts = [rect(-w / 2, -h / 2, w, h, 10, fill=c, stroke=darker(c, 0.15), stroke_width="4")]
    for i in range(1, int(h // 18)):
        yy = -h / 2 + i * 18
        parts.append(line(-w / 2 + 8, yy, w / 2 - 8, yy, stroke=darker(c, 0.12), stroke_width="4"))
    return [g(parts, transform=placed(x, y, a))]


def cloud(cx, cy, s, fill="#FFFFFF", opacity="1"):
    bumps = [(-70, 10, 44), (-30, -18, 56), (28, -26, 62), (76, 4, 46), (0, 14, 60)]
    parts = [circle(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in bumps]
    parts.append(rect(cx - 110 * s, cy, 220 * s, 52 * s, 26 * s))
    return g(parts, fill=fill, fill_opacity=opacity)


def roads_between(points, layout, width):
    layout.paths.append((catmull(points), width / 2 + 6))


def crossings(road, river):
    """Points where a road crosses a river (both sampled), with the road's heading there."""
    out = []
    for (x1, y1), (x2, y2) in zip(road, road[1:]):
        for (x3, y3), (x4, y4) in zip(river, river[1:]):
            d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3)
            if d == 0:
                continue
            t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / d
            u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / d
            if 0 <= t <= 1 and 0 <= u <= 1:
                out.append((x1 + t * (x2 - x1), y1 + t * (y2 - y1), math.degrees(math.atan2(y2 - y1, x2 - x1))))
    return out


def new_city(i, seed, ground):
    """A city's random source, its layout with the tower clearings taken, its tower centres and
    its ground colour filling the picture."""
    lay = Layout()
    towers = [px(p) for p in TOWERS[i]]
    for x, y in towers:
        lay.discs.append((x, y, APRON_R + 10))
    return random.Random(seed), lay, towers, [rect(0, 0, W, H, 0, fill=ground)]


def ground_blobs(rnd, count, colors, rx, ry, colour_first=True, **attrs):
    """Soft patches of other ground colours, their radii drawn from the ranges rx and ry. Each city
    keeps its own order of draws (the colour before or after the shape), so its picture stays put."""
    out = []
    for _ in range(count):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        c = rnd.choice(colors) if colour_first else None
        d = smooth_d(blob_points(x, y, rnd.uniform(*rx), rnd.uniform(*ry), 9, 0.2, rnd))
        out.append(path(d, fill=c if colour_first else rnd.choice(colors), **attrs))
    return out


def road(points, layout, width, casing, surface, mark, mark_opacity, dash):
    """A road that scenery keeps `width` off: its casing and its surface (each a width and a colour)
    and a dashed centre line."""
    roads_between(points, layout, width)
    return [stroke_path(points, casing[0], casing[1]), stroke_path(points, surface[0], surface[1]),
            stroke_path(points, 3, mark, mark_opacity, dash=dash)]


def bridge(x, y, a, half, deck, edge, rail=None, rail_width="4", half_depth=30):
    """A bridge deck 2 x half long across the road's heading a, with a rail along each side."""
    parts = [rect(-half, -half_depth, 2 * half, 2 * half_depth, 6, fill=deck, stroke=edge, stroke_width="4")]
    if rail:
        parts += [line(6 - half, -24, half - 6, -24, stroke=rail, stroke_width=rail_width),
                  line(6 - half, 24, half - 6, 24, stroke=rail, stroke_width=rail_width)]
    return g(parts, transform=placed(x, y, a))


def ripple(opacity, transform):
    return path("M-14 0 Q0 -6 14 0", fill="none", stroke="#FFFFFF", stroke_width="5", stroke_linecap="round",
                stroke_opacity=opacity, transform=transform)


def wave(opacity, transform):
    return path("M-22 0 Q-8 -9 0 0 Q8 -9 22 0", fill="none", stroke="#FFFFFF", stroke_width="5", stroke_linecap="round",
                stroke_opacity=opacity, transform=transform)


def birds(points, d="M-14 -4 Q-7 -10 0 0 Q7 -10 14 -4", colour="#FFFFFF"):
    return [path(d, fill="none", stroke=colour, stroke_width="4", stroke_linecap="round",
                 transform="translate(%d %d)" % (x, y)) for x, y in points]


def stars(rnd, count, radius, opacity):
    """Stars over the whole picture, their radius and opacity drawn from the two ranges."""
    out = []
    for _ in range(count):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        out.append(circle(x, y, rnd.uniform(*radius), fill="#FFFFFF", fill_opacity=num(rnd.uniform(*opacity))))
    return out


# --- City 0: green meadows and a river -----------------------------------------------------------

def city0():
    rnd, lay, towers, parts = new_city(0, 1000, "#8ED45F")
    parts += ground_blobs(rnd, 26, ("#A2E070", "#7FC555", "#99DA66"), (90, 200), (60, 140))
    river = [(780, -60), (720, 180), (610, 390), (560, 620), (530, 820), (640, 1080), (690, 1320), (700, 1560),
             (640, 1760), (610, 1990)]
    rs = catmull(river)
    lay.paths.append((rs, 70))
    run = ((900, 1200), (900, 1820))
    lay.paths.append(([run[0], run[1]], 50))
    # Farm fields in the free corners.
    for x, y, w, h, a in ((120, 160, 200, 150, 8), (960, 300, 180, 220, -6), (130, 1720, 220, 160, -10),
                          (960, 1300, 150, 120, 4), (160, 930, 140, 180, 0)):
        if lay.free(x, y, 60):
            parts += field(x, y, w, h, a, ("#C9E265", "#E2C36A", "#B7DB5C", "#D9B46A"), rnd)
            lay.discs.append((x, y, max(w, h) * 0.6))
    parts += [stroke_path(river, 150, "#E9DFA6"), stroke_path(river, 118, "#4FC3F7"),
              stroke_path(river, 60, "#7FD6FA", "0.7")]
    # Roads join the three aprons and run off the map.
    road_pts = [[(-40, 1400), towers[0], (610, 990), towers[1]], [towers[1], (560, 660), towers[2], (400, -40)],
                [towers[1], (1120, 820)]]
    for r in road_pts:
        parts += road(r, lay, 40, (46, "#C9BE95"), (36, "#EDE6C8"), "#FFFFFF", "0.8", "18 18")
        for x, y, a in crossings(catmull(r), rs):
            parts.append(bridge(x, y, a, 70, "#A56B3F", "#6E4326", "#D7A470"))
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1])
    for x, y in towers:
        parts += apron(x, y, "#D3DAE2", "#AAB4C1", "#FFD23F")
    parts += scatter(lay, rnd, 14, 26, lambda x, y, r: house(x, y, r))
    parts += scatter(lay, rnd, 90, 24, lambda x, y, r: round_tree(x, y, r))
    parts += scatter(lay, rnd, 30, 8, lambda x, y, r: [circle(x, y, 5, fill=r.choice(("#FFFFFF", "#FFE45C", "#FF8FB1"))),
                                                        circle(x, y, 2, fill="#FFB51F")])
    water = []
    for i in range(6, len(rs) - 6, 5):
        x, y = rs[i]
        a = rnd.uniform(-30, 30)
        water.append(ripple("0.75", placed(x + rnd.uniform(-30, 30), y, a)))
    sky = [cloud(60, 220, 1.1, opacity="0.55"), cloud(1030, 760, 0.9, opacity="0.5"), cloud(80, 1560, 1.0, opacity="0.5"),
           cloud(1000, 1780, 1.2, opacity="0.55"), cloud(980, 90, 0.7, opacity="0.45")]
    return parts, "", water, sky, ""


# --- City 1: desert and sea coast ----------------------------------------------------------------

def palm_top(x, y, rnd, s=None):
    s = s or rnd.uniform(22, 32)
    parts = [ellipse(x + 14, y + 16, s * 0.9, s * 0.5, fill="#000000", fill_opacity="0.15")]
    for i in range(6):
        a = i * 60 + rnd.uniform(-12, 12)
        parts.append(path("M0 0 Q%s -%s %s 0 Q%s %s 0 0Z" % (num(s * 0.5), num(s * 0.35), num(s * 1.1), num(s * 0.5),
                                                               num(s * 0.2)),
                          fill="#4DB04A", stroke="#2F7F3A", stroke_width="2.5", stroke_linejoin="round",
                          transform="translate(%s %s) rotate(%s)" % (num(x), num(y), num(a))))
    parts.append(circle(x, y, 5, fill="#8E5B3A"))
    return parts


def cactus(x, y, rnd):
    return [ellipse(x + 8, y + 10, 16, 8, fill="#000000", fill_opacity="0.15"),
            circle(x, y, 14, fill="#5DA94E", stroke="#3B7A35", stroke_width="3"),
            circle(x - 12, y - 4, 7, fill="#5DA94E", stroke="#3B7A35", stroke_width="2.5"),
            circle(x + 11, y + 5, 6, fill="#5DA94E", stroke="#3B7A35", stroke_width="2.5"),
            circle(x - 3, y - 4, 3, fill="#FF8FB1")]


def rock(x, y, rnd):
    s = rnd.uniform(12, 24)
    return [ellipse(x + 6, y + 8, s, s * 0.6, fill="#000000", fill_opacity="0.15"),
            path(smooth_d(blob_points(x, y, s, s * 0.75, 6, 0.2, rnd)), fill="#C99B6B", stroke="#9A6F47", stroke_width="3"),
            ellipse(x - s * 0.3, y - s * 0.25, s * 0.35, s * 0.2, fill="#E2BC8E")]


def flat_house(x, y, rnd):
    w, h = rnd.uniform(34, 46), rnd.uniform(28, 38)
    return [rect(x - w / 2 + 5, y - h / 2 + 7, w, h, 4, fill="#000000", fill_opacity="0.18"),
            rect(x - w / 2, y - h / 2, w, h, 4, fill="#FFF8EA", stroke="#D8C7A6", stroke_width="3"),
            rect(x - w / 2 + 6, y - h / 2 + 6, w * 0.35, h * 0.3, 2, fill="#E9865A"),
            circle(x + w * 0.2, y + h * 0.15, 5, fill="#3FB5D3")]


def city1():
    rnd, lay, towers, parts = new_city(1, 2000, "#F4D58D")
    for _ in range(22):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        rx, ry = rnd.uniform(120, 220), rnd.uniform(40, 80)
        a = rnd.uniform(-25, 25)
        parts.append(g([ellipse(0, 8, rx, ry, fill="#E6BF6E", fill_opacity="0.8"), ellipse(0, 0, rx * 0.95, ry * 0.8, fill="#F9E3A8")],
                       transform=placed(x, y, a)))
    coast = [(250, -60), (190, 160), (120, 400), (80, 640), (96, 900), (70, 1120), (170, 1340), (330, 1520),
             (450, 1730), (520, 1990)]
    cs = catmull(coast)
    sea = cs + [(-10, 2000), (-10, -80)]
    lay.polys.append(sea)
    lay.paths.append((cs, 60))
    parts += [path(poly_d(cs + [(-20, 2000), (-20, -80)]), fill="#E9C77A"),
              stroke_path(coast, 60, "#E9C77A"),
              path(poly_d([(x - 34, y) for x, y in cs] + [(-20, 2000), (-20, -80)]), fill="#5CD0E6"),
              path(poly_d([(x - 110, y + 20) for x, y in cs] + [(-20, 2000), (-20, -80)]), fill="#2EA8D8")]
    # Oasis pool with palms.
    oasis = (920, 870)
    lay.discs.append((oasis[0], oasis[1], 110))
    parts += [path(smooth_d(blob_points(oasis[0], oasis[1], 100, 70, 8, 0.12, rnd)), fill="#8FD16A"),
              path(smooth_d(blob_points(oasis[0], oasis[1], 70, 46, 8, 0.1, rnd)), fill="#3FC1DE", stroke="#2E9FBE",
                   stroke_width="5")]
    run = ((560, 1600), (980, 1800))
    lay.paths.append(([run[0], run[1]], 50))
    road_pts = [[towers[2], (640, 700), towers[1], (460, 1080), towers[0]], [towers[0], (900, 1500), (1120, 1560)],
                [towers[2], (900, 200), (1120, 140)]]
    for r in road_pts:
        parts += road(r, lay, 40, (46, "#6E685E"), (38, "#8F887C"), "#FFE680", "0.9", "20 16")
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1], "#8F887C", "#6E685E")
    for x, y in towers:
        parts += apron(x, y, "#E7DABF", "#C7B38C", "#FFFFFF")
    for (x, y) in ((oasis[0] - 90, oasis[1] - 40), (oasis[0] + 80, oasis[1] + 50), (oasis[0] - 30, oasis[1] + 80),
                   (oasis[0] + 60, oasis[1] - 70)):
        parts += palm_top(x, y, rnd)
    parts += scatter(lay, rnd, 12, 26, flat_house, area=(500, 0, W, H))
    parts += scatter(lay, rnd, 22, 30, lambda x, y, r: palm_top(x, y, r))
    parts += scatter(lay, rnd, 26, 18, cactus)
    parts += scatter(lay, rnd, 26, 20, rock)
    water = [stroke_path([(x - 6, y) for x, y in coast], 8, "#FFFFFF", "0.85")]
    for i in range(4, len(cs) - 4, 4):
        x, y = cs[i]
        for k, dx in enumerate((-70, -140)):
            if x + dx > 10:
                water.append(wave("0.6", "translate(%s %s)" % (num(x + dx + rnd.uniform(-10, 10)), num(y + k * 20))))
    water.append(ellipse(oasis[0] - 20, oasis[1] - 12, 24, 6, fill="#FFFFFF", fill_opacity="0.5"))
    sky_defs = linear("haze", 0, 0, 0, 1, [(0, "#FFB866", 0.35), (0.18, "#FFB866", 0.0), (0.85, "#FFB866", 0.0),
                                           (1, "#FFB866", 0.3)])
    sky = [rect(0, 0, W, H, 0, fill="url(#haze)"), cloud(120, 120, 0.8, opacity="0.45"), cloud(980, 1120, 0.7, opacity="0.4")]
    sky += birds(((260, 300), (300, 330), (880, 1640), (920, 1610)))
    return parts, "", water, sky, sky_defs


# --- City 2: snowy night city --------------------------------------------------------------------

def pine_top(x, y, rnd):
    s = rnd.uniform(18, 28)
    return [ellipse(x + 10, y + 12, s, s * 0.6, fill="#203050", fill_opacity="0.25"),
            polygon(star_points(x, y, s, s * 0.55, 7, rnd.uniform(0, 50)), fill="#2F7F64", stroke="#1D5A47",
                    stroke_width="3", stroke_linejoin="round"),
            polygon(star_points(x, y, s * 0.6, s * 0.3, 7, rnd.uniform(0, 50)), fill="#F2F7FF")]


def block(x, y, rnd):
    w, h = rnd.uniform(50, 80), rnd.uniform(40, 60)
    parts = [rect(x - w / 2 + 8, y - h / 2 + 10, w, h, 4, fill="#1C2845", fill_opacity="0.35"),
             rect(x - w / 2, y - h / 2, w, h, 4, fill="#F4F8FF", stroke="#8FA3C4", stroke_width="3"),
             rect(x - w / 2 + 6, y - h / 2 + 6, w - 12, h - 12, 3, fill="#DCE6F5")]
    for i in range(int((w - 10) // 16)):
        parts.append(rect(x - w / 2 + 8 + i * 16, y + h / 2 - 2, 9, 6, 1, fill="#FFD966"))
    return parts


def lamp(x, y):
    return [circle(x, y, 34, fill="url(#glow)"), circle(x, y, 6, fill="#FFF4C2", stroke="#8F7A3A", stroke_width="2")]


def city2():
    rnd, lay, towers, parts = new_city(2, 3000, "#B9CAE4")
    defs = radial("glow", 0.5, 0.5, 0.5, [(0, "#FFE27A", 0.7), (1, "#FFE27A", 0.0)])
    parts += ground_blobs(rnd, 24, ("#CAD7EC", "#A9BCDA", "#D3DFF1"), (90, 190), (50, 120))
    river = [(-60, 1760), (200, 1700), (460, 1760), (720, 1680), (900, 1720), (1140, 1650)]
    rs = catmull(river)
    lay.paths.append((rs, 66))
    lake = (880, 1300)
    lake_pts = blob_points(lake[0], lake[1], 150, 105, 10, 0.1, rnd, 0.3)
    lay.discs.append((lake[0], lake[1], 160))
    parts += [stroke_path(river, 140, "#EEF4FC"), stroke_path(river, 112, "#9ED3EE"), stroke_path(river, 50, "#BFE5F7", "0.8"),
              path(smooth_d([(x + (x - lake[0]) * 0.12, y + (y - lake[1]) * 0.12) for x, y in lake_pts]), fill="#EEF4FC"),
              path(smooth_d(lake_pts), fill="#9ED3EE", stroke="#7FB7DA", stroke_width="6")]
    for a in (20, 110, 200, 290):
        r = math.radians(a)
        parts.append(path("M%s %s L%s %s L%s %s" % (num(lake[0]), num(lake[1]), num(lake[0] + 50 * math.cos(r)),
                                                    num(lake[1] + 30 * math.sin(r) + 10),
                                                    num(lake[0] + 110 * math.cos(r)), num(lake[1] + 70 * math.sin(r))),
                          fill="none", stroke="#FFFFFF", stroke_width="3", stroke_opacity="0.8"))
    run = ((80, 300), (80, 620))
    lay.paths.append(([run[0], run[1]], 50))
    road_pts = [[towers[0], (400, 860), towers[1], (520, 640), towers[2]], [towers[0], (700, 1560), (720, 2000)],
                [towers[1], (-40, 820)], [towers[2], (900, 200), (960, -40)]]
    lamps = []
    for r in road_pts:
        parts += road(r, lay, 44, (62, "#EEF4FC"), (44, "#5D6B85"), "#C9D4E6", "0.8", "18 18")
        samples = catmull(r)
        for i in range(8, len(samples) - 4, 14):
            x, y = samples[i]
            x2, y2 = samples[i + 1]
            nx, ny = -(y2 - y), x2 - x
            L = math.hypot(nx, ny) or 1
            lx, ly = x + nx / L * 40, y + ny / L * 40
            if all(math.hypot(lx - tx, ly - ty) > APRON_R + 20 for tx, ty in towers):
                lamps.append((lx, ly))
    for x, y, a in crossings(catmull(road_pts[1]), rs):
        parts.append(bridge(x, y, a, 70, "#7C8AA6", "#4D5A75", "#F4F8FF", rail_width="5"))
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1], "#5D6B85", "#46526A", "#E8EEF8")
    for y in range(330, 620, 48):
        lamps.append((30, y))
        lamps.append((130, y))
    for x, y in towers:
        parts += apron(x, y, "#B7C5DA", "#8C9DB9", "#7FE3FF")
    parts += scatter(lay, rnd, 16, 40, block)
    parts += scatter(lay, rnd, 80, 22, pine_top)
    for x, y in lamps:
        parts += lamp(x, y)
    water = []
    for _ in range(16):
        i = rnd.randrange(4, len(rs) - 4)
        x, y = rs[i]
        water.append(polygon(star_points(x + rnd.uniform(-30, 30), y + rnd.uniform(-30, 30), 9, 2, 4), fill="#FFFFFF",
                             fill_opacity="0.9"))
    for _ in range(8):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(10, 90)
        water.append(polygon(star_points(lake[0] + r * math.cos(a), lake[1] + 0.65 * r * math.sin(a), 10, 2, 4),
                             fill="#FFFFFF", fill_opacity="0.9"))
    sky_defs = radial("night", 0.5, 0.5, 0.75, [(0, "#0B1640", 0.0), (0.55, "#0B1640", 0.0), (1, "#0B1640", 0.55)])
    sky = [rect(0, 0, W, H, 0, fill="url(#night)")] + stars(rnd, 140, (2, 5), (0.5, 0.9))
    return parts, defs, water, sky, sky_defs


# --- City 3: autumn hills and a lake -------------------------------------------------------------

def city3():
    rnd, lay, towers, parts = new_city(3, 5000, "#C9C46A")
    parts += ground_blobs(rnd, 26, ("#D8C572", "#B9B45E", "#D3A85A"), (90, 200), (60, 140))
    lake = (270, 480)
    lake_pts = blob_points(lake[0], lake[1], 190, 120, 10, 0.12, rnd, 0.4)
    lay.discs.append((lake[0], lake[1], 200))
    brook = [(lake[0] + 150, lake[1] + 60), (520, 700), (470, 960), (620, 1180), (560, 1500), (660, 1990)]
    bs = catmull(brook)
    lay.paths.append((bs, 50))
    parts += [path(smooth_d([(x + (x - lake[0]) * 0.1, y + (y - lake[1]) * 0.1) for x, y in lake_pts]), fill="#E2D49A"),
              stroke_path(brook, 96, "#E2D49A"), stroke_path(brook, 70, "#4FA8D8"),
              path(smooth_d(lake_pts), fill="#4FA8D8", stroke="#3C86B3", stroke_width="6")]
    run = ((140, 1780), (700, 1860))
    lay.paths.append(([run[0], run[1]], 50))
    road_pts = [[towers[0], (520, 1250), towers[1]], [towers[1], (800, 900), towers[2], (700, -40)],
                [towers[0], (-40, 1000)]]
    for r in road_pts:
        parts += road(r, lay, 40, (46, "#9C7C55"), (36, "#C8A673"), "#FFF2D0", "0.8", "18 18")
        for x, y, a in crossings(catmull(r), bs):
            parts.append(bridge(x, y, a, 60, "#8A5A34", "#5E3B20", half_depth=28))
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1])
    for x, y in towers:
        parts += apron(x, y, "#D8D0C2", "#B3A790", "#FFD23F")
    parts += scatter(lay, rnd, 14, 26, lambda x, y, r: house(x, y, r, roofs=("#C8553D", "#8E5B3A", "#E0A33A")))
    leaves = (("#E8892C", "#F7C04A"), ("#C8452F", "#EE7A4A"), ("#E9B23A", "#FFE07A"), ("#8FA53F", "#B8CC5E"))
    parts += scatter(lay, rnd, 95, 24, lambda x, y, r: round_tree(x, y, r, None, *r.choice(leaves)))
    water = []
    for _ in range(10):
        a = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(20, 110)
        water.append(ripple("0.7", "translate(%s %s)" % (num(lake[0] + rr * math.cos(a)), num(lake[1] + 0.6 * rr * math.sin(a)))))
    sky = [cloud(940, 200, 0.9, opacity="0.5"), cloud(100, 1200, 1.0, opacity="0.45"), cloud(980, 1640, 1.1, opacity="0.5")]
    for _ in range(24):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        sky.append(ellipse(x, y, 7, 4, fill=rnd.choice(("#E8892C", "#C8452F", "#F7C04A")), fill_opacity="0.8",
                           transform="rotate(%d %s %s)" % (rnd.randrange(180), num(x), num(y))))
    return parts, "", water, sky, ""


# --- City 4: tropical islands in a lagoon ---------------------------------------------------------

def city4():
    rnd, lay, towers, parts = new_city(4, 6000, "#1F9FD6")
    parts += ground_blobs(rnd, 20, ("#2AB3E2", "#1B8FC4"), (100, 220), (60, 140), colour_first=False, fill_opacity="0.8")
    # One island under each tower, joined by a sand bar; a small islet with the runway.
    islands = [(x, y, 250, 230) for x, y in towers] + [(880, 1080, 150, 330)]
    land = []
    for x, y, rx, ry in islands:
        pts = blob_points(x, y, rx, ry, 11, 0.12, rnd, 0.2)
        land.append(pts)
        lay.discs.append((x, y, APRON_R + 10))
    bar = [towers[0], (560, 1300), towers[1], (520, 900), towers[2]]
    for pts in land:
        parts.append(path(smooth_d([(x + (x - sum(p[0] for p in pts) / len(pts)) * 0.14,
                                     y + (y - sum(p[1] for p in pts) / len(pts)) * 0.14) for x, y in pts]),
                          fill="#6FD8EE"))
    parts.append(stroke_path(bar, 150, "#6FD8EE"))
    parts.append(stroke_path(bar, 90, "#F4E2AE"))
    for pts in land:
        parts.append(path(smooth_d(pts), fill="#F4E2AE", stroke="#E3CB8A", stroke_width="5"))
    for (x, y, rx, ry), pts in zip(islands[:3], land):
        parts.append(path(smooth_d(blob_points(x, y, rx * 0.72, ry * 0.72, 9, 0.15, rnd)), fill="#7CC95A"))
    run = ((880, 850), (880, 1310))
    lay.paths.append(([run[0], run[1]], 50))
    roads_between(bar, lay, 40)
    parts += [stroke_path(bar, 40, "#D9C48E"), stroke_path(bar, 32, "#EFE2BC")]
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1])
    for x, y in towers:
        parts += apron(x, y, "#EFE3C6", "#CDBB92", "#FFFFFF")
    on_land = [(x, y, rx * 0.7, ry * 0.7) for x, y, rx, ry in islands[:3]]

    def palm_on_land(x, y, r):
        return palm_top(x, y, r)
    for cx, cy, rx, ry in on_land:
        parts += scatter(lay, rnd, 12, 26, palm_on_land, area=(cx - rx, cy - ry, cx + rx, cy + ry))
        parts += scatter(lay, rnd, 3, 26, flat_house, area=(cx - rx, cy - ry, cx + rx, cy + ry))
    water = []
    for pts in land:
        water.append(path(smooth_d(pts), fill="none", stroke="#FFFFFF", stroke_width="6", stroke_opacity="0.7",
                          stroke_dasharray="30 22"))
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        if lay.free(x, y, 120):
            water.append(wave("0.55", "translate(%s %s)" % (num(x), num(y))))
    sky = [cloud(100, 160, 0.9, opacity="0.55"), cloud(1000, 700, 1.0, opacity="0.5"), cloud(120, 1500, 0.8, opacity="0.5"),
           cloud(960, 1840, 1.0, opacity="0.55")]
    sky += birds(((300, 260), (340, 290), (760, 1560), (800, 1530)))
    return parts, "", water, sky, ""


# --- City 5: red canyon and mesas ------------------------------------------------------------------

def mesa(x, y, rnd):
    rx, ry = rnd.uniform(50, 90), rnd.uniform(34, 60)
    pts = blob_points(x, y, rx, ry, 8, 0.18, rnd)
    return [path(smooth_d([(px_ + 10, py_ + 16) for px_, py_ in pts]), fill="#8C3F26", fill_opacity="0.45"),
            path(smooth_d(pts), fill="#B8553A", stroke="#7C2E1F", stroke_width="4"),
            path(smooth_d(blob_points(x - rx * 0.1, y - ry * 0.15, rx * 0.7, ry * 0.55, 8, 0.15, rnd)), fill="#D4794E")]


def city5():
    rnd, lay, towers, parts = new_city(5, 7000, "#E3A064")
    for _ in range(24):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        rx, ry = rnd.uniform(120, 230), rnd.uniform(30, 60)
        parts.append(g([ellipse(0, 0, rx, ry, fill=rnd.choice(("#D98E57", "#EDB27A", "#E7A46C")))],
                       transform=placed(x, y, rnd.uniform(-15, 15))))
    canyon = [(-60, 300), (200, 420), (380, 700), (300, 1000), (420, 1330), (760, 1480), (900, 1760), (1140, 1900)]
    cs = catmull(canyon)
    lay.paths.append((cs, 95))
    parts += [stroke_path(canyon, 200, "#A04A2E"), stroke_path(canyon, 160, "#C26A42"),
              stroke_path(canyon, 70, "#4FB3C9"), stroke_path(canyon, 30, "#8ED6E6", "0.7")]
    run = ((640, 120), (1000, 420))
    lay.paths.append(([run[0], run[1]], 50))
    road_pts = [[towers[1], (520, 1150), towers[0]], [towers[0], (700, 900), towers[2], (820, 280)],
                [towers[1], (-40, 1100)]]
    for r in road_pts:
        parts += road(r, lay, 40, (46, "#8A6A50"), (38, "#B08A66"), "#FFE08A", "0.9", "20 16")
        for x, y, a in crossings(catmull(r), cs):
            parts.append(bridge(x, y, a, 90, "#7A8290", "#4D5462", "#C9CED8"))
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1], "#8A6A50", "#6B503B")
    for x, y in towers:
        parts += apron(x, y, "#E2C3A2", "#BC9470", "#FFE08A")
    parts += scatter(lay, rnd, 10, 80, mesa)
    parts += scatter(lay, rnd, 10, 26, flat_house)
    parts += scatter(lay, rnd, 30, 18, cactus)
    parts += scatter(lay, rnd, 30, 20, rock)
    water = []
    for i in range(6, len(cs) - 6, 6):
        x, y = cs[i]
        water.append(ripple("0.75", placed(x + rnd.uniform(-15, 15), y, rnd.uniform(-30, 30))))
    sky_defs = linear("dust", 0, 0, 1, 1, [(0, "#FF8A4A", 0.3), (0.3, "#FF8A4A", 0.0), (0.7, "#FF8A4A", 0.0),
                                           (1, "#FF8A4A", 0.3)])
    sky = [rect(0, 0, W, H, 0, fill="url(#dust)"), cloud(960, 1000, 0.7, opacity="0.35")]
    sky += birds(((200, 220), (236, 246), (860, 1620)), "M-16 -4 Q-8 -12 0 0 Q8 -12 16 -4", "#5A3322")
    return parts, "", water, sky, sky_defs


# --- City 6: a city at night ----------------------------------------------------------------------

def night_block(x, y, rnd):
    w, h = rnd.uniform(60, 96), rnd.uniform(50, 80)
    roof = rnd.choice(("#3C4468", "#454E78", "#343B5C"))
    parts = [rect(x - w / 2 + 8, y - h / 2 + 10, w, h, 4, fill="#0A0E1F", fill_opacity="0.5"),
             rect(x - w / 2, y - h / 2, w, h, 4, fill=roof, stroke="#1E2440", stroke_width="3")]
    for i in range(int((w - 12) // 14)):
        for j in range(int((h - 12) // 14)):
            if rnd.random() < 0.55:
                parts.append(rect(x - w / 2 + 8 + i * 14, y - h / 2 + 8 + j * 14, 8, 7, 1,
                                  fill=rnd.choice(("#FFE066", "#FFF6C8", "#5CF2FF", "#FF9ED0"))))
    return parts


def city6():
    rnd, lay, towers, parts = new_city(6, 8000, "#2A3050")
    defs = radial("glow", 0.5, 0.5, 0.5, [(0, "#FFE27A", 0.7), (1, "#FFE27A", 0.0)]) + \
        radial("neon", 0.5, 0.5, 0.5, [(0, "#FF4FA3", 0.6), (1, "#FF4FA3", 0.0)])
    parts += ground_blobs(rnd, 18, ("#313858", "#262B48"), (90, 190), (50, 120), colour_first=False)
    harbour = [(-60, 1620), (260, 1560), (560, 1640), (820, 1580), (1140, 1640)]
    hs = catmull(harbour)
    lay.paths.append((hs, 90))
    parts += [stroke_path(harbour, 200, "#1A2A4A"), stroke_path(harbour, 170, "#173F66")]
    # Avenues on a grid, lit on both sides.
    avenues = [[(-40, 330), (1120, 330)], [(-40, 1240), (1120, 1240)], [(330, -40), (330, 1480)], [(760, -40), (760, 1480)]]
    lamps = []
    for r in avenues:
        parts += road(r, lay, 50, (60, "#1C2138"), (50, "#394062"), "#FFE066", "0.8", "24 18")
        (x1, y1), (x2, y2) = r
        n = int(math.hypot(x2 - x1, y2 - y1) // 130)
        for i in range(1, n):
            x, y = x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n
            nx, ny = (0, 36) if y1 == y2 else (36, 0)
            for sgn in (1, -1):
                lx, ly = x + sgn * nx, y + sgn * ny
                if all(math.hypot(lx - tx, ly - ty) > APRON_R + 20 for tx, ty in towers):
                    lamps.append((lx, ly))
    run = ((90, 1380), (660, 1380))
    lay.paths.append(([run[0], run[1]], 50))
    parts += runway(run[0][0], run[0][1], run[1][0], run[1][1], "#394062", "#22273F", "#5CF2FF")
    for x, y in towers:
        parts += apron(x, y, "#5A6282", "#3F4666", "#5CF2FF")
    parts += scatter(lay, rnd, 34, 52, night_block)
    parts += scatter(lay, rnd, 20, 20, lambda x, y, r: round_tree(x, y, r, None, "#2E7F6A", "#4FA88C"))
    for x, y in lamps:
        parts += [circle(x, y, 30, fill="url(#glow)"), circle(x, y, 5, fill="#FFF4C2")]
    for x, y in ((540, 330), (330, 1240), (760, 1240), (760, 330)):
        parts.append(circle(x, y, 60, fill="url(#neon)"))
    water = []
    for _ in range(30):
        i = rnd.randrange(3, len(hs) - 3)
        x, y = hs[i]
        water.append(rect(x + rnd.uniform(-40, 40), y + rnd.uniform(-60, 60), rnd.uniform(14, 40), 3, 1,
                          fill=rnd.choice(("#FFE066", "#FF9ED0", "#5CF2FF")), fill_opacity="0.7"))
    sky_defs = radial("night6", 0.5, 0.5, 0.75, [(0, "#070B24", 0.0), (0.5, "#070B24", 0.05), (1, "#070B24", 0.6)])
    sky = [rect(0, 0, W, H, 0, fill="url(#night6)")] + stars(rnd, 90, (1.5, 3.5), (0.4, 0.85))
    return parts, defs, water, sky, sky_defs


def map_lock():
    rnd = random.Random(4000)
    parts = [rect(0, 0, W, H, 0, fill="#DCE8F8", fill_opacity="0.7")]
    for _ in range(90):
        x, y = rnd.uniform(-60, W + 60), rnd.uniform(-60, H + 60)
        parts.append(circle(x, y, rnd.uniform(90, 180), fill=rnd.choice(("#FFFFFF", "#EEF4FC", "#DCE8F8")),
                            fill_opacity="0.5"))
    return parts


def build(sheet):
    for i, fn in enumerate((city0, city1, city2, city3, city4, city5, city6)):
        ground, defs, water, sky, sky_defs = fn()
        sheet.write("City%d_Ground" % i, W, H, ground, defs)
        sheet.write("City%d_Water" % i, W, H, water)
        sheet.write("City%d_Sky" % i, W, H, sky, sky_defs)
    sheet.write("MapLock", W, H, map_lock())
