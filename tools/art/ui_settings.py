"""Pictures of the settings, rating, consent and cross-promotion panels: the like badge, the
promoted game's stand-in icon, the rating panel's frame and a language row."""

from svg import circle, linear, path, polygon, rect
from ui import BLUE, OUT, RED, YELLOW, badge_circle, panel


def like():
    """A heart on a yellow badge: the settings panel's review button."""
    w = h = 100
    parts, defs = badge_circle(50, 48, 44, YELLOW, gid="lk")
    heart = "M50 76 C28 60 18 48 20 36 C22 24 38 20 50 34 C62 20 78 24 80 36 C82 48 72 60 50 76Z"
    parts += [path(heart, fill=RED[1], stroke=OUT, stroke_width="5", stroke_linejoin="round"),
              path("M32 34 C34 28 40 27 44 31", fill="none", stroke="#FFFFFF", stroke_width="4",
                   stroke_linecap="round", stroke_opacity="0.8")]
    return w, h, parts, defs


def cross_game():
    """The promoted harbour game until its own icon is loaded: a ship on the sea in a rounded tile."""
    w = h = 256
    defs = linear("cs", 0, 0, 0, 1, [(0, "#8FD8FF"), (1, "#2F95F0")])
    parts = [rect(8, 14, w - 16, h - 18, 48, fill="#000000", fill_opacity="0.2"),
             rect(6, 6, w - 12, h - 16, 48, fill="url(#cs)", stroke=OUT, stroke_width="8"),
             circle(190, 70, 26, fill="#FFE680"),
             path("M10 178 Q50 164 86 178 T158 178 T246 178 L246 198 A44 44 0 0 1 202 240 L54 240 "
                  "A44 44 0 0 1 10 198Z", fill="#1A63B8"),
             polygon([(48, 150), (208, 150), (184, 188), (70, 188)], fill="#F0464F", stroke=OUT,
                     stroke_width="6", stroke_linejoin="round"),
             rect(86, 104, 84, 46, 6, fill="#FFFFFF", stroke=OUT, stroke_width="6"),
             rect(118, 70, 20, 34, 4, fill=BLUE[2], stroke=OUT, stroke_width="5")]
    parts += [circle(102 + 26 * i, 127, 7, fill=BLUE[1]) for i in range(3)]
    parts.append(rect(6, 6, w - 12, h - 16, 48, fill="none", stroke=OUT, stroke_width="8"))
    return w, h, parts, defs


def language_row():
    """One row of the language list: a white bar with room for the check mark on the left."""
    w, h = 700, 118
    parts = [rect(6, 12, w - 12, h - 16, 30, fill="#000000", fill_opacity="0.12"),
             rect(4, 4, w - 8, h - 14, 30, fill="#FFFFFF", stroke="#B9CBE6", stroke_width="5")]
    return w, h, parts, ""


def build(sheet):
    for name, fn, args in (("Icon_Like", like, ()), ("Icon_CrossGame", cross_game, ()),
                           ("LanguageRow", language_row, ()), ("PanelBgMedium", panel, (920, 980))):
        w, h, parts, defs = fn(*args)
        sheet.write(name, w, h, parts, defs)
