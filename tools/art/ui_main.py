"""Pictures of the main screen: the panel behind the money and level on the top bar."""

from svg import linear, rect
from ui import OUT


def top_info_bg():
    """A translucent navy plate with a light rim, so the money and level read over any map."""
    w, h = 1040, 230
    defs = linear("ti", 0, 0, 0, 1, [(0, "#2A5392", 0.92), (1, "#1A3566", 0.86)])
    parts = [rect(6, 14, w - 12, h - 18, 46, fill="#000000", fill_opacity="0.2"),
             rect(4, 4, w - 8, h - 16, 46, fill="url(#ti)", stroke=OUT, stroke_width="6"),
             rect(30, 16, w - 60, 26, 13, fill="#FFFFFF", fill_opacity="0.16")]
    return w, h, parts, defs


def build(sheet):
    w, h, parts, defs = top_info_bg()
    sheet.write("TopInfoBg", w, h, parts, defs)
