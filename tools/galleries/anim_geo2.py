"""Animation motifs drawn from geometry: fireworks, radar, equaliser, spinner, waves, rings."""

import math

import pix
from common import R, G, Y, RD, GD, YD, SWAP_RG, Variant, motif, polar, blank, Lcg


# Fireworks ------------------------------------------------------------------------------------

def _burst(g, cx, cy, radius, sparks, ink, inner_ink=None, rot=0, trail=0):
    for k in range(sparks):
        a = rot + k * 360.0 / sparks
        x, y = polar(cx, cy, radius, a)
        g.set(int(x), int(y), ink)
        if trail and radius > 2:
            x2, y2 = polar(cx, cy, radius - trail, a)
            g.set(int(x2), int(y2), inner_ink or ink)


def firework(mono):
    frames = []
    cx, cy = 8.5, 7.5
    # the rocket climbs
    for k, y in enumerate((14, 11, 8)):
        g = blank(17)
        g.set(8, y, Y)
        g.set(8, y + 1, R)
        g.set(8 + (k % 2), y + 2, R)
        frames.append(g)
    for k, r in enumerate((1.5, 3.5, 5.5, 7.2)):
        g = blank(17)
        if k == 0:
            g.rect(7, 6, 9, 8, Y)
        else:
            _burst(g, cx, cy, r, 12, R, G, trail=1.6)
            if r < 7:
                g.set(8, 7, Y)
        frames.append(g)
    # the sparks fall and go out
    for k in range(3):
        g = blank(17)
        for i in range(12):
            if (i + k) % (k + 2):
                continue
            x, y = polar(cx, cy, 7.2, i * 30)
            g.set(int(x), int(y + 1.5 * (k + 1)), (R, G, Y)[i % 3])
        frames.append(g)
    return frames


def fireworks_trio(mono):
    spots = [(7.5, 6.5, R, 0), (20.5, 8.5, G, 3), (33.5, 5.5, Y, 6)]
    frames = []
    for k in range(9):
        g = blank(41)
        for cx, cy, ink, phase in spots:
            t = (k - phase) % 9
            if t < 2:
                g.set(int(cx), int(cy) + 8 - 3 * t, Y)
                g.set(int(cx), int(cy) + 9 - 3 * t, R)
            elif t == 2:
                g.rect(int(cx) - 1, int(cy) - 1, int(cx) + 1, int(cy) + 1, Y)
            elif t < 6:
                r = (t - 2) * 2.2
                _burst(g, cx, cy, r, 10, ink, Y, rot=18 * t, trail=1.5)
            elif t < 8:
                for i in range(10):
                    if i % 2 == t % 2:
                        x, y = polar(cx, cy, 6.6, i * 36 + 18 * t)
                        g.set(int(x), int(y + t - 5), ink)
        frames.append(g)
    return frames


def firework_rays(mono):
    frames = []
    cx, cy = 12.5, 8.0
    for k in range(8):
        g = blank(25)
        if k < 5:
            r0, r1 = max(0.0, k * 1.8 - 2.5), 2 + k * 1.8
            for i in range(16):
                a = i * 22.5
                ink = (R, Y)[i % 2]
                x0, y0 = polar(cx, cy, r0, a)
                x1, y1 = polar(cx, cy, r1, a)
                g.line(x0 - 0.5, y0 - 0.5, x1 - 0.5, y1 - 0.5, ink)
        else:
            for i in range(16):
                if (i + k) % 3 == 0:
                    continue
                x, y = polar(cx, cy, 9.5 + (k - 5) * 0.7, i * 22.5)
                g.set(int(x), int(y + (k - 5)), (G, Y)[i % 2])
        if k < 2:
            g.rect(11, 7, 13, 9, Y)
        frames.append(g)
    return frames


@motif("fireworks", "fireworks bursting")
def _fireworks():
    return [
        Variant("fireworks", "firework", "a rocket climbs and bursts into red and green sparks that fall (17 columns)", firework),
        Variant("fireworks", "fireworks-trio", "three bursts, red, green and amber, one after the other (41 columns)", fireworks_trio),
        Variant("fireworks", "firework-rays", "a large burst of red and amber rays breaking into green sparks (25 columns)", firework_rays),
    ]


