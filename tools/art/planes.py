"""Plane sprites, seen from above with the nose towards the top of the picture (+y in the world).

Each plane is drawn in a 100 x 100 design box and scaled to its pixel size. The file name
Plane_<city>_<tower>_<type> sorts into the order the game indexes the atlas:
9 x city + 3 x tower + type.
"""

from svg import circle, ellipse, g, num, path, rect, polygon, darker, lighter, linear, star_points

OUTLINE = "#23324D"

# Livery per tower: the wings, tailplane and engine bands.
TOWER_LIVERY = ["#3D9BF0", "#FF8F1F", "#EE4B5A"]
# Per city: fuselage colour and the accent of fin, roof stripe and wing tips.
CITY_BODY = ["#FFFFFF", "#FFF3D6", "#E4EEFF", "#FFF0E0", "#F2FFFD", "#FBE8DA", "#E9E6FF"]
CITY_ACCENT = ["#FFD23F", "#21C2B0", "#B86BFF", "#E8572C", "#FF7FA8", "#3E9E6B", "#5CF2FF"]
# Pixel size per plane type: light single, twin turboprop, four-engine jet.
TYPE_SIZE = [60, 76, 100]
GLASS = "#2E5C8C"


def _shadow(shapes):
    return g(shapes, transform="translate(3 5)", fill="#000000", fill_opacity="0.16", stroke="none")


def _prop(cx, cy, span):
    return (ellipse(cx, cy, span, 2.8, fill="#FFFFFF", fill_opacity="0.6", stroke="#FFFFFF", stroke_opacity="0.4",
                    stroke_width="1") +
            circle(cx, cy, 2.6, fill="#5B6677", stroke=OUTLINE, stroke_width="1"))


def single_prop(body, wing, accent):
    fus = "M50 8 C58 8 58 14 58 22 L57 55 L53 88 Q50 91 47 88 L43 55 L42 22 C42 14 42 8 50 8Z"
    wings = rect(4, 36, 92, 16, 6)
    tail = rect(31, 80, 38, 9, 4)
    sw = dict(stroke=OUTLINE, stroke_width="2.6", stroke_linejoin="round")
    return [
        _shadow([path(fus), wings, tail]),
        rect(31, 80, 38, 9, 4, fill=wing, **sw),
        path(fus, fill=body, **sw),
        path("M44 24 Q50 19 56 24 L55.5 31 Q50 28.5 44.5 31Z", fill=GLASS),
        path("M46 24.5 Q50 21.5 53 23.5 L52 26 Q49 25 46.5 27Z", fill="#FFFFFF", fill_opacity="0.5"),
        rect(4, 36, 92, 16, 6, fill=wing, **sw),
        rect(5.5, 42, 89, 4, 2, fill=lighter(wing, 0.35)),
        rect(4.5, 37, 8, 14, 4, fill=accent),
        rect(87.5, 37, 8, 14, 4, fill=accent),
        rect(48, 71, 4, 21, 2, fill=accent, stroke=OUTLINE, stroke_width="1.4"),
        _prop(50, 8, 17),
    ]


