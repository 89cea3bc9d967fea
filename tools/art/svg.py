"""Small SVG writer shared by the art scripts.

Only the SVG features SDL_image's rasteriser (nanosvg) draws are used: plain shapes, paths,
groups with transforms, linear and radial gradients, opacity. No text, filters, masks, clip
paths, patterns or <use>, so every picture renders the same in the game and in ImageMagick.
"""

import math
import os


def num(v):
    """Shortest decimal with at most one digit after the point."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append('%s="%s"' % (name, v))
    return (" " + " ".join(out)) if out else ""


def el(tag, body=None, **kw):
    if body is None:
        return "<%s%s/>" % (tag, _attrs(kw))
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    return "<%s%s>%s</%s>" % (tag, _attrs(kw), body, tag)


def g(children, **kw):
    return el("g", list(children), **kw)


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=num(x), y=num(y), width=num(w), height=num(h),
              rx=num(rx) if rx else None, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=num(cx), cy=num(cy), r=num(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


def polygon(points, **kw):
    return el("polygon", points=pts(points), **kw)


def polyline(points, **kw):
    return el("polyline", points=pts(points), fill="none", **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), **kw)


def poly_d(points, closed=True):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + ("Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """Catmull-Rom curve through the points, as cubic Bezier segments."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = ["M%s %s" % (num(points[0][0]), num(points[0][1]))]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i % n]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]),
                                         num(p2[0]), num(p2[1])))
    return "".join(d) + ("Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def blob_points(cx, cy, rx, ry, n, jitter, rnd, phase=0.0):
    """Points of a wobbly closed outline (trees, bushes, clouds, dunes)."""
    out = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1.0 + rnd.uniform(-jitter, jitter)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


def linear(gid, x1, y1, x2, y2, stops, units=None):
    body = [el("stop", offset=num(o), stop_color=c, stop_opacity=num(a) if a < 1 else None)
            for o, c, a in _stops(stops)]
    u = _unit(units)
    return el("linearGradient", body, id=gid, x1=u(x1), y1=u(y1), x2=u(x2), y2=u(y2),
              gradientUnits=units)


def radial(gid, cx, cy, r, stops, units=None, fx=None, fy=None):
    body = [el("stop", offset=num(o), stop_color=c, stop_opacity=num(a) if a < 1 else None)
            for o, c, a in _stops(stops)]
    u = _unit(units)
    return el("radialGradient", body, id=gid, cx=u(cx), cy=u(cy), r=u(r),
              fx=u(fx) if fx is not None else None, fy=u(fy) if fy is not None else None,
              gradientUnits=units)


def _unit(units):
    # nanosvg reads bounding-box gradient coordinates only as percentages.
    if units == "userSpaceOnUse":
        return num
    return lambda v: num(v * 100) + "%"


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Colour between a (t=0) and b (t=1)."""
    ra, rb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def lighter(c, t=0.3):
    return mix(c, "#FFFFFF", t)


# A stroke font for the few marks drawn on icons (digits, x, +, !, %, ?), on a 10 x 14 cell.
_GLYPHS = {
    "0": ["M5 1 C1 1 1 13 5 13 C9 13 9 1 5 1Z"],
    "1": ["M3 3.5 L6 1 L6 13", "M3 13 L9 13"],
    "2": ["M1.5 4 C1.5 0 8.5 0 8.5 4 C8.5 7 1.5 9 1.5 13 L8.5 13"],
    "3": ["M1.5 2.5 C3 0 8.5 0.5 8.5 3.8 C8.5 6.5 5 7 4 7 C6 7 8.8 7.8 8.8 10 C8.8 13.8 2.5 14 1.2 11"],
    "4": ["M7 13 L7 1 L1 9.5 L9.5 9.5"],
    "5": ["M8.5 1 L2.2 1 L1.5 6.5 C4 4.8 8.8 5.5 8.8 9.2 C8.8 13.8 2.5 14 1.2 11.5"],
    "6": ["M8 1.5 C3 0 1.2 5 1.2 9 C1.2 14 8.8 14 8.8 9.3 C8.8 5.4 2.5 5.6 1.4 8.6"],
    "7": ["M1.5 1 L8.5 1 L4 13"],
    "8": ["M5 7 C1 7 1 1 5 1 C9 1 9 7 5 7 C0.8 7 0.8 13 5 13 C9.2 13 9.2 7 5 7Z"],
    "9": ["M8.6 5.4 C7.5 8.4 1.2 8.6 1.2 4.7 C1.2 0 8.8 0 8.8 5 C8.8 9 7 14 2 12.5"],
    "x": ["M2 5 L8 13", "M8 5 L2 13"],
    "+": ["M5 4 L5 12", "M1 8 L9 8"],
    "!": ["M5 1 L5 9"],
    "%": ["M8.5 1 L1.5 13"],
    "?": ["M1.8 4 C1.8 -0.5 8.6 0 8.6 4 C8.6 7 5 7 5 10"],
    "$": ["M8.2 3.6 C6.8 1.6 1.8 1.6 1.8 4.6 C1.8 7.6 8.4 6.4 8.4 9.8 C8.4 12.8 3.2 12.9 1.6 10.8", "M5 0 L5 14"],
}
_DOTS = {"!": [(5, 12.6)], "?": [(5, 12.8)], "%": [(2.2, 2.6), (7.8, 11.4)]}


def glyphs(text, x, y, size, color, weight=2.2, outline=None, outline_w=0):
    """Marks drawn as strokes: the cell is `size` high, (x, y) its top-left corner."""
    s = size / 14.0
    parts = []
    layers = []
    if outline:
        layers.append((outline, weight + outline_w * 2 / s))
    layers.append((color, weight))
    for col, w in layers:
        cx = x
        for ch in text:
            if ch == " ":
                cx += 6 * s
                continue
            tr = "translate(%s %s) scale(%s)" % (num(cx), num(y), "%.3f" % s)
            strokes = [path(d) for d in _GLYPHS[ch]]
            dots = [circle(dx, dy, w * 0.62, fill=col, stroke="none") for dx, dy in _DOTS.get(ch, [])]
            parts.append(g(strokes + dots, transform=tr, fill="none", stroke=col,
                           stroke_width="%.2f" % w, stroke_linecap="round", stroke_linejoin="round"))
            cx += (8 if ch in "!1" else 10.5) * s
    return "".join(parts)


def glyphs_width(text, size):
    s = size / 14.0
    w = 0.0
    for ch in text:
        w += 6 * s if ch == " " else (8 if ch in "!1" else 10.5) * s
    return w - 0.5 * s


def document(w, h, body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    return head + (("<defs>%s</defs>" % defs) if defs else "") + body + "</svg>\n"


class Sheet:
    """Collects the files of one output folder."""

    def __init__(self, root, folder):
        self.dir = os.path.join(root, folder)
        self.names = []

    def write(self, name, w, h, body, defs=""):
        os.makedirs(self.dir, exist_ok=True)
        if isinstance(defs, (list, tuple)):
            defs = "".join(defs)
        with open(os.path.join(self.dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(document(w, h, body, defs))
        self.names.append(name)
