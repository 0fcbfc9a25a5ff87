"""The 208 inline symbols: 16 rows, one plane, 1 to 57 columns, trimmed to their lit columns.

Each entry is (name, group, how it was made, build) where build() returns a grid whose lit
cells are the symbol. Groups: arrows, numbers, words, hearts, stars, faces, weather, objects,
ornaments, shapes, signs, marks.
"""

import importlib.util
import math
import os
import sys

import pix
from common import art, art_source, polar

HERE = os.path.dirname(os.path.abspath(__file__))
SIGNFONTS_TOOL = os.path.join(HERE, "..", "signfonts")
SIGNFONTS_DATA = os.path.join(HERE, "..", "..", "data", "signfonts")
if SIGNFONTS_TOOL not in sys.path:
    sys.path.append(SIGNFONTS_TOOL)

import shaper  # noqa: E402  (tools/signfonts)
import textfile  # noqa: E402  (tools/signfonts)

_spec = importlib.util.spec_from_file_location("signfont_sheet", os.path.join(SIGNFONTS_TOOL, "sheet.py"))
_signfont_sheet = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_signfont_sheet)

_FONTS = {}


def font(path):
    """A sign font text file of data/signfonts, e.g. 'sign16/11-arial-eng.txt'."""
    if path not in _FONTS:
        _FONTS[path] = textfile.read(os.path.join(SIGNFONTS_DATA, path))
    return _FONTS[path]


def set_text(text, font_path, english=None):
    """Text set in a sign font as the sign shows it (Persian shaped and right to left, English
    left to right), as a grid of the font's rows placed from its top row on."""
    f = font(font_path)
    if english is None:
        english = f.script == "english"
    if english:
        codes = list(reversed(shaper.shape(text, english_digits=True)))
    else:
        codes = shaper.shape(text, english_digits=False)
    cols = _signfont_sheet.page_columns(f, codes)  # rightmost first
    cols = cols[::-1]
    g = pix.Grid(len(cols), pix.ROWS)
    for x, col in enumerate(cols):
        for r, v in enumerate(col):
            if v:
                g.set(x, f.top + r, 1)
    return g.cropped_columns()


def glyph(code, font_path):
    f = font(font_path)
    gl = f.glyphs[code]
    g = pix.Grid(gl.width, pix.ROWS)
    for r in range(f.rows):
        for x in range(gl.width):
            if gl.pixels[r][x]:
                g.set(x, f.top + r, 1)
    return g


def rows_span(g):
    b = g.bbox()
    return (b[1], b[3]) if b else (0, 0)


def centred(g, w=None, h=pix.ROWS):
    """g's lit part moved to the middle of a w x 16 grid (rows centred too)."""
    b = g.bbox()
    w = w or g.w
    out = pix.Grid(w, h)
    if not b:
        return out
    bw, bh = b[2] - b[0] + 1, b[3] - b[1] + 1
    ox, oy = (w - bw) // 2 - b[0], (h - bh) // 2 - b[1]
    out.blit(g, ox, oy)
    return out


# Arrows -------------------------------------------------------------------------------------------

DIRECTIONS = [("right", 0), ("up-right", -45), ("up", -90), ("up-left", -135), ("left", 180),
              ("down-left", 135), ("down", 90), ("down-right", 45)]


def _rotate_shape(points, deg, c=8.0, scale=1.0):
    pts = [(c + (x - c) * scale, c + (y - c) * scale) for x, y in points]
    return pix.rotate_points(pts, c, c, deg)


def _fit_diagonal(polys, deg, height=15.8):
    """Polygons of a right-pointing picture turned by deg degrees, scaled to stand within
    `height` rows and moved to the grid's left edge and middle row."""
    turned = [pix.rotate_points(p, 8.0, 8.0, deg) for p in polys]
    xs = [x for p in turned for x, y in p]
    ys = [y for p in turned for x, y in p]
    k = min(1.0, height / (max(ys) - min(ys)))
    cy = (max(ys) + min(ys)) / 2.0
    return [[((x - min(xs)) * k + 0.1, (y - cy) * k + 8.0) for x, y in p] for p in turned]


