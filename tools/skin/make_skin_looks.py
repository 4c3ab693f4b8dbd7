#!/usr/bin/env python3
"""Draws the corner images of qelButton's pixel skin (style 10) and writes them, with the band colours, as
constexpr tables to controls/SkinLooks.h. Run once by hand after changing a colour; nothing reads it at run time.

Each corner is the rounded end of the capsule over the band colours: a pixel's colour is taken from the top or
bottom band and the left or right band at its depth inside the arc, weighted by its direction from the arc's
centre, and its outermost pixels are softened towards white. Pixels outside the window region stay undrawn.
The telling row of the top-left images and the shadow row of the bottom images are set by hand."""
import math
import pathlib

LOOKS = ("Normal", "Highlight", "Pressed")
CENTRE = {"Normal": (232, 231, 234), "Highlight": (106, 166, 226), "Pressed": (106, 155, 204)}

LEFT = [
    ((247, 247, 247), (247, 247, 247), (247, 247, 247)), ((160, 160, 160), (158, 160, 176), (155, 157, 169)),
    ((153, 153, 153), (19, 46, 113), (23, 45, 99)), ((195, 195, 195), (20, 95, 189), (29, 90, 166)),
    ((201, 201, 201), (39, 115, 209), (46, 108, 185)), ((213, 213, 213), (49, 127, 212), (56, 119, 188)),
    ((215, 215, 215), (61, 140, 217), (66, 130, 193)), ((223, 223, 223), (75, 148, 217), (78, 137, 194)),
    ((224, 224, 224), (79, 148, 215), (82, 138, 193)), ((224, 224, 224), (85, 156, 220), (87, 145, 197)),
    ((228, 228, 228), (87, 155, 220), (89, 145, 197)), ((230, 232, 230), (98, 163, 227), (99, 152, 204)),
    ((231, 231, 232), (101, 162, 227), (101, 150, 204)), ((232, 231, 234), (103, 163, 226), (103, 151, 203)),
    ((232, 231, 234), (101, 161, 224), (101, 149, 201)), ((232, 231, 234), (106, 166, 227), (106, 154, 204)),
    ((232, 231, 234), (106, 166, 227), (106, 154, 204)), ((232, 231, 234), (106, 166, 226), (106, 155, 204)),
]
# W - 17 .. W - 1
RIGHT = [
    ((232, 231, 234), (106, 166, 226), (106, 155, 204)), ((232, 231, 234), (106, 166, 226), (106, 155, 204)),
    ((232, 231, 234), (100, 164, 225), (100, 152, 202)), ((232, 231, 234), (99, 163, 224), (99, 151, 201)),
    ((231, 231, 231), (99, 163, 224), (99, 151, 201)), ((230, 230, 230), (97, 161, 225), (98, 149, 202)),
    ((228, 228, 228), (91, 159, 224), (93, 148, 201)), ((224, 224, 224), (85, 152, 222), (87, 142, 198)),
    ((224, 224, 224), (82, 151, 220), (85, 140, 196)), ((222, 222, 222), (75, 147, 219), (78, 136, 195)),
    ((217, 217, 217), (57, 141, 214), (62, 130, 190)), ((211, 211, 211), (45, 127, 209), (52, 118, 185)),
    ((204, 204, 204), (38, 116, 214), (45, 109, 189)), ((195, 195, 195), (19, 93, 192), (28, 88, 168)),
    ((163, 163, 163), (20, 53, 124), (25, 51, 109)), ((156, 156, 156), (152, 155, 171), (148, 151, 164)),
    ((246, 246, 246), (246, 246, 246), (246, 246, 246)),
]
TOP = [
    ((106, 105, 103), (8, 6, 69), (10, 9, 60)), ((246, 244, 245), (201, 212, 241), (190, 199, 222)),
    ((244, 242, 243), (189, 200, 229), (178, 188, 211)), ((238, 238, 238), (161, 192, 232), (154, 179, 212)),
    ((235, 235, 235), (152, 184, 224), (146, 172, 204)), ((234, 232, 235), (142, 180, 227), (138, 168, 207)),
    ((234, 232, 235), (139, 177, 224), (135, 165, 204)), ((234, 234, 234), (127, 180, 233), (125, 167, 210)),
    ((225, 225, 225), (99, 153, 206), (98, 142, 185)), ((227, 226, 229), (100, 160, 221), (100, 148, 198)),
    ((232, 231, 234), (106, 166, 226), (106, 155, 204)), ((233, 235, 232), (118, 172, 230), (117, 161, 208)),
]
# H - 11 .. H - 1
BOTTOM = [
    ((233, 235, 232), (118, 172, 230), (117, 161, 208)), ((239, 241, 238), (129, 182, 241), (127, 170, 218)),
    ((242, 242, 242), (138, 189, 243), (135, 176, 220)), ((245, 245, 245), (146, 197, 252), (142, 184, 228)),
    ((254, 254, 255), (151, 206, 248), (147, 191, 225)), ((255, 255, 255), (158, 213, 254), (153, 198, 231)),
    ((253, 253, 253), (163, 221, 247), (157, 204, 226)), ((254, 254, 254), (173, 230, 255), (166, 213, 233)),
    ((251, 251, 251), (197, 226, 233), (186, 210, 215)), ((84, 84, 84), (64, 93, 99), (62, 86, 90)),
    ((197, 197, 197), (197, 197, 197), (197, 197, 197)),
]
TELLING = {
    "Normal": [(254, 254, 254), (230, 230, 230), (172, 172, 172), (122, 122, 122), (108, 108, 108),
               (107, 107, 107), (111, 111, 111), (111, 111, 113), (112, 112, 114), (102, 104, 103),
               (107, 109, 108)],
    "Highlight": [(254, 254, 254), (229, 229, 230), (165, 165, 169), (94, 94, 108), (41, 39, 72), (12, 13, 55),
                  (6, 7, 55), (5, 6, 54), (6, 6, 58), (7, 8, 65), (7, 7, 69)],
}
# the pressed look is the highlighted one, darker and duller
TELLING["Pressed"] = [tuple(round(c * 0.9 + 12) if i < 3 else c for i, c in enumerate(p)) for p in TELLING["Highlight"]]
TELLING["Pressed"] = [(254, 254, 254), (228, 228, 229), (160, 160, 164), (94, 94, 104), (44, 42, 70),
                      (15, 16, 52), (9, 10, 52), (8, 9, 51), (9, 9, 55), (10, 11, 60), (10, 9, 60)]