def twin_turboprop(body, wing, accent):
    fus = "M50 3 C56 3 56 10 56 18 L56 62 L53 92 Q50 95 47 92 L44 62 L44 18 C44 10 44 3 50 3Z"
    wings = "M44 38 L5 44 Q1 48 5 52 L44 56Z M56 38 L95 44 Q99 48 95 52 L56 56Z"
    tail = "M47 84 L30 87 Q28 89.5 30 92 L48 91Z M53 84 L70 87 Q72 89.5 70 92 L52 91Z"
    sw = dict(stroke=OUTLINE, stroke_width="2.2", stroke_linejoin="round")
    parts = [_shadow([path(fus), path(wings), path(tail), rect(23.5, 27, 9, 33, 4.5), rect(67.5, 27, 9, 33, 4.5)])]
    parts += [
        path(tail, fill=wing, **sw),
        path(wings, fill=wing, **sw),
        path("M44 45 L8 48 L44 50Z M56 45 L92 48 L56 50Z", fill=lighter(wing, 0.35)),
        path("M9 43.4 Q2 48 9 52.6 L13 52 L13 44Z M91 43.4 Q98 48 91 52.6 L87 52 L87 44Z", fill=accent),
    ]
    for x in (28, 72):
        parts += [
            rect(x - 4.5, 27, 9, 33, 4.5, fill=body, **sw),
            rect(x - 4.5, 38, 9, 6, 0, fill=wing),
            _prop(x, 26, 13),
        ]
    parts += [
        path(fus, fill=body, **sw),
        rect(48.5, 22, 3, 58, 1.5, fill=accent),
        path("M45.2 12 Q50 8 54.8 12 L54.4 17 Q50 15 45.6 17Z", fill=GLASS),
        rect(48.4, 80, 3.2, 15, 1.6, fill=wing, stroke=OUTLINE, stroke_width="1.2"),
    ]
    return parts


def four_engine_jet(body, wing, accent):
    fus = "M50 2 C57 2 57 10 57 20 L57 70 L53 95 Q50 98 47 95 L43 70 L43 20 C43 10 43 2 50 2Z"
    wings = "M43 35 L4 61 Q2 65 4 68 L43 57Z M57 35 L96 61 Q98 65 96 68 L57 57Z"
    tail = "M45.5 79 L26 91 Q25 93.5 27 95 L46.5 90Z M54.5 79 L74 91 Q75 93.5 73 95 L53.5 90Z"
    pods = [(34, 32), (66, 32), (19, 43), (81, 43)]
    sw = dict(stroke=OUTLINE, stroke_width="2", stroke_linejoin="round")
    parts = [_shadow([path(fus), path(wings), path(tail)] + [rect(x - 3.8, y, 7.6, 15, 3.5) for x, y in pods])]
    parts += [
        path(tail, fill=wing, **sw),
        path(wings, fill=wing, **sw),
        path("M43 44 L7 64.5 L43 52Z M57 44 L93 64.5 L57 52Z", fill=lighter(wing, 0.35)),
        path("M6.5 59.5 Q1.5 64.5 4.5 68.5 L9 67.3 L9 58Z M93.5 59.5 Q98.5 64.5 95.5 68.5 L91 67.3 L91 58Z",
             fill=accent),
    ]
    for x, y in pods:
        parts += [
            rect(x - 3.8, y, 7.6, 15, 3.5, fill=lighter(body, 0.0), **sw),
            ellipse(x, y + 1.6, 2.6, 1.4, fill=darker(wing, 0.35)),
            rect(x - 3.8, y + 9, 7.6, 2.6, 0, fill=wing),
        ]
    parts += [
        path(fus, fill=body, **sw),
        path("M47.5 24 L52.5 24 L52.5 76 L50 80 L47.5 76Z", fill=accent),
        path("M45 9.5 Q50 5.5 55 9.5 L54.6 13.5 Q50 11.8 45.4 13.5Z", fill=GLASS),
        rect(48.3, 78, 3.4, 19, 1.7, fill=wing, stroke=OUTLINE, stroke_width="1.1"),
    ]
    return parts


TYPES = [single_prop, twin_turboprop, four_engine_jet]