def _turned(g, deg):
    """A right-pointing picture turned to point `deg` (a multiple of 90; -90 is up)."""
    for _ in range((deg // 90) % 4):
        g = g.rotated90()
    return g


def arrow_block(deg):
    # a right-pointing block arrow on a 16 x 16 grid, turned about the middle
    if deg % 90 == 0:
        pts = [(1.0, 5.5), (8.5, 5.5), (8.5, 1.5), (15.2, 8.0), (8.5, 14.5), (8.5, 10.5), (1.0, 10.5)]
        g = pix.Grid(16)
        g.shape(pix.polygon(pts), 1)
        return _turned(g, deg)
    # the diagonal ones are shorter, so that the turned arrow stays inside 16 rows
    pts = [(1.0, 5.5), (8.5, 5.5), (8.5, 1.5), (15.2, 8.0), (8.5, 14.5), (8.5, 10.5), (1.0, 10.5)]
    g = pix.Grid(18)
    g.shape(pix.polygon(_fit_diagonal([pts], deg)[0]), 1, threshold=0.5)
    return g


def arrow_line(deg):
    if deg % 90 == 0:
        g = pix.Grid(16)
        g.rect(1, 7, 14, 8, 1)
        for i in range(6):
            g.set(14 - i, 7 - i, 1)
            g.set(13 - i, 7 - i, 1)
            g.set(14 - i, 8 + i, 1)
            g.set(13 - i, 8 + i, 1)
        return _turned(g, deg)
    # diagonals drawn on the pixel grid: a two-wide shaft and two arms along the axes
    g = pix.Grid(16)
    for i in range(13):
        g.set(1 + i, 14 - i, 1)
        g.set(2 + i, 14 - i, 1)
    g.rect(8, 1, 14, 2, 1)
    g.rect(13, 1, 14, 7, 1)
    # that one points up and to the right: turn it
    turns = {-45: 0, 45: 1, 135: 2, -135: 3}[deg]
    for _ in range(turns):
        g = g.rotated90()
    return g


def arrow_triangle(deg):
    """A solid pointer triangle with a short tail bar behind it."""
    if deg % 90 == 0:
        g = pix.Grid(16)
        g.shape(pix.polygon([(5.0, 0.5), (15.5, 8.0), (5.0, 15.5)]), 1)
        g.rect(0, 6, 2, 9, 1)
        return _turned(g, deg)
    g = pix.Grid(18)
    head, tail = _fit_diagonal([[(5.0, 0.5), (15.5, 8.0), (5.0, 15.5)], [(0.0, 6.0), (3.0, 6.0), (3.0, 10.0),
                                                                          (0.0, 10.0)]], deg)
    g.shape(pix.polygon(head), 1)
    g.shape(pix.polygon(tail), 1)
    return g


# Numbers ------------------------------------------------------------------------------------------

ENGLISH_DIGITS = "font12/10-univers.txt"   # 12-px table drawn from Terminus
PERSIAN_DIGITS = "font12/03-nasim.txt"     # 12-px table drawn from Noto Sans Arabic Bold


def _digits(n, persian):
    s = str(n)
    parts = []
    for ch in s:
        d = int(ch)
        code = (81 if d == 0 else 71 + d) if persian else (159 if d == 0 else 149 + d)
        parts.append(glyph(code, PERSIAN_DIGITS if persian else ENGLISH_DIGITS).cropped_columns())
    return pix.hcat(parts, gap=1)


def number_in_circle(n, persian=False):
    g = pix.Grid(16)
    g.shape(pix.ring(8.0, 8.0, 6.9, 8.0), 1)
    d = centred(_digits(n, persian), 16)
    g.blit(d, 0, 0)
    return g


def number_in_square(n):
    g = pix.Grid(15)
    g.shape(pix.round_box(0, 0.5, 15, 15.5, 2.0), 1)
    d = centred(_digits(n, False), 15)
    for y in range(16):
        for x in range(15):
            if d.cells[y][x]:
                g.cells[y][x] = 0
    return g


# Word badges --------------------------------------------------------------------------------------

BADGE_ENGLISH = "font12/08-arial.txt"     # 12-px English table drawn from Liberation Sans Bold
BADGE_PERSIAN = "font12/06-tahoma.txt"    # 12-px Persian table drawn from DejaVu Sans Condensed Bold
PLAIN_ENGLISH = "sign16/11-arial-eng.txt"
PLAIN_PERSIAN = "sign16/05-nasim.txt"


def badge(text, font_path, style):
    """style: 'box' (text lit inside a frame), 'solid' (dark text cut out of a lit box),
    'tag' (a price tag: solid with a point and a hole at its left)."""
    t = set_text(text, font_path)
    w = t.w + 6
    g = pix.Grid(w)
    t = t.padded(w, pix.ROWS, x0=3, y0=0)
    top, bottom = rows_span(t)
    if style == "box":
        g.shape(pix.round_box(0, 0, w, 16, 2.2), 1)
        g.shape(pix.round_box(1, 1, w - 1, 15, 1.3), 0)
        g.blit(t, 0, 0)
    else:
        g.shape(pix.round_box(0, 0, w, 16, 2.5), 1)
        for y in range(16):
            for x in range(w):
                if t.cells[y][x]:
                    g.cells[y][x] = 0
    if style == "tag":
        # a point on the left with a hole for the string
        g2 = pix.Grid(w + 5)
        g2.blit(g, 5, 0)
        g2.shape(pix.polygon([(5.5, 0.5), (0.3, 8.0), (5.5, 15.5)]), 1)
        g2.set(4, 7, 0)
        g2.set(4, 8, 0)
        return g2
    return g


def word(text, font_path, underline=False):
    g = set_text(text, font_path)
    if underline:
        b = g.bbox()
        g.rect(0, 15, g.w - 1, 15, 1)
    return g


# Hearts, stars, faces -----------------------------------------------------------------------------

def heart_solid(size=16.5):
    g = pix.Grid(17)
    g.shape(pix.heart(8.5, 8.2, size), 1)
    return g


def heart_outline():
    g = heart_solid()
    return g.outline(1)


def heart_small():
    return heart_solid(10.5)


def hearts_two():
    a = pix.Grid(12)
    a.shape(pix.heart(5.5, 6.5, 11), 1)
    b = pix.Grid(12)
    b.shape(pix.heart(6.0, 9.5, 11), 1)
    g = pix.Grid(20)
    g.blit(a, 0, -1)
    g.blit(b.outline(1), 8, 0)
    return g


def heart_arrow():
    g = pix.Grid(20)
    g.shape(pix.heart(10.0, 8.2, 14.5), 1)
    for i in range(20):
        y = 13 - i * 0.55
        if not (5 <= i <= 14):
            g.set(i, int(y), 1)
    g.rect(17, 1, 19, 1, 1)
    g.rect(19, 1, 19, 3, 1)
    g.set(1, 12, 1)
    g.set(0, 13, 1)
    g.set(1, 14, 1)
    return g


def heart_broken():
    g = heart_solid()
    for y in range(16):
        x = 8 + (1 if y % 4 in (1, 2) else -1 if y % 4 == 3 else 0)
        g.set(x, y, 0)
        g.set(x + 1 if y % 4 == 1 else x - 1 if y % 4 == 3 else x, y, 0)
    return g


def heart_striped():
    g = heart_solid()
    for y in range(16):
        if y % 3 == 2:
            for x in range(17):
                if g.cells[y][x] and 0 < x < 16 and g.get(x - 1, y) and g.get(x + 1, y):
                    g.cells[y][x] = 0
    return g


def heart_in_circle():
    g = pix.Grid(16)
    g.shape(pix.ring(8.0, 8.0, 6.9, 8.0), 1)
    g.shape(pix.heart(8.0, 8.3, 9.5), 1)
    return g


def star(points, r_in_ratio, outline=False, size=8.4, w=17):
    g = pix.Grid(w)
    g.shape(pix.polygon(pix.star_points(w / 2.0, 8.6 if points == 5 else 8.0, size, size * r_in_ratio, points)), 1)
    return g.outline(1) if outline else g


def star_sparkle():
    g = pix.Grid(15)
    g.shape(pix.polygon(pix.star_points(7.5, 8.0, 7.8, 1.8, 4, -90)), 1)
    return g


def stars_three():
    g = pix.Grid(24)
    for cx, cy, s in ((4.5, 10.0, 4.4), (12.0, 6.0, 5.6), (19.5, 10.0, 4.4)):
        g.shape(pix.polygon(pix.star_points(cx, cy, s, s * 0.42, 5)), 1)
    return g


def star_in_circle():
    g = pix.Grid(16)
    g.shape(pix.disc(8.0, 8.0, 8.0), 1)
    g.shape(pix.polygon(pix.star_points(8.0, 8.6, 6.4, 2.6, 5)), 0)
    return g


def shooting_star_symbol():
    g = pix.Grid(24)
    g.shape(pix.polygon(pix.star_points(18.0, 6.8, 6.0, 2.5, 5)), 1)
    for i, y in enumerate((9, 11, 13)):
        g.line(0 + i * 2, y + 2, 11 - i, y - 1, 1)
    return g


def face(kind):
    g = pix.Grid(16)
    g.shape(pix.disc(8.0, 8.0, 8.0), 1)
    cut = pix.Grid(16)
    if kind in ("smile", "sad", "neutral", "surprised", "laugh"):
        cut.rect(4, 4, 5, 6, 1)
        cut.rect(10, 4, 11, 6, 1)
    if kind == "wink":
        cut.rect(4, 4, 5, 6, 1)
        cut.rect(10, 5, 12, 5, 1)
    if kind == "smile" or kind == "wink":
        cut.shape(pix.arc(8.0, 8.2, 3.4, 4.6, 20, 160), 1, threshold=0.45)
    if kind == "sad":
        cut.shape(pix.arc(8.0, 14.8, 3.4, 4.6, 215, 325), 1, threshold=0.45)
    if kind == "neutral":
        cut.rect(4, 11, 11, 11, 1)
    if kind == "surprised":
        cut.shape(pix.ring(8.0, 11.0, 1.2, 2.4), 1)
    if kind == "laugh":
        cut.shape(pix.intersect(pix.ellipse(8.0, 9.2, 4.6, 4.0), pix.box(0, 9.0, 16, 16)), 1)
    if kind == "love":
        cut.shape(pix.heart(5.0, 5.6, 5.4), 1)
        cut.shape(pix.heart(11.0, 5.6, 5.4), 1)
        cut.shape(pix.arc(8.0, 8.6, 3.0, 4.2, 20, 160), 1, threshold=0.45)
    if kind == "cool":
        cut.rect(2, 4, 13, 4, 1)
        cut.rect(3, 5, 6, 6, 1)
        cut.rect(9, 5, 12, 6, 1)
        cut.shape(pix.arc(8.0, 8.6, 3.0, 4.2, 30, 150), 1, threshold=0.45)
    for y in range(16):
        for x in range(16):
            if cut.cells[y][x]:
                g.cells[y][x] = 0
    if kind == "cool":
        g.rect(4, 5, 5, 5, 1)
        g.rect(10, 5, 11, 5, 1)
    return g


# Weather ------------------------------------------------------------------------------------------

def sun_symbol():
    g = pix.Grid(16)
    g.shape(pix.disc(8.0, 8.0, 3.9), 1)
    for i in range(8):
        x0, y0 = polar(8.0, 8.0, 5.4, i * 45)
        x1, y1 = polar(8.0, 8.0, 7.9, i * 45)
        g.shape(pix.segment(x0, y0, x1, y1, 1.4), 1, threshold=0.4)
    return g


def cloud_shape(g, ox=0.0, oy=0.0, s=1.0):
    return pix.unite(pix.disc(ox + 5.0 * s, oy + 8.6 * s, 3.3 * s), pix.disc(ox + 9.8 * s, oy + 6.0 * s, 4.3 * s),
                     pix.disc(ox + 14.6 * s, oy + 8.2 * s, 3.4 * s),
                     pix.round_box(ox + 1.2 * s, oy + 8.6 * s, ox + 18.4 * s, oy + 12.4 * s, 1.9 * s))


def rain_symbol():
    g = pix.Grid(19)
    g.shape(cloud_shape(g, 0, -3.0), 1)
    for x, y in ((4, 12), (8, 13), (12, 12), (16, 13), (6, 15), (14, 15)):
        g.set(x, y, 1)
        g.set(x, y - 1, 1)
    return g


def snowflake_symbol():
    g = pix.Grid(15)
    c = (7.5, 8.0)
    for i in range(6):
        a = i * 60
        g.shape(pix.segment(*c, *polar(*c, 7.3, a), 1.1), 1, threshold=0.45)
        bx, by = polar(*c, 4.2, a)
        for s in (-45, 45):
            g.shape(pix.segment(bx, by, *polar(bx, by, 2.4, a + s), 1.0), 1, threshold=0.45)
    return g


def moon_symbol():
    g = pix.Grid(14)
    g.shape(pix.subtract(pix.disc(7.5, 8.0, 7.6), pix.disc(11.5, 6.2, 6.6)), 1)
    return g


def sun_cloud_symbol():
    g = pix.Grid(20)
    s = pix.Grid(20)
    s.shape(pix.disc(12.5, 5.5, 3.6), 1)
    for i in range(8):
        x0, y0 = polar(12.5, 5.5, 5.0, i * 45)
        x1, y1 = polar(12.5, 5.5, 6.6, i * 45)
        s.shape(pix.segment(x0, y0, x1, y1, 1.3), 1, threshold=0.4)
    c = pix.Grid(20)
    c.shape(cloud_shape(c, -1.0, 2.0, 0.88), 1)
    g.blit(s, 0, 0)
    for y in range(16):
        for x in range(20):
            if c.grown(1).cells[y][x] and not c.cells[y][x]:
                g.cells[y][x] = 0
    g.blit(c, 0, 0)
    return g


def rainbow_symbol():
    g = pix.Grid(22)
    for r in (10.4, 7.6, 4.8):
        g.shape(pix.intersect(pix.ring(11.0, 14.5, r - 1.5, r), pix.box(0, 0, 22, 14.5)), 1)
    return g


def art_symbol(name):
    return art(name).padded(art(name).w, pix.ROWS)


# Objects made by the generators rather than by hand ----------------------------------------------

def clock_symbol():
    g = pix.Grid(16)
    g.shape(pix.ring(8.0, 8.0, 6.6, 8.0), 1)
    g.rect(7, 3, 8, 8, 1)
    g.rect(8, 7, 12, 8, 1)
    for x, y in ((7, 1), (8, 1), (14, 7), (14, 8), (7, 14), (8, 14), (1, 7), (1, 8)):
        g.set(x, y, 1)
    return g


def envelope_symbol():
    g = pix.Grid(20)
    g.frame_rect(0, 2, 19, 13, 1)
    g.line(0, 2, 9, 9, 1)
    g.line(19, 2, 10, 9, 1)
    g.line(0, 13, 7, 7, 1)
    g.line(19, 13, 12, 7, 1)
    return g


def hourglass_symbol():
    g = pix.Grid(11)
    g.rect(0, 0, 10, 1, 1)
    g.rect(0, 14, 10, 15, 1)
    for y in range(2, 14):
        t = abs(y + 0.5 - 8.0) / 6.0
        hw = max(0.5, 4.2 * t ** 0.8)
        g.set(int(5.5 - hw - 0.5), y, 1)
        g.set(int(5.5 + hw - 0.5), y, 1)
        if y >= 10 or (3 <= y <= 6):
            for x in range(int(5.5 - hw + 0.5), int(5.5 + hw - 0.5)):
                g.set(x, y, 1)
    return g


def cup_symbol():
    g = pix.Grid(17)
    g.shape(pix.polygon([(1.0, 6.0), (13.0, 6.0), (12.0, 14.0), (2.0, 14.0)]), 1)
    g.shape(pix.ring(12.6, 9.5, 1.3, 2.7), 1)
    g.rect(0, 15, 15, 15, 1)
    for x in (4, 7, 10):
        g.set(x, 1, 1)
        g.set(x + 1, 2, 1)
        g.set(x, 3, 1)
        g.set(x + 1, 4, 1)
    return g


def bulb_symbol():
    g = pix.Grid(11)
    g.shape(pix.unite(pix.disc(5.5, 5.2, 5.0), pix.polygon([(2.3, 8.0), (8.7, 8.0), (7.5, 11.5), (3.5, 11.5)])), 1)
    g.set(3, 3, 0)
    g.set(4, 2, 0)
    for y in (12, 14):
        g.rect(3, y, 7, y, 1)
    g.rect(4, 15, 6, 15, 1)
    return g


def gift_symbol():
    g = pix.Grid(15)
    g.rect(1, 7, 13, 15, 1)
    g.rect(0, 5, 14, 6, 1)
    g.rect(7, 5, 7, 15, 0)
    g.rect(1, 9, 13, 9, 0)
    bow = art("gift-bow")
    g.blit(bow, 3, 1)
    return g


def bell_symbol():
    return art("bell").padded(12, pix.ROWS, y0=0)


def note_symbol():
    return art("note-pair")


def handset_symbol():
    return art("handset").padded(12, pix.ROWS)


def mobile_symbol():
    g = pix.Grid(9)
    g.shape(pix.round_box(0, 0, 9, 16, 1.6), 1)
    g.rect(1, 2, 7, 12, 0)
    g.set(4, 14, 0)
    return g


def wifi_symbol():
    g = pix.Grid(17)
    g.shape(pix.disc(8.5, 13.5, 1.6), 1)
    for r in (5.0, 8.6, 12.2):
        g.shape(pix.arc(8.5, 13.5, r - 0.9, r + 0.9, 222, 318), 1)
    return g


# Ornaments ----------------------------------------------------------------------------------------

def orn_diamonds(n=5, size=3.2, gap=1):
    g = pix.Grid(int(n * (2 * size + gap)))
    for i in range(n):
        cx = size + i * (2 * size + gap)
        g.shape(pix.polygon([(cx, 8 - size), (cx + size, 8), (cx, 8 + size), (cx - size, 8)]), 1)
    return g


def orn_dots_line(w=40):
    g = pix.Grid(w)
    for x in range(0, w, 3):
        g.set(x, 7, 1)
        g.set(x, 8, 1)
    g.shape(pix.polygon([(w / 2 - 4, 8), (w / 2, 4), (w / 2 + 4, 8), (w / 2, 12)]), 1)
    return g


def orn_wave(w=40):
    g = pix.Grid(w)
    prev = None
    for x in range(w):
        y = int(round(8 - 4 * math.sin(2 * math.pi * x / 10)))
        if prev is not None:
            g.line(x - 1, prev, x, y, 1)
        prev = y
    return g


def orn_zigzag(w=40):
    g = pix.Grid(w)
    for x in range(w):
        y = 4 + abs((x % 8) - 4) * 2
        g.set(x, y, 1)
        g.set(x, y + 1, 1)
    return g


def orn_vine(w=42):
    g = pix.Grid(w)
    for x in range(w):
        g.set(x, int(round(8 + 2 * math.sin(2 * math.pi * x / 14))), 1)
    # a leaf on every crest, leaning along the stem
    for i in range(3, w - 3, 7):
        up = (i // 7) % 2 == 0
        cy = 4.3 if up else 11.7
        g.shape(pix.rot_ellipse(i + 1.0, cy, 3.0, 1.3, -35 if up else 35), 1, threshold=0.45)
    return g


def orn_row(kind, n=5, w=40):
    """Small hearts (solid and in outline by turns) or stars (large and small) in a row."""
    g = pix.Grid(w)
    step = w / float(n)
    for i in range(n):
        cx = step * (i + 0.5)
        if kind == "hearts":
            h = pix.Grid(w)
            h.shape(pix.heart(cx, 8.2, 10.5), 1)
            g.blit(h if i % 2 == 0 else h.outline(1), 0, 0)
        else:
            g.shape(pix.polygon(pix.star_points(cx, 8.5, 4.2 if i % 2 == 0 else 3.0, 1.7 if i % 2 == 0 else 1.2, 5)), 1)
    return g.cropped_columns()


def orn_medallion():
    g = pix.Grid(16)
    for i in range(8):
        a = i * 45
        x, y = polar(8.0, 8.0, 5.0, a)
        g.shape(pix.ellipse(x, y, 2.2, 2.2), 1)
    g.shape(pix.disc(8.0, 8.0, 3.6), 0)
    g.shape(pix.disc(8.0, 8.0, 1.6), 1)
    return g


def orn_star8():
    g = pix.Grid(16)
    g.shape(pix.polygon(pix.star_points(8.0, 8.0, 8.0, 4.4, 8, -90)), 1)
    g.shape(pix.disc(8.0, 8.0, 2.4), 0)
    return g


def orn_knot():
    g = pix.Grid(16)
    g.shape(pix.ring(5.5, 5.5, 2.4, 4.2), 1)
    g.shape(pix.ring(10.5, 10.5, 2.4, 4.2), 1)
    g.shape(pix.ring(10.5, 5.5, 2.4, 4.2), 1)
    g.shape(pix.ring(5.5, 10.5, 2.4, 4.2), 1)
    return g


def orn_bracket(left):
    g = pix.Grid(8)
    g.shape(pix.arc(8.5, 8.0, 5.6, 7.0, 100, 260), 1)
    g.shape(pix.polygon([(1.0, 8.0), (3.6, 5.8), (3.6, 10.2)]), 1)
    g.shape(pix.disc(7.0, 1.6, 1.2), 1)
    g.shape(pix.disc(7.0, 14.4, 1.2), 1)
    return g if left else g.mirrored()


def orn_tulip():
    g = pix.Grid(13)
    g.shape(pix.polygon([(1.5, 1.0), (4.5, 4.5), (6.5, 0.5), (8.5, 4.5), (11.5, 1.0), (11.0, 6.5), (6.5, 9.5),
                         (2.0, 6.5)]), 1)
    g.rect(6, 9, 6, 15, 1)
    g.shape(pix.polygon([(6.5, 13.5), (2.0, 10.0), (3.5, 13.5)]), 1)
    g.shape(pix.polygon([(6.5, 13.5), (11.0, 10.0), (9.5, 13.5)]), 1)
    return g


def orn_border_corner():
    g = pix.Grid(16)
    g.rect(0, 0, 15, 1, 1)
    g.rect(0, 0, 1, 15, 1)
    g.rect(4, 4, 11, 4, 1)
    g.rect(4, 4, 4, 11, 1)
    g.shape(pix.disc(9.5, 9.5, 2.3), 1)
    return g


def orn_chain(w=40):
    g = pix.Grid(w)
    for i in range(0, w - 6, 8):
        g.shape(pix.ring(i + 5.0, 8.0, 2.0, 3.4), 1)
    for i in range(4, w - 6, 8):
        g.rect(i + 3, 7, i + 5, 8, 1)
    return g.cropped_columns()


# Shapes -------------------------------------------------------------------------------------------

def shape(kind, hollow=False):
    g = pix.Grid(16)
    if kind == "circle":
        g.shape(pix.disc(8.0, 8.0, 7.9), 1)
    elif kind == "square":
        g.rect(1, 1, 14, 14, 1)
    elif kind == "triangle-up":
        g.shape(pix.polygon([(8.0, 0.5), (15.6, 15.4), (0.4, 15.4)]), 1)
    elif kind == "triangle-down":
        g.shape(pix.polygon([(0.4, 0.6), (15.6, 0.6), (8.0, 15.5)]), 1)
    elif kind == "diamond":
        g.shape(pix.polygon([(8.0, 0.2), (15.8, 8.0), (8.0, 15.8), (0.2, 8.0)]), 1)
    elif kind == "pentagon":
        g.shape(pix.polygon(pix.star_points(8.0, 8.7, 8.2, 8.2 * math.cos(math.pi / 5), 5)), 1)
    elif kind == "hexagon":
        g.shape(pix.polygon([polar(8.0, 8.0, 8.2, 30 + i * 60) for i in range(6)]), 1)
    elif kind == "plus":
        g.rect(6, 1, 9, 14, 1)
        g.rect(1, 6, 14, 9, 1)
    g = g.cropped_columns()
    if hollow:
        return g.outline(1) if kind != "plus" else g.outline(1)
    return g


def ring_symbol():
    g = pix.Grid(16)
    g.shape(pix.ring(8.0, 8.0, 4.6, 8.0), 1)
    return g


def dot_symbol():
    g = pix.Grid(8)
    g.shape(pix.disc(4.0, 8.0, 3.6), 1)
    return g


def bullseye():
    g = pix.Grid(16)
    g.shape(pix.ring(8.0, 8.0, 6.4, 8.0), 1)
    g.shape(pix.ring(8.0, 8.0, 2.8, 4.6), 1)
    return g


def half_circle():
    g = pix.Grid(16)
    g.shape(pix.disc(8.0, 8.0, 7.9), 1)
    g.shape(pix.box(8.0, 0, 16, 16), 0)
    return g.cropped_columns()


# Signs --------------------------------------------------------------------------------------------

CHECK = [(1.5, 8.5), (5.5, 12.5), (14.5, 3.5)]


def check_mark(inside=None):
    g = pix.Grid(16)
    if inside == "circle":
        g.shape(pix.disc(8.0, 8.0, 7.9), 1)
        g.shape(pix.polyline([(3.8, 8.4), (6.8, 11.4), (12.2, 5.0)], 2.0), 0)
        return g
    if inside == "box":
        g.frame_rect(0, 1, 13, 14, 1)
        g.shape(pix.polyline([(3.5, 7.5), (6.5, 10.5), (15.0, 1.5)], 2.0), 1)
        return g
    g.shape(pix.polyline(CHECK, 2.4), 1)
    return g


def cross_mark(inside=None):
    g = pix.Grid(16)
    if inside == "circle":
        g.shape(pix.disc(8.0, 8.0, 7.9), 1)
        g.shape(pix.segment(4.6, 4.6, 11.4, 11.4, 2.0), 0)
        g.shape(pix.segment(11.4, 4.6, 4.6, 11.4, 2.0), 0)
        return g
    if inside == "box":
        g.frame_rect(0, 1, 14, 15, 1)
        g.shape(pix.segment(3.5, 4.5, 11.5, 12.5, 2.0), 1)
        g.shape(pix.segment(11.5, 4.5, 3.5, 12.5, 2.0), 1)
        return g
    g.shape(pix.segment(2.0, 2.0, 14.0, 14.0, 2.6), 1)
    g.shape(pix.segment(14.0, 2.0, 2.0, 14.0, 2.6), 1)
    return g


def exclamation_circle():
    g = pix.Grid(16)
    g.shape(pix.disc(8.0, 8.0, 7.9), 1)
    g.rect(7, 3, 8, 9, 0)
    g.rect(7, 11, 8, 12, 0)
    return g


def percent_badge():
    g = pix.Grid(16)
    g.shape(pix.disc(8.0, 8.0, 7.9), 1)
    g.shape(pix.segment(11.0, 3.5, 5.0, 12.5, 1.7), 0)
    g.shape(pix.disc(5.2, 5.2, 1.7), 0)
    g.shape(pix.disc(10.8, 10.8, 1.7), 0)
    return g


def dollar_coin():
    g = pix.Grid(16)
    g.shape(pix.ring(8.0, 8.0, 6.8, 8.0), 1)
    d = glyph(173, "sign16/11-arial-eng.txt").cropped_columns()
    g.blit(centred(d, 16), 0, 0)
    return g


# The catalogue ------------------------------------------------------------------------------------

SOURCES = {
    "font12/10-univers.txt": "digits of the 12-px sign font \"Univers\" (drawn from Terminus, SIL OFL 1.1)",
    "font12/03-nasim.txt": "letters and digits of the 12-px sign font \"Nasim\" (drawn from Noto Sans Arabic Bold, SIL OFL 1.1)",
    "font12/08-arial.txt": "letters of the 12-px sign font \"Arial\" (drawn from Liberation Sans Bold, SIL OFL 1.1)",
    "font12/06-tahoma.txt": "letters of the 12-px sign font \"Tahoma\" (drawn from DejaVu Sans Condensed Bold, Bitstream Vera licence)",
    "sign16/11-arial-eng.txt": "letters of the sign font \"Arial(Eng)\" (drawn from Liberation Sans Bold, SIL OFL 1.1)",
    "sign16/05-nasim.txt": "letters of the sign font \"Nasim\" (drawn from Noto Sans Arabic Bold, SIL OFL 1.1)",
}

GEN = "drawn by tools/galleries/symbols.py"


def catalogue():
    """[(name, group, provenance, build)] in gallery order."""
    items = []

    def add(name, group, how, build):
        items.append((name, group, how, build))

    for style, fn in (("block", arrow_block), ("line", arrow_line), ("pointer", arrow_triangle)):
        for dname, deg in DIRECTIONS:
            add(f"arrow-{style}-{dname}", "arrows", GEN, lambda fn=fn, deg=deg: fn(deg))
    for n in range(1, 11):
        add(f"circled-{n}", "numbers", GEN + "; " + SOURCES[ENGLISH_DIGITS], lambda n=n: number_in_circle(n))
    for n in range(1, 11):
        add(f"squared-{n}", "numbers", GEN + "; " + SOURCES[ENGLISH_DIGITS], lambda n=n: number_in_square(n))
    for n in range(1, 11):
        add(f"circled-persian-{n}", "numbers", GEN + "; " + SOURCES[PERSIAN_DIGITS],
            lambda n=n: number_in_circle(n, persian=True))
    english = [("sale", "SALE", "box"), ("new", "NEW", "solid"), ("open", "OPEN", "box"), ("closed", "CLOSED", "solid"),
               ("hot", "HOT", "tag"), ("free", "FREE", "box"), ("off", "50% OFF", "solid"),
               ("special", "SPECIAL", "box"), ("today", "TODAY", "solid"), ("best", "BEST", "tag"),
               ("vip", "VIP", "solid")]
    for slug, text, style in english:
        add(f"word-{slug}", "words", GEN + "; " + SOURCES[BADGE_ENGLISH], lambda t=text, s=style: badge(t, BADGE_ENGLISH, s))
    persian = [("sale", "حراج", "solid"), ("new", "جدید", "box"), ("open", "باز", "solid"), ("closed", "بسته", "box"),
               ("discount", "تخفیف", "tag"), ("special", "ویژه", "box"), ("free", "رایگان", "box"),
               ("selling", "فروش", "box"), ("fresh", "تازه", "solid"), ("today", "امروز", "box"),
               ("holiday", "تعطیل", "tag")]
    for slug, text, style in persian:
        add(f"word-fa-{slug}", "words", GEN + "; " + SOURCES[BADGE_PERSIAN], lambda t=text, s=style: badge(t, BADGE_PERSIAN, s))
    for name, fn in (("heart", heart_solid), ("heart-outline", heart_outline), ("heart-small", heart_small),
                     ("hearts-two", hearts_two), ("heart-arrow", heart_arrow), ("heart-broken", heart_broken),
                     ("heart-striped", heart_striped), ("heart-circle", heart_in_circle)):
        add(name, "hearts", GEN, fn)
    for name, fn in (("star", lambda: star(5, 0.42)), ("star-outline", lambda: star(5, 0.42, outline=True)),
                     ("star-six", lambda: star(6, 0.55)), ("star-eight", lambda: star(8, 0.5, w=16)),
                     ("star-small", lambda: star(5, 0.42, size=5.0, w=11)), ("sparkle", star_sparkle),
                     ("stars-three", stars_three), ("star-circle", star_in_circle)):
        add(name, "stars", GEN, fn)
    for kind in ("smile", "sad", "wink", "laugh", "surprised", "neutral", "love", "cool"):
        add(f"face-{kind}", "faces", GEN, lambda kind=kind: face(kind))
    for name, fn in (("sun", sun_symbol), ("rain", rain_symbol), ("snowflake", snowflake_symbol),
                     ("moon", moon_symbol), ("sun-cloud", sun_cloud_symbol), ("rainbow", rainbow_symbol)):
        add(name, "weather", GEN, fn)
    for name in ("cloud", "lightning", "umbrella", "thermometer", "wind"):
        add(name, "weather", "drawn by hand in " + art_source(name), lambda name=name: art_symbol(name))
    for name, fn in (("clock", clock_symbol), ("envelope", envelope_symbol), ("hourglass", hourglass_symbol),
                     ("cup", cup_symbol), ("bulb", bulb_symbol), ("gift", gift_symbol), ("wifi", wifi_symbol),
                     ("mobile", mobile_symbol)):
        add(name, "objects", GEN, fn)
    for name, fn in (("bell", bell_symbol), ("notes", note_symbol), ("phone", handset_symbol)):
        add(name, "objects", "drawn by hand in data/galleries/art/objects.txt", fn)
    for name in ("key", "padlock", "house", "car", "bicycle", "plane", "boat", "camera", "headphones", "scissors",
                 "cart", "bag", "book", "pencil", "glasses", "monitor", "tv", "cutlery", "cake", "shirt", "crown",
                 "tree", "flower", "gem", "trophy", "banknote", "fuel", "wrench", "first-aid", "battery", "power",
                 "pin", "thumbs-up"):
        add(name, "objects", "drawn by hand in " + art_source(name), lambda name=name: art_symbol(name))
    for name, fn in (("diamonds", orn_diamonds), ("dots-line", orn_dots_line), ("wave", orn_wave), ("zigzag", orn_zigzag),
                     ("vine", orn_vine), ("hearts", lambda: orn_row("hearts", n=4, w=46)),
                     ("stars", lambda: orn_row("stars")), ("medallion", orn_medallion),
                     ("star-eight-hollow", orn_star8), ("knot", orn_knot), ("bracket-left", lambda: orn_bracket(True)),
                     ("bracket-right", lambda: orn_bracket(False)), ("tulip", orn_tulip), ("corner", orn_border_corner),
                     ("chain", orn_chain)):
        add(f"ornament-{name}", "ornaments", GEN, fn)
    for kind in ("circle", "square", "triangle-up", "triangle-down", "diamond", "pentagon", "hexagon"):
        add(f"shape-{kind}", "shapes", GEN, lambda kind=kind: shape(kind))
        add(f"shape-{kind}-hollow", "shapes", GEN, lambda kind=kind: shape(kind, hollow=True))
    add("shape-ring", "shapes", GEN, ring_symbol)
    add("shape-dot", "shapes", GEN, dot_symbol)
    for name, fn in (("check", check_mark), ("check-circle", lambda: check_mark("circle")),
                     ("check-box", lambda: check_mark("box")), ("cross", cross_mark),
                     ("cross-circle", lambda: cross_mark("circle")), ("cross-box", lambda: cross_mark("box")),
                     ("exclamation", exclamation_circle)):
        add(name, "signs", GEN, fn)
    for name in ("warning", "no-entry", "info", "question", "stop-hand"):
        add(name, "signs", "drawn by hand in " + art_source(name), lambda name=name: art_symbol(name))
    add("percent", "marks", GEN, percent_badge)
    add("dollar", "marks", GEN + "; " + SOURCES["sign16/11-arial-eng.txt"], dollar_coin)
    for name in ("euro", "pound", "copyright", "registered", "trademark", "celsius", "hash", "hours24"):
        add(name, "marks", "drawn by hand in " + art_source(name), lambda name=name: art_symbol(name))
    return items


def build(entry):
    name, group, how, fn = entry
    g = fn()
    g = g.map_inks({v: 1 for v in range(1, 10)})
    g = g.cropped_columns()
    if g.h != pix.ROWS:
        g = g.padded(g.w, pix.ROWS)
    return g