# Radar ----------------------------------------------------------------------------------------

def radar(mono):
    frames = []
    cx, cy = 7.5, 7.5
    blips = [(50, 4.2), (200, 5.5), (300, 3.0)]
    for k in range(12):
        g = blank(15)
        g.shape(pix.ring(cx, cy, 6.5, 7.5), G)
        for x in range(2, 13, 2):
            g.set(x, 7, G)
        for y in range(2, 13, 2):
            g.set(7, y, G)
        a = k * 30
        g.shape(pix.arc(cx, cy, 0, 6.4, a - 90 - 28, a - 90 - 8), R, threshold=0.5)
        x, y = polar(cx, cy, 6.3, a)
        g.line(7, 7, x - 0.5, y - 0.5, Y)
        for ba, br in blips:
            age = (a - ba) % 360
            if age < 120:
                bx, by = polar(cx, cy, br, ba)
                g.set(int(bx), int(by), Y if age < 60 else R)
        frames.append(g)
    return frames


def radar_half(mono):
    frames = []
    cx, cy = 15.5, 15.5
    sweep = [10, 30, 50, 70, 90, 110, 130, 150, 170, 150, 130, 110, 90, 70, 50, 30]
    for k, a in enumerate(sweep):
        g = blank(31)
        g.shape(pix.intersect(pix.ring(cx, cy, 14.5, 15.6), pix.box(0, 0, 31, 15)), G)
        g.shape(pix.intersect(pix.ring(cx, cy, 8.0, 9.0), pix.box(0, 0, 31, 15)), G, threshold=0.6)
        g.rect(0, 15, 30, 15, G)
        x = cx - 14.5 * math.cos(math.radians(a))
        y = cy - 14.5 * math.sin(math.radians(a))
        g.line(15, 15, x - 0.5, y - 0.5, Y)
        for ba, br in ((40, 11), (120, 6), (95, 12.5)):
            if abs(a - ba) < 25:
                bx = cx - br * math.cos(math.radians(ba))
                by = cy - br * math.sin(math.radians(ba))
                g.rect(int(bx), int(by), int(bx) + 1, int(by), R)
        frames.append(g)
    return frames


def radar_screen(mono):
    frames = []
    cx, cy = 8.5, 7.5
    for k in range(8):
        g = blank(17)
        g.frame_rect(0, 0, 16, 15, Y)
        for x in (4, 8, 12):
            for y in range(2, 14, 2):
                g.set(x, y, G)
        for y in (4, 8, 11):
            for x in range(2, 16, 2):
                g.set(x, y, G)
        # a sweep pivoting about the centre, a target closing in
        a = k * 45
        x, y = polar(cx, cy, 6.5, a)
        g.line(8, 7, x - 0.5, y - 0.5, R)
        tx, ty = 13 - k // 2, 3 + k // 3
        g.rect(tx, ty, tx + 1, ty + 1, R if k % 2 else Y)
        frames.append(g)
    return frames


@motif("radar", "a radar sweeping")
def _radar():
    return [
        Variant("radar", "radar", "round screen: an amber sweep with a red afterglow turning, targets lighting up (15 columns)", radar),
        Variant("radar", "radar-half", "half-round screen, the sweep going to and fro over targets (31 columns)", radar_half),
        Variant("radar", "radar-grid", "square screen with a dotted grid, a red sweep and a target closing in (17 columns)", radar_screen),
    ]


# Equaliser ------------------------------------------------------------------------------------

def _levels(n, frames, seed, lo=2, hi=16):
    """Smoothly wandering bar heights, looping after `frames` steps."""
    rnd = Lcg(seed)
    out = []
    phases = [(rnd.uniform(0, 6.28), rnd.uniform(0.8, 2.2), rnd.uniform(0, 6.28)) for _ in range(n)]
    for k in range(frames):
        t = 2 * math.pi * k / frames
        row = []
        for p, f, q in phases:
            v = 0.5 + 0.32 * math.sin(p + t * round(f)) + 0.18 * math.sin(q + 2 * t)
            row.append(int(round(lo + (hi - lo) * max(0.0, min(1.0, v)))))
        out.append(row)
    return out


