"""Animation motifs drawn from geometry: clock, heart, star, chevrons, ball, globe."""

import math

import pix
from common import R, G, Y, RD, GD, YD, SWAP_RG, Variant, motif, polar, blank, Lcg


# Clock ----------------------------------------------------------------------------------------

def _clock_face(g, cx, cy, radius, rim, ticks, tick_ink):
    g.shape(pix.ring(cx + 0.5, cy + 0.5, radius - 1.05, radius), rim)
    for k in range(ticks):
        x, y = polar(cx + 0.5, cy + 0.5, radius - 2.2, k * 360 / ticks)
        g.set(int(x), int(y), tick_ink)


def _hands(g, cx, cy, minute_deg, hour_deg, lm, lh, minute_ink, hour_ink):
    x, y = polar(cx, cy, lm, minute_deg)
    g.line(cx, cy, x, y, minute_ink)
    x, y = polar(cx, cy, lh, hour_deg)
    g.line(cx, cy, x, y, hour_ink)


def clock_round(mono):
    frames = []
    for k in range(12):
        g = blank(15)
        _clock_face(g, 7, 7, 7.5, G, 4, G)
        _hands(g, 7, 7, k * 30, 300 + k * 2.5, 5, 3, R, Y)
        g.set(7, 7, Y)
        g.rect(5, 15, 9, 15, G)  # the foot it stands on
        frames.append(g)
    return frames


def clock_pendulum(mono):
    frames = []
    swing = [0, 1, 2, 1, 0, -1, -2, -1]
    for k in range(8):
        g = blank(13)
        g.shape(pix.round_box(0, 0, 13, 16, 2.5), G)
        g.shape(pix.round_box(1, 1, 12, 15, 1.6), 0)
        _clock_face(g, 6, 5, 4.6, Y, 4, 0)
        _hands(g, 6, 5, k * 45, 90 + k * 5, 3, 2, R, R)
        # The pendulum swings under the face.
        bx = 6 + swing[k]
        g.line(6, 10, bx, 12, Y)
        g.rect(bx - 1, 13, bx + 1, 13, R)
        g.set(bx, 14, R)
        frames.append(g)
    return frames


def alarm_clock(mono):
    frames = []
    for k in range(8):
        g = blank(21)
        shake = (-1, 1)[k % 2]
        c = blank(15)
        # bells on the shoulders, the hammer between them, feet under the face
        c.shape(pix.intersect(pix.disc(2.6, 4.4, 3.1), pix.box(0, 0, 15, 4.0)), R)
        c.shape(pix.intersect(pix.disc(12.4, 4.4, 3.1), pix.box(0, 0, 15, 4.0)), R)
        c.rect(7, 0, 7, 2, Y)
        c.rect(6, 0, 8, 0, Y)
        c.shape(pix.disc(7.5, 9.5, 6.2), 0)
        _clock_face(c, 7, 9, 6.2, G, 4, G)
        c.set(3, 15, G)
        c.set(11, 15, G)
        _hands(c, 7, 9, k * 45, 240 + k * 4, 4, 2, Y, R)
        g.blit(c, 3 + shake, 0)
        # ringing marks beside the bells
        if k % 2 == 0:
            g.line(0, 1, 1, 2, Y)
            g.line(19, 2, 20, 1, Y)
        else:
            g.line(0, 4, 1, 4, Y)
            g.line(19, 4, 20, 4, Y)
        frames.append(g)
    return frames


@motif("clock", "a clock whose hands go round")
def _clock():
    return [
        Variant("clock", "clock", "round face (15 columns), green rim, red minute hand and amber hour hand sweeping in 12 steps", clock_round),
        Variant("clock", "clock-pendulum", "small wall clock in a case, amber face, pendulum swinging in 8 steps", clock_pendulum),
        Variant("clock", "alarm-clock", "alarm clock with red bells shaking left and right while it rings", alarm_clock),
    ]


# Heart ----------------------------------------------------------------------------------------

def _heart(g, cx, cy, size, ink):
    g.shape(pix.heart(cx, cy, size), ink)


