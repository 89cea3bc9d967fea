"""Sprites of the tower view and the plane panel."""

from svg import line, rect

OUT = "#23324D"


def row_lock():
    """The cover over a plane row whose type is not open yet: dark glass with light hatching."""
    w, h = 852, 206
    parts = [rect(2, 2, w - 4, h - 4, 28, fill=OUT, fill_opacity="0.62")]
    for x in range(-h, w, 56):
        x0, x1 = max(x, 0), min(x + h, w)
        if x1 - x0 < 30:
            continue
        # Stripes run from bottom-left to top-right, kept inside the rounded corners.
        parts.append(line(x0 + 14, h - 14 - (x0 - x), x1 - 14, h - 14 - (x1 - x) + 28, stroke="#FFFFFF",
                          stroke_width="10", stroke_opacity="0.07", stroke_linecap="round"))
    parts.append(rect(2, 2, w - 4, h - 4, 28, fill="none", stroke="#FFFFFF", stroke_width="4", stroke_opacity="0.25"))
    return w, h, parts, ""


def build(sheet):
    w, h, parts, defs = row_lock()
    sheet.write("RowLock", w, h, parts, defs)