def equaliser(mono):
    levels = _levels(8, 8, 7)
    frames = []
    for k in range(8):
        g = blank(23)
        for i, h in enumerate(levels[k]):
            for y in range(16 - h, 16):
                ink = G if y >= 11 else (Y if y >= 5 else R)
                g.set(i * 3, y, ink)
                g.set(i * 3 + 1, y, ink)
        frames.append(g)
    return frames


def equaliser_peaks(mono):
    levels = _levels(16, 10, 11, lo=1, hi=15)
    peaks = [max(levels[k][i] for k in range(10)) for i in range(16)]
    frames = []
    for k in range(10):
        g = blank(31)
        for i, h in enumerate(levels[k]):
            for y in range(16 - h, 16):
                g.set(i * 2, y, G)
            # the peak mark hangs above the bar and drops back slowly
            p = max(h + 1, max(levels[(k - j) % 10][i] for j in range(3)) + 1)
            g.set(i * 2, 16 - min(p, 16), R)
        frames.append(g)
    return frames


def equaliser_mirror(mono):
    levels = _levels(12, 8, 23, lo=1, hi=8)
    frames = []
    for k in range(8):
        g = blank(35)
        for i, h in enumerate(levels[k]):
            for d in range(h):
                ink = Y if d < 3 else (R if d >= 6 else G)
                for x in (i * 3, i * 3 + 1):
                    g.set(x, 7 - d, ink)
                    g.set(x, 8 + d, ink)
        frames.append(g)
    return frames


@motif("equaliser", "an audio equaliser")
def _equaliser():
    return [
        Variant("equaliser", "equaliser", "eight bars, green at the foot, amber and red at the top (23 columns)", equaliser),
        Variant("equaliser", "equaliser-peaks", "sixteen thin green bars with red peak marks (31 columns)", equaliser_peaks),
        Variant("equaliser", "equaliser-mirror", "twelve bars growing up and down from the middle row (35 columns)", equaliser_mirror,
                mono=False),
    ]


# Spinner --------------------------------------------------------------------------------------

def spinner_dots(mono):
    frames = []
    for k in range(8):
        g = blank(15)
        for i in range(8):
            x, y = polar(7.5, 7.5, 5.6, i * 45)
            age = (k - i) % 8
            if mono and age >= 5:
                continue  # one plane: the tail is shown by the dots that are missing
            ink = (R, Y, Y, G, G, G, G, G)[age]
            # the head and its tail are 2 x 2 dots, the rest single LEDs
            if age < 3:
                g.rect(int(round(x - 1)), int(round(y - 1)), int(round(x)), int(round(y)), ink)
            else:
                g.set(int(x), int(y), ink)
        frames.append(g)
    return frames


def spinner_spokes(mono):
    frames = []
    for k in range(8):
        g = blank(15)
        for i in range(8):
            age = (k - i) % 8
            if age > 4:
                continue
            x0, y0 = polar(7, 7, 3.0, i * 45)
            x1, y1 = polar(7, 7, 7.0, i * 45)
            g.line(x0, y0, x1, y1, (Y, R, R, G, G)[age])
        frames.append(g)
    return frames


def spinner_arc(mono):
    frames = []
    for k in range(8):
        g = blank(15)
        g.shape(pix.ring(7.5, 7.5, 5.0, 7.4), G)
        if mono:
            g = blank(15)
            g.shape(pix.ring(7.5, 7.5, 6.2, 7.1), G)
        a = k * 45
        g.shape(pix.arc(7.5, 7.5, 4.5, 7.6, a - 90, a), R)
        frames.append(g)
    return frames


@motif("spinner", "a busy spinner")
def _spinner():
    return [
        Variant("spinner", "spinner-dots", "eight dots in a ring, a red head with an amber tail going round (15 columns)", spinner_dots),
        Variant("spinner", "spinner-spokes", "eight spokes lighting up in turn, amber fading through red to green", spinner_spokes),
        Variant("spinner", "spinner-ring", "a red quarter running round a green ring; one plane: round a thin ring", spinner_arc),
    ]


# Waves ----------------------------------------------------------------------------------------