def heart_beat(mono):
    frames = []
    for size in (12, 16.5, 13, 16.5, 12, 12):
        g = blank(17)
        _heart(g, 8.5, 8.2, size, R)
        if size > 13:
            g.set(4, 4, YD)
            g.set(5, 4, YD)
            g.set(4, 5, YD)
        frames.append(g)
    return frames


def heart_pair(mono):
    frames = []
    big, small = 15.5, 11.5
    for k in range(6):
        g = blank(34)
        a = big if k in (0, 1, 2) else small
        b = small if k in (0, 1, 2) else big
        _heart(g, 8.5, 8.2, a, R)
        _heart(g, 25.5, 8.2, b, G)
        if mono:
            # one filled, one drawn in outline
            h = blank(34)
            _heart(h, 25.5, 8.2, b, G)
            g = g.copy()
            for y in range(16):
                for x in range(17, 34):
                    g.cells[y][x] = 0
            g.blit(h.outline(G), 0, 0)
        frames.append(g)
    return frames


def heart_fill(mono):
    frames = []
    shape = blank(17)
    _heart(shape, 8.5, 8.2, 16.5, R)
    line = shape.outline(G)
    top, bottom = shape.bbox()[1], shape.bbox()[3]
    for k in range(10):
        g = blank(17)
        level = bottom - (bottom - top + 1) * min(k, 7) // 7 + (1 if k < 7 else 0)
        for y in range(16):
            for x in range(17):
                if shape.cells[y][x] and y >= level:
                    g.cells[y][x] = R
        if k == 9:
            g = blank(17)
        g.blit(line, 0, 0)
        frames.append(g)
    return frames


@motif("heart", "a heart that beats")
def _heart_motif():
    return [
        Variant("heart", "heart-beat", "one red heart (17 columns) beating twice and resting", heart_beat),
        Variant("heart", "hearts-pair", "two hearts, red and green, beating in turn (34 columns); one plane: one filled, one in outline", heart_pair),
        Variant("heart", "heart-fill", "green outline filling with red from the bottom, then blinking empty", heart_fill),
    ]


# Star -----------------------------------------------------------------------------------------

def star_spin(mono):
    frames = []
    for k in range(6):
        g = blank(17)
        pts = pix.star_points(8.5, 8.6, 8.4, 3.4, 5, -90 + k * 12)
        g.shape(pix.polygon(pts), Y)
        inner = blank(17)
        inner.shape(pix.polygon(pts), Y)
        g.blit(inner.outline(R), 0, 0)
        frames.append(g)
    return frames


def _sparkle(g, x, y, size, ink):
    """A twinkle: 0 nothing, 1 a dot, 2 a small cross, 3 a larger cross with a lit centre."""
    if size <= 0:
        return
    g.set(x, y, ink)
    for d in range(1, size):
        for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
            g.set(x + dx, y + dy, ink)
    if size >= 3:
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            g.set(x + dx, y + dy, ink)


def stars_twinkle(mono):
    spots = [(3, 4, Y, 0), (10, 11, R, 3), (16, 3, G, 5), (22, 10, Y, 2), (28, 5, R, 6), (7, 13, G, 1),
             (19, 14, R, 4), (29, 12, G, 7), (13, 6, Y, 6)]
    cycle = [0, 1, 2, 3, 4, 3, 2, 1]
    frames = []
    for k in range(8):
        g = blank(32)
        for x, y, ink, phase in spots:
            s = cycle[(k + phase) % 8]
            _sparkle(g, x, y, min(s, 4), ink)
        frames.append(g)
    return frames


def shooting_star(mono):
    frames = []
    for k in range(12):
        g = blank(48)
        x = -4 + k * 5
        y = 3 + k * 0.6
        for t in range(1, 5):
            ink = (Y, R, R, G)[t - 1]
            g.line(x - t * 4 - 3, y - t * 0.6 + 0.5, x - t * 4, y - t * 0.6 + 0.2, ink)
        pts = pix.star_points(x + 0.5, y + 0.5, 4.4, 1.8, 5, -90 + k * 20)
        g.shape(pix.polygon(pts), Y)
        frames.append(g)
    return frames