def super_plane():
    """The golden super plane: a business jet with a rainbow stripe and stars on its wings."""
    fus = "M50 1 C58 1 58 12 58 22 L58 66 L54 94 Q50 98 46 94 L42 66 L42 22 C42 12 42 1 50 1Z"
    wings = "M42 34 L3 70 Q1 75 5 76 L42 60Z M58 34 L97 70 Q99 75 95 76 L58 60Z"
    tail = "M45 80 L25 93 Q24 96 27 97 L46 92Z M55 80 L75 93 Q76 96 73 97 L54 92Z"
    sw = dict(stroke="#7A4A00", stroke_width="2", stroke_linejoin="round")
    defs = (linear("gold", 0, 0, 1, 0, [(0, "#FFB300"), (0.5, "#FFF1A6"), (1, "#FFB300")]) +
            linear("wingGold", 0, 0, 0, 1, [(0, "#FFE066"), (1, "#FFA000")]) +
            linear("rainbow", 0, 0, 0, 1, [(0, "#FF4D6D"), (0.25, "#FFB84D"), (0.5, "#6EE06E"), (0.75, "#4DB8FF"),
                                           (1, "#B57BFF")]))
    body = [
        _shadow([path(fus), path(wings), path(tail)]),
        path(tail, fill="url(#wingGold)", **sw),
        path(wings, fill="url(#wingGold)", **sw),
        polygon(star_points(22, 62, 6.5, 2.8), fill="#FFFFFF"),
        polygon(star_points(78, 62, 6.5, 2.8), fill="#FFFFFF"),
        rect(36, 60, 8, 20, 4, fill="#FFF6CC", **sw),
        rect(56, 60, 8, 20, 4, fill="#FFF6CC", **sw),
        ellipse(40, 62, 2.6, 1.4, fill="#7A4A00"),
        ellipse(60, 62, 2.6, 1.4, fill="#7A4A00"),
        path(fus, fill="url(#gold)", **sw),
        rect(47, 20, 6, 62, 3, fill="url(#rainbow)"),
        path("M44.5 10 Q50 5 55.5 10 L55 16 Q50 14 45 16Z", fill=GLASS),
        path("M46.5 10 Q50 7.5 53 9 L52 11 Q49 10.5 47 12Z", fill="#FFFFFF", fill_opacity="0.6"),
        rect(48.2, 80, 3.6, 17, 1.8, fill="#FF4D6D", stroke="#7A4A00", stroke_width="1"),
        polygon(star_points(88, 14, 7, 2), fill="#FFFFFF", fill_opacity="0.9"),
        polygon(star_points(12, 28, 5, 1.5), fill="#FFFFFF", fill_opacity="0.8"),
    ]
    return body, defs


def scaled(parts, size):
    k = size / 100.0
    return g(parts, transform="scale(%s)" % ("%.3f" % k))


def build(planes_sheet, ui_sheet):
    for c in range(len(CITY_BODY)):
        for t in range(3):
            for k in range(3):
                size = TYPE_SIZE[k]
                parts = TYPES[k](CITY_BODY[c], TOWER_LIVERY[t], CITY_ACCENT[c])
                planes_sheet.write("Plane_%d_%d_%d" % (c, t, k), size, size, scaled(parts, size))
    body, defs = super_plane()
    ui_sheet.write("PlaneSpecial", 120, 120, scaled(body, 120), defs)


def missile():
    """Nose up; 24 x 56 px."""
    body = [
        path("M12 44 Q6 52 12 56 Q18 52 12 44Z", fill="#FFB000", fill_opacity="0.9"),
        path("M12 46 Q9 51 12 53.5 Q15 51 12 46Z", fill="#FFF3A0"),
        path("M8 34 L2 44 L8 42Z M16 34 L22 44 L16 42Z", fill="#E84545", stroke=OUTLINE, stroke_width="1.4",
             stroke_linejoin="round"),
        path("M12 2 C16 6 16.5 10 16.5 14 L16.5 42 L7.5 42 L7.5 14 C7.5 10 8 6 12 2Z", fill="#F4F6FA",
             stroke=OUTLINE, stroke_width="1.6", stroke_linejoin="round"),
        path("M12 2 C15.5 5.5 16.3 9 16.4 12 L7.6 12 C7.7 9 8.5 5.5 12 2Z", fill="#E84545"),
        rect(7.5, 30, 9, 3, 0, fill="#E84545"),
        rect(11, 12, 2, 18, 1, fill="#C9D2E0"),
    ]
    return body