def waves_sea(mono):
    """Breaking waves: each rises slowly to a crest and drops steeply in front of it, rolling
    right 2 columns a step; the water under the surface is green, the crest amber with spray."""
    frames = []
    for k in range(8):
        g = blank(32)
        for x in range(32):
            t = ((x - 2 * k) % 16) / 16.0
            h = 5.5 * t ** 1.6 if t < 0.86 else 5.5 * 0.786 * (1 - (t - 0.86) / 0.14)
            top = int(round(11.5 - h))
            for y in range(top + 1, 16):
                if not mono or (x + y) % 2 == 0 and y > top + 1:
                    g.set(x, y, G)
            g.set(x, top, Y)
            if 0.74 < t < 0.86:
                g.set(x + 1, top - 1, Y)
            if 0.80 < t < 0.84 and k % 2 == 0:
                g.set(x + 2, top - 3, Y)
        frames.append(g)
    return frames


def sine_wave(mono, ink=R):
    frames = []
    for k in range(8):
        g = blank(32)
        prev = None
        for x in range(32):
            y = 7.5 - 6.2 * math.sin(2 * math.pi * (x + 2 * k) / 16)
            yi = int(round(y))
            if prev is not None:
                g.line(x - 1, prev, x, yi, ink)
            else:
                g.set(x, yi, ink)
            prev = yi
        frames.append(g)
    return frames


def waves_double(mono):
    frames = []
    for k in range(8):
        g = blank(32)
        ys = {}
        for ink, phase in ((R, 0), (G, 8)):
            prev = None
            for x in range(32):
                y = int(round(7.5 - 6.2 * math.sin(2 * math.pi * (x - 2 * k + phase) / 16)))
                if prev is not None:
                    lo, hi = min(prev, y), max(prev, y)
                    for yy in range(lo, hi + 1):
                        old = g.get(x, yy)
                        g.set(x, yy, Y if old and old != ink else ink)
                else:
                    g.set(x, y, ink)
                prev = y
        frames.append(g)
    return frames


@motif("waves", "waves rolling")
def _waves():
    return [
        Variant("waves", "waves-sea", "green sea with breaking waves, amber crests and spray, rolling right (32 columns)", waves_sea),
        Variant("waves", "sine-wave", "a red sine line running left", lambda m: sine_wave(m)),
        Variant("waves", "waves-double", "red and green sines running opposite ways, amber where they cross", waves_double,
                mono=False),
    ]


# Rings ----------------------------------------------------------------------------------------

def ripple(mono):
    frames = []
    for k in range(6):
        g = blank(17)
        for j, ink in ((0, R), (1, G), (2, Y)):
            r = 1.0 + ((k + j * 2) % 6) * 1.45
            g.shape(pix.ring(8.5, 8.0, r - 0.55, r + 0.55), ink, threshold=0.4, only_dark=True)
        frames.append(g)
    return frames


def target(mono):
    frames = []
    inks = [R, G, Y]
    for k in range(6):
        g = blank(17)
        for j in range(5):
            r0, r1 = 8.2 - j * 1.8, 8.2 - (j + 1) * 1.8
            band = (j + k) % 3
            if mono:
                ink = R if (j + k) % 2 == 0 else 0
            else:
                ink = inks[band]
            if ink:
                g.shape(pix.ring(8.5, 8.0, max(0.0, r1), r0), ink)
        frames.append(g)
    return frames


def wifi(mono):
    frames = []
    for k in range(6):
        g = blank(17)
        g.shape(pix.disc(8.5, 13.5, 1.6), R)
        for j in range(min(k, 3)):
            r = 4.5 + j * 3.6
            g.shape(pix.arc(8.5, 13.5, r - 0.8, r + 0.8, 225, 315), G if j < k - 1 or k > 3 else Y)
        frames.append(g)
    return frames


@motif("rings", "rings spreading")
def _rings():
    return [
        Variant("rings", "ripple", "rings spreading from the middle in red, green and amber (17 columns)", ripple),
        Variant("rings", "target", "a target whose rings pass their colours inwards; one plane: rings alternately lit", target),
        Variant("rings", "signal", "a red dot sending out green arcs, as a wireless signal (17 columns)", wifi),
    ]