@motif("star", "a star")
def _star():
    return [
        Variant("star", "star-spin", "five-pointed amber star with a red rim turning (17 columns)", star_spin),
        Variant("star", "stars-twinkle", "nine sparkles in three colours twinkling in turn (32 columns)", stars_twinkle),
        Variant("star", "shooting-star", "a star shooting across 48 columns, trailing a streak", shooting_star),
    ]


# Chevrons -------------------------------------------------------------------------------------

def _chevron(g, x, top, height, depth, stroke, ink):
    """A '>' with its point at x + depth, spanning rows top..top + height - 1."""
    mid = top + height / 2.0
    pts = [(x, top), (x + stroke, top), (x + stroke + depth, mid), (x + stroke, top + height),
           (x, top + height), (x + depth, mid)]
    g.shape(pix.polygon(pts), ink, n=4, threshold=0.45)


def chevrons(mono, period=8, count=3, height=12, depth=5, stroke=2.6, inks=(R,), step=2, width=None):
    w = width or period * count
    frames = []
    for k in range(period // step):
        g = blank(w)
        for i in range(-1, w // period + 1):
            ink = inks[i % len(inks)]
            _chevron(g, i * period + k * step, (16 - height) / 2.0, height, depth, stroke, ink)
        frames.append(g)
    return frames


@motif("chevrons", "chevrons marching along")
def _chevrons():
    return [
        Variant("chevrons", "chevrons-right", "three red chevrons marching right, 2 columns a step (24 columns)",
                lambda m: chevrons(m)),
        Variant("chevrons", "chevrons-left", "the same mirrored, marching left, in green", lambda m: chevrons(m),
                mirror=True, swap=SWAP_RG),
        Variant("chevrons", "chevrons-bold", "full-height bold chevrons in red, amber and green taking turns (30 columns)",
                lambda m: chevrons(m, period=10, count=3, height=16, depth=6, stroke=3.4, inks=(R, Y, G), step=2)),
    ]


# Ball -----------------------------------------------------------------------------------------

def _ball(g, cx, cy, rx, ry, ink, shine):
    g.shape(pix.ellipse(cx, cy, rx, ry), ink)
    if shine and ry > 2.5:
        g.set(int(cx - rx / 2.0), int(cy - ry / 2.0), shine)


BOUNCE = [1.0, 0.72, 0.3, 0.06, 0.0, 0.06, 0.3, 0.72]  # height over 8 steps, 1 = top


def ball_bounce(mono):
    frames = []
    for k, h in enumerate(BOUNCE):
        g = blank(13)
        floor = 14
        rx, ry = 3.5, 3.5
        cy = floor - 3.5 - h * 7
        if k == 4:
            rx, ry, cy = 4.6, 2.6, floor - 2.6
        _ball(g, 6.5, cy, rx, ry, R, YD)
        g.rect(0, 15, 12, 15, G)
        frames.append(g)
    return frames


def ball_travel(mono):
    frames = []
    n = 12
    for k in range(n):
        g = blank(48)
        x = 4 + k * 3.5
        t = (k % 6) / 6.0
        h = 1 - (2 * t - 1) ** 2  # an arch every 8 steps
        cy = 11.5 - h * 8
        if k % 6 == 0:
            g.shape(pix.ellipse(x + 0.5, 12.4, 4.2, 2.6), Y)
        else:
            _ball(g, x + 0.5, cy, 3.5, 3.5, Y, RD)
        # a shadow on the ground under the ball
        g.rect(int(x) - 1, 15, int(x) + 2, 15, G)
        frames.append(g)
    return frames


def ball_pair(mono):
    frames = []
    for k in range(8):
        g = blank(24)
        for bx, ink, phase in ((5.5, R, 0), (18.5, G, 4)):
            h = BOUNCE[(k + phase) % 8]
            cy = 14 - 3.5 - h * 7
            if (k + phase) % 8 == 4:
                g.shape(pix.ellipse(bx, 14 - 2.6, 4.6, 2.6), ink)
            else:
                _ball(g, bx, cy, 3.5, 3.5, ink, YD)
        g.rect(0, 15, 23, 15, Y)
        frames.append(g)
    return frames


@motif("ball", "a bouncing ball")
def _ball_motif():
    return [
        Variant("ball", "ball-bounce", "red ball bouncing on a green floor, squashed where it lands (13 columns)", ball_bounce),
        Variant("ball", "ball-travel", "amber ball bouncing along 48 columns, its shadow under it", ball_travel),
        Variant("ball", "balls-pair", "two balls, red and green, bouncing in turn (24 columns)", ball_pair),
    ]


# Globe ----------------------------------------------------------------------------------------

# Made-up continents as ellipses in (longitude, latitude) degrees: (lon, lat, half-width, half-height).
LANDS = [(-100, 45, 35, 20), (-75, 15, 12, 12), (-60, -15, 18, 22), (-65, -40, 8, 14), (15, 50, 25, 12),
         (20, 5, 22, 28), (30, -25, 12, 12), (90, 45, 45, 18), (100, 15, 15, 12), (135, -25, 18, 10),
         (45, 65, 30, 8)]


def _land(lon, lat):
    for lo, la, hw, hh in LANDS:
        d = ((lon - lo + 180) % 360) - 180
        if (d / hw) ** 2 + ((lat - la) / hh) ** 2 <= 1:
            return True
    return False


def _sphere(cx, cy, r, phase, test):
    """A predicate over the visible hemisphere: test(lon, lat) in degrees."""
    def p(x, y):
        u, v = (x - cx) / r, (y - cy) / r
        d = u * u + v * v
        if d >= 1:
            return False
        z = math.sqrt(1 - d)
        lat = math.degrees(math.asin(-v))
        lon = math.degrees(math.atan2(u, z)) + phase
        return test(lon, lat)
    return p


def globe(mono):
    frames = []
    for k in range(12):
        g = blank(17)
        g.shape(_sphere(8.5, 8.0, 7.6, k * 30, _land), G, n=4, threshold=0.45)
        g.shape(pix.ring(8.5, 8.0, 6.9, 8.1), Y)
        frames.append(g)
    return frames


def globe_grid(mono):
    frames = []
    for k in range(8):
        g = blank(17)

        def meridian(lon, lat, k=k):
            return abs(((lon - k * 5.625) % 45) - 22.5) > 18.5

        def parallel(lon, lat):
            return any(abs(lat - p) < 5 for p in (-40, 0, 40))
        g.shape(_sphere(8.5, 8.0, 7.6, 0, parallel), R, n=4, threshold=0.4)
        g.shape(_sphere(8.5, 8.0, 7.6, 0, meridian), G, n=4, threshold=0.4)
        g.shape(pix.ring(8.5, 8.0, 6.9, 8.1), Y)
        frames.append(g)
    return frames


def globe_orbit(mono):
    frames = []
    n = 12
    for k in range(n):
        g = blank(29)
        a = 2 * math.pi * k / n
        mx, my = 14.5 + 12.5 * math.cos(a), 8.0 + 3.2 * math.sin(a)
        behind = math.sin(a) < 0
        # the orbit, dotted
        for t in range(0, 360, 20):
            ox, oy = 14.5 + 12.5 * math.cos(math.radians(t)), 8.0 + 3.2 * math.sin(math.radians(t))
            if math.sin(math.radians(t)) >= 0 or not (abs(ox - 14.5) < 6):
                g.set(int(ox), int(oy), R)
        if behind:
            g.shape(pix.disc(mx, my, 1.6), Y)
        g.shape(pix.disc(14.5, 8.0, 6.3), 0)
        g.shape(_sphere(14.5, 8.0, 6.3, k * 30, _land), G, n=4, threshold=0.45)
        g.shape(pix.ring(14.5, 8.0, 5.5, 6.6), G)
        if not behind:
            g.shape(pix.disc(mx, my, 1.6), Y)
        frames.append(g)
    return frames


@motif("globe", "a turning globe")
def _globe():
    return [
        Variant("globe", "globe", "globe with an amber rim and green continents turning in 12 steps (17 columns)", globe),
        Variant("globe", "globe-grid", "wire globe: green meridians turning, red parallels, amber rim", globe_grid),
        Variant("globe", "globe-moon", "smaller globe with an amber moon circling it on a dotted red orbit (29 columns)", globe_orbit),
    ]