# a sample control size; the images are stored relative to their corners
W, H = 100, 60
RADIUS = 9.0


def in_region(x, y):
    """The window region of style 10: a rounded rectangle (0, 0)-(W + 1, H + 1) with 18 x 18 corner ellipses."""
    left, right, top, bottom = RADIUS, W + 1 - RADIUS, RADIUS, H + 1 - RADIUS
    cy = y + 0.5
    dy = top - cy if cy < top else (cy - bottom if cy > bottom else 0.0)
    if dy > RADIUS:
        return False
    if dy == 0:
        return 0 <= x <= W
    reach = RADIUS * math.sqrt(max(0.0, 1.0 - dy * dy / (RADIUS * RADIUS)))
    start = math.ceil(left - reach - 0.5)
    end = math.floor(right + reach - 0.5)
    return start <= x <= end


def band(table, look, index):
    """The band colour at a fractional index, shading between neighbouring entries."""
    column = LOOKS.index(look)
    index = min(max(index, 0.0), len(table) - 1.0)
    low = int(math.floor(index))
    high = min(low + 1, len(table) - 1)
    t = index - low
    return tuple(a + (b - a) * t for a, b in zip(table[low][column], table[high][column]))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def corner_pixel(look, x, y, top, left):
    """The colour of one corner pixel: the vertical band (top or bottom) and the side band (left or right) at
    the pixel's depth inside the arc."""
    vertical = (TOP, 0.5) if top else (BOTTOM, 1.5)
    side = (LEFT, 0.5) if left else (RIGHT, 1.5)
    cx = RADIUS if left else W + 1 - RADIUS
    cy = RADIUS if top else H + 1 - RADIUS
    dx = abs(x + 0.5 - cx)
    dy = abs(y + 0.5 - cy)
    inside_x = (x + 0.5 < cx) if left else (x + 0.5 > cx)
    inside_y = (y + 0.5 < cy) if top else (y + 0.5 > cy)

    def vertical_at(depth):
        index = depth - vertical[1]
        return band(TOP, look, index) if top else band(BOTTOM, look, len(BOTTOM) - 1 - index)

    def side_at(depth):
        index = depth - side[1]
        return band(LEFT, look, index) if left else band(RIGHT, look, len(RIGHT) - 1 - index)

    if inside_x and inside_y:
        distance = math.hypot(dx, dy)
        depth = RADIUS - distance
        wv = dy * dy / (distance * distance)
        colour = mix(side_at(depth), vertical_at(depth), wv)
        # soften the outermost pixels towards white, as anti-aliasing against the desktop
        coverage = min(max(depth + 0.5 - (1.0 if not top and wv > 0.5 else 0.0), 0.0), 1.0)
        return mix((254, 254, 254), colour, coverage)
    if inside_y:
        return vertical_at((y + 0.5) if top else (H + 1 - (y + 0.5)))
    return side_at((x + 0.5) if left else (W + 1 - (x + 0.5)))


