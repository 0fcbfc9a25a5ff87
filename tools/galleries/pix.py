"""LED pictures as grids of inks, and the drawing operations the generators use.

A Grid is `h` rows of `w` cells; a cell holds an ink number, 0 for dark. The generators draw in
logical inks (1, 2, 3, ...) and a colour scheme turns them into the sign's planes at the end
(see schemes.py). Coordinates: x to the right, y down; cell (i, j) covers [i, i + 1) x [j, j + 1),
so its centre is (i + 0.5, j + 0.5).

Shapes are point predicates in cell coordinates. `Grid.shape` samples each cell on an n x n
raster ("drawn larger and reduced") and lights it when enough of it is covered. Everything is
plain arithmetic, so the same recipe gives the same cells on every machine.
"""

import math

ROWS = 16


class Grid:
    def __init__(self, w, h=ROWS, cells=None):
        self.w = w
        self.h = h
        self.cells = cells if cells is not None else [[0] * w for _ in range(h)]

    def copy(self):
        return Grid(self.w, self.h, [row[:] for row in self.cells])

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.cells[y][x]
        return 0

    def set(self, x, y, ink):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y][x] = ink

    def rect(self, x0, y0, x1, y1, ink):
        """Fills the cells x0..x1, y0..y1 inclusive."""
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.set(x, y, ink)

    def frame_rect(self, x0, y0, x1, y1, ink):
        for x in range(x0, x1 + 1):
            self.set(x, y0, ink)
            self.set(x, y1, ink)
        for y in range(y0, y1 + 1):
            self.set(x0, y, ink)
            self.set(x1, y, ink)

    def line(self, x0, y0, x1, y1, ink):
        """Bresenham line between cells, both ends included."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, ink)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def shape(self, pred, ink, n=4, threshold=0.5, only_dark=False):
        """Lights the cells whose area `pred` covers by at least `threshold`."""
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for j in range(n):
                    for i in range(n):
                        if pred(x + (i + 0.5) / n, y + (j + 0.5) / n):
                            hits += 1
                if hits >= threshold * n * n:
                    if not only_dark or self.cells[y][x] == 0:
                        self.cells[y][x] = ink

    def clear_shape(self, pred, n=4, threshold=0.5):
        self.shape(pred, 0, n, threshold)

    def blit(self, sprite, x0, y0, inks=None, transparent=True):
        """Copies another grid at (x0, y0); `inks` maps its inks to ours."""
        for y in range(sprite.h):
            for x in range(sprite.w):
                v = sprite.cells[y][x]
                if v == 0 and transparent:
                    continue
                if inks is not None:
                    v = inks.get(v, v)
                self.set(x0 + x, y0 + y, v)

    def replace(self, old, new):
        for row in self.cells:
            for x, v in enumerate(row):
                if v == old:
                    row[x] = new

    def mirrored(self):
        return Grid(self.w, self.h, [row[::-1] for row in self.cells])

    def flipped(self):
        return Grid(self.w, self.h, [row[:] for row in self.cells[::-1]])

    def rotated90(self):
        """A quarter turn clockwise (square grids keep their size)."""
        return Grid(self.h, self.w, [[self.cells[self.h - 1 - x][y] for x in range(self.h)]
                                     for y in range(self.w)])

    def shifted(self, dx, dy=0):
        g = Grid(self.w, self.h)
        g.blit(self, dx, dy, transparent=False)
        return g

    def padded(self, w, h=ROWS, x0=None, y0=None):
        """Placed on a larger (or smaller) grid, centred unless told where."""
        g = Grid(w, h)
        g.blit(self, (w - self.w) // 2 if x0 is None else x0, (h - self.h) // 2 if y0 is None else y0)
        return g

    def bbox(self):
        xs = [x for y in range(self.h) for x in range(self.w) if self.cells[y][x]]
        ys = [y for y in range(self.h) for x in range(self.w) if self.cells[y][x]]
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def cropped_columns(self):
        """Without its dark columns at either side."""
        b = self.bbox()
        if b is None:
            return Grid(1, self.h)
        return Grid(b[2] - b[0] + 1, self.h, [row[b[0]:b[2] + 1] for row in self.cells])

    def outline(self, ink, keep_inside=False):
        """The cells of this grid's lit area that touch a dark cell (4-neighbours)."""
        g = Grid(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if not self.cells[y][x]:
                    continue
                edge = any(self.get(x + dx, y + dy) == 0 or not (0 <= x + dx < self.w and 0 <= y + dy < self.h)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    g.cells[y][x] = ink
                elif keep_inside:
                    g.cells[y][x] = self.cells[y][x]
        return g

    def grown(self, ink):
        """Every cell next to a lit one (8-neighbours) lit with `ink`, the lit ones kept."""
        g = self.copy()
        for y in range(self.h):
            for x in range(self.w):
                if self.cells[y][x]:
                    continue
                if any(self.get(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    g.cells[y][x] = ink
        return g

    def map_inks(self, mapping):
        return Grid(self.w, self.h, [[mapping.get(v, v) for v in row] for row in self.cells])

    def lit_count(self):
        return sum(1 for row in self.cells for v in row if v)

    def key(self):
        return tuple(tuple(r) for r in self.cells)


def hcat(grids, gap=0):
    """Grids side by side, left to right, `gap` dark columns between them."""
    w = sum(g.w for g in grids) + gap * (len(grids) - 1)
    out = Grid(w, max(g.h for g in grids))
    x = 0
    for g in grids:
        out.blit(g, x, 0)
        x += g.w + gap
    return out


def from_text(rows, inks=None):
    """A grid from lines of characters: '.' or ' ' dark, digits their ink, '#' ink 1; other
    characters through `inks`. Short lines are padded on the right."""
    w = max(len(r) for r in rows)
    g = Grid(w, len(rows))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch in ". ":
                continue
            if inks and ch in inks:
                g.cells[y][x] = inks[ch]
            elif ch == "#":
                g.cells[y][x] = 1
            elif ch.isdigit():
                g.cells[y][x] = int(ch)
            else:
                raise ValueError(f"unknown art character {ch!r}")
    return g


# Shapes: predicates over cell coordinates.

def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rot_ellipse(cx, cy, rx, ry, deg):
    """An ellipse whose rx axis points at `deg` degrees (0 = right, 90 = down)."""
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))

    def p(x, y):
        u = (x - cx) * c + (y - cy) * s
        v = -(x - cx) * s + (y - cy) * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return p


def ring(cx, cy, inner, outer):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def round_box(x0, y0, x1, y1, r):
    def p(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return p


def polygon(points):
    """Non-zero winding fill."""
    pts = list(points)

    def p(x, y):
        wn = 0
        n = len(pts)
        for i in range(n):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % n]
            if y0 <= y:
                if y1 > y and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) > 0:
                    wn += 1
            elif y1 <= y and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) < 0:
                wn -= 1
        return wn != 0
    return p


def segment(ax, ay, bx, by, width):
    """A round-capped stroke from a to b."""
    r2 = (width / 2.0) ** 2
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def p(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        qx, qy = ax + t * dx - x, ay + t * dy - y
        return qx * qx + qy * qy <= r2
    return p


def polyline(points, width):
    segs = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(s(x, y) for s in segs)


def arc(cx, cy, inner, outer, a0, a1):
    """Part of a ring between angles a0..a1 (degrees, 0 = right, 90 = down)."""
    def p(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not inner * inner <= d2 <= outer * outer:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
    return p


def unite(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def intersect(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def rotate_points(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def star_points(cx, cy, r_out, r_in, n, start_deg=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(start_deg + k * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart(cx, cy, size):
    """A heart `size` cells wide, its centre at (cx, cy)."""
    s = size / 2.0

    def p(x, y):
        u = (x - cx) / s * 1.15
        v = -(y - cy) / s * 1.15 + 0.15
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return p