def image(look, corner):
    top = corner.startswith("Top")
    left = corner.endswith("Left")
    width = 18 if left else 17
    height = (13 if top else 10) if look == "Normal" else (11 if top else 12)
    ox = 0 if left else W - 17
    oy = 0 if top else H - height
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            x, y = ox + i, oy + j
            if not in_region(x, y):
                row.append(None)
                continue
            row.append(tuple(int(round(c)) for c in corner_pixel(look, x, y, top, left)))
        rows.append(row)
    if corner == "TopLeft":
        rows[0][:6] = [None] * 6
        rows[0][6:17] = TELLING[look]
    if not top:
        # the shadow row below the capsule, the same in every look
        last = rows[-1]
        span = range(5, 17) if left else range(0, 12)
        for k, i in enumerate(span):
            t = k / (len(span) - 1)
            grey = round(252 + (197 - 252) * (t if left else 1 - t))
            last[i] = (grey, grey, grey)
        for i in range(width):
            if i not in span:
                last[i] = None if (i < 5 if left else i > 11) else last[i]
    return width, height, rows


def ole(colour):
    if colour is None:
        return "Undrawn"
    r, g, b = colour
    return "0x%06X" % (r | (g << 8) | (b << 16))


def table(name, entries, per_line=6):
    lines = []
    for start in range(0, len(entries), per_line):
        lines.append("    " + ", ".join(entries[start:start + per_line]) + ",")
    return "constexpr std::array<OleColor, %d> %s = {\n%s\n};\n" % (len(entries), name, "\n".join(lines))


def main():
    out = ["// Generated by tools/skin/make_skin_looks.py: the band colours and corner images of the pixel skin.",
           "// clang-format off",
           "#pragma once", "", '#include "platform/core/Colors.h"', "", "#include <array>", "",
           "namespace qel::SkinLooks {", "",
           "// a corner pixel outside the rounded outline, left undrawn",
           "constexpr OleColor Undrawn = 0xFFFFFFFFu;", ""]
    for look in LOOKS:
        out.append("// %s look" % look.lower())
        out.append("constexpr OleColor %sCentre = %s;" % (look, ole(CENTRE[look])))
        for name, data in (("Left", LEFT), ("Right", RIGHT), ("Top", TOP), ("Bottom", BOTTOM)):
            out.append(table("%s%s" % (look, name), [ole(row[LOOKS.index(look)]) for row in data]))
        for corner in ("TopLeft", "BottomLeft", "TopRight", "BottomRight"):
            width, height, rows = image(look, corner)
            out.append("// %d x %d" % (width, height))
            out.append(table("%s%s" % (look, corner), [ole(c) for row in rows for c in row], width))
        out.append("")
    out.append("} // namespace qel::SkinLooks")
    out.append("// clang-format on")
    target = pathlib.Path(__file__).resolve().parents[2] / "controls" / "SkinLooks.h"
    target.write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
